// The folder the window program works in. Started from a desktop menu its current folder is the
// home folder, which holds none of the program's files, so such a start works in a folder of
// the user's own, made on the first start and filled from the installed data files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace app {

// The file whose presence makes the current folder the program's folder.
constexpr std::string_view FolderMarkerFile = "PWCAL.DAT";

struct FolderChoice {
  std::filesystem::path folder;
  bool perUser = false;  // the user's own folder, made and filled from the installed files
};

// Whether the current folder holds the marker file.
enum class CurrentFolder : std::uint8_t { WithoutMarker, HoldsMarker };

// The folder named on the command line when one was (`dirOption` not empty); else the current
// folder when it holds the marker file; else the user's own folder: $XDG_DATA_HOME/plotwell,
// or ~/.local/share/plotwell when XDG_DATA_HOME is unset, empty or not an absolute path.
FolderChoice ChooseFolder(std::string_view dirOption, CurrentFolder currentFolder,
                          const std::filesystem::path& current, std::string_view xdgDataHome,
                          std::string_view home);

// Makes `folder` when it is missing and copies into it each regular file of `installed` that it
// lacks, through a temporary file flushed and renamed into place, with mode 0644 less the umask
// whatever the installed mode (a read-only installation still gives files the user may
// replace). A copy that an interrupted start left short is made again: a file that differs in
// size from the installed one, unless it is the calibration file and holds a whole record, which
// only the program itself writes. Any other file already there, the user's own, is never
// replaced. A failure's reason says what went wrong, naming the folder or file.
platform::Status FillFolder(const std::filesystem::path& folder,
                            const std::filesystem::path& installed);

// The installed data files: share/plotwell beside the bin folder the running program is in, so
// that an installation works wherever it was put. Empty when the program's own path is unknown.
std::filesystem::path InstalledDataFolder();

// The folder as a window title shows it: a folder inside the home folder as ~/...
std::string ShownFolderName(const std::filesystem::path& folder, std::string_view home);

}  // namespace app
