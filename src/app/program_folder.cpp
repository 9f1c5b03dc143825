/*
 * Works out which folder holds the data files, fills it from an installation and shortens its path
 * for display. ChooseFolder decides from its arguments alone and touches no disk; FillFolder does
 * the disk work. The path from InstalledDataFolder suits FillFolder's second argument, and
 * NeedsCopy decides there, file by file, what is copied.
 */
#include "app/program_folder.h"

#include <system_error>

#include "graphics/view_mapping.h"
#include "platform/files.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Whether the user's copy `to` of the installed file `from` is missing or a copy cut short.
bool NeedsCopy(const fs::path& from, const fs::path& to) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(to, error);
  // The link itself is looked at, not its target, so a dangling link counts as present and is left
  // alone.
  if (error) return !fs::exists(fs::symlink_status(to, error));
  if (size == fs::file_size(from, error) || error) return false;
  return to.filename() != FolderMarkerFile || size < graphics::ViewMappingBytes;
}

}  // namespace

FolderChoice ChooseFolder(std::string_view dirOption, CurrentFolder currentFolder,
                          const fs::path& current, std::string_view xdgDataHome,
                          std::string_view home) {
  // An absolute `dirOption` replaces `current` in this join: from /home/ann, "sets" gives
  // /home/ann/sets but "/srv/sets" stays /srv/sets.
  if (!dirOption.empty()) return {current / dirOption, false};
  if (currentFolder == CurrentFolder::HoldsMarker) return {current, false};
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base directory rules say.
  const fs::path data = !xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()
                            ? fs::path(xdgDataHome)
                            : fs::path(home) / ".local" / "share";
  return {data / "plotwell", true};
}

platform::Status FillFolder(const fs::path& folder, const fs::path& installed) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    return platform::Status::Fail("cannot make " + folder.string() + ": " + error.message());
  }
  // An empty `installed`, as InstalledDataFolder returns on failure, ends here with an error,
  // after `folder` has been made.
  fs::directory_iterator files(installed, error);
  if (error) {
    return platform::Status::Fail("cannot read " + installed.string() + ": " + error.message());
  }
  for (const fs::directory_entry& file : files) {
    if (!file.is_regular_file(error)) continue;
    const fs::path to = folder / file.path().filename();
    if (!NeedsCopy(file.path(), to)) continue;
    const platform::Status copied =
        platform::CopyFileAtomically(file.path().string(), to.string(), platform::LessUmask(0644));
    // Files copied before a failure stay; the next call skips them because their sizes match.
    if (!copied) {
      return platform::Status::Fail("cannot copy " + file.path().string() + ": " +
                                    copied.Error().Reason);
    }
  }
  return platform::Status::Ok();
}

fs::path InstalledDataFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // Two steps up from the program: /opt/bin/prog gives /opt/share/plotwell.
  return program.parent_path().parent_path() / "share" / "plotwell";
}

std::string ShownFolderName(const fs::path& folder, std::string_view home) {
  const fs::path shown = folder.lexically_normal();
  if (home.empty()) return shown.string();
  const fs::path inside = shown.lexically_relative(fs::path(home).lexically_normal());
  // With home /home/ann, /home/annex gives "../annex" and is shown in full, where comparing text
  // prefixes would wrongly match.
  if (inside.empty() || *inside.begin() == "..") return shown.string();
  return inside == "." ? "~" : "~/" + inside.string();
}

}  // namespace app
