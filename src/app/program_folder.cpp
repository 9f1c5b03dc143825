#include "app/program_folder.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

FolderChoice ChooseFolder(std::string_view dirOption, bool currentHoldsMarker,
                          const fs::path& current, std::string_view xdgDataHome,
                          std::string_view home) {
  if (!dirOption.empty()) return {current / dirOption, false};
  if (currentHoldsMarker) return {current, false};
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base directory rules say.
  const fs::path data = !xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()
                            ? fs::path(xdgDataHome)
                            : fs::path(home) / ".local" / "share";
  return {data / "plotwell", true};
}

std::string FillFolder(const fs::path& folder, const fs::path& installed) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return "cannot make " + folder.string() + ": " + error.message();
  fs::directory_iterator files(installed, error);
  if (error) return "cannot read " + installed.string() + ": " + error.message();
  for (const fs::directory_entry& file : files) {
    if (!file.is_regular_file(error)) continue;
    const fs::path to = folder / file.path().filename();
    if (fs::exists(to, error)) continue;
    fs::copy_file(file.path(), to, error);
    if (error) return "cannot copy " + file.path().string() + ": " + error.message();
  }
  return {};
}

fs::path InstalledDataFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path().parent_path() / "share" / "plotwell";
}

std::string ShownFolderName(const fs::path& folder, std::string_view home) {
  const fs::path shown = folder.lexically_normal();
  if (home.empty()) return shown.string();
  const fs::path inside = shown.lexically_relative(fs::path(home).lexically_normal());
  if (inside.empty() || *inside.begin() == "..") return shown.string();
  return inside == "." ? "~" : "~/" + inside.string();
}

}  // namespace app
