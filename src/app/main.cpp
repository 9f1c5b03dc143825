// The window program: the whole program on the SDL window host.
//   plotwell [--dir DIR]   works in DIR, else in the current folder when it holds PWCAL.DAT,
//                          else in the user's own folder (made and filled on the first start)
//   plotwell --help        prints the usage on standard output
// Exit status: the program's own; 2 for a bad command line or a folder it cannot make or enter,
// whose report, like every report that ends the start, stays in the window until a key.
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "app/program.h"
#include "app/program_folder.h"
#include "hosts/sdl_host.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

namespace {

constexpr int UsageStatus = 2;

constexpr const char* UsageLine = "usage: plotwell [--dir DIR]\n";
constexpr const char* Help =
    "Plotwell, a function plotter for teaching pre-calculus.\n"
    "  --dir DIR   the folder of the program's files: PWCAL.DAT, the help texts and the\n"
    "              function sets (*.TPW)\n"
    "Without --dir the program works in the current folder when it holds PWCAL.DAT, else in\n"
    "$XDG_DATA_HOME/plotwell (~/.local/share/plotwell), which the first start makes and fills\n"
    "with the installed files.\n";

struct Options {
  std::string dir;
  bool help = false;
};

// Returns an empty string when the arguments are good, else what is wrong with them.
std::string ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return {};
    }
    if (arg != "--dir") return "unknown argument " + std::string(arg);
    if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) return "missing folder after --dir";
    options.dir = argv[++i];
  }
  return {};
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return {};
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// After a fatal report the window stays until a key or the window's close button, so that a
// user who started the program from a menu can read why it ended. When PWCAL.DAT was missing
// (the report names the folder it was looked for in) it also says how to choose another one.
void HoldReport(hosts::SdlHost& host, platform::Console& console) {
  if (!host.WindowOpen()) return;
  std::error_code error;
  if (!std::filesystem::exists(app::FolderMarkerFile, error)) {
    const std::string line = "To use another folder, start the program as: plotwell --dir FOLDER";
    console.WriteLine(line);
    std::cerr << line << '\n';
  }
  console.WriteLine("Press a key to close this window.");
  host.WaitForKeyOrClose();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::string problem = ParseArguments(argc, argv, options); !problem.empty()) {
    std::cerr << "plotwell: " << problem << '\n' << UsageLine;
    return UsageStatus;
  }
  if (options.help) {
    std::cout << UsageLine << Help;
    return 0;
  }

  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  const std::string home = HomeFolder();
  const app::CurrentFolder currentFolder =
      std::filesystem::is_regular_file(app::FolderMarkerFile, error)
          ? app::CurrentFolder::HoldsMarker
          : app::CurrentFolder::WithoutMarker;
  const app::FolderChoice choice =
      app::ChooseFolder(options.dir, currentFolder, current, Environment("XDG_DATA_HOME"), home);
  const std::string folder = app::ShownFolderName(choice.folder, home);
  platform::DiskFileSystem fileSystem;
  hosts::SdlHost host("Plotwell - " + folder);
  platform::Machine machine(host, fileSystem);

  // A folder that cannot be made or entered ends the start like a failed file step: its report
  // is shown in the window (and written to standard error) until a key.
  const platform::Status filled = choice.perUser
                                      ? app::FillFolder(choice.folder, app::InstalledDataFolder())
                                      : platform::Status::Ok();
  std::string problem = filled ? std::string() : filled.Error().Reason;
  const bool entered = chdir(choice.folder.c_str()) == 0;
  if (entered && !problem.empty()) std::cerr << "plotwell: " << problem << '\n';  // goes on
  if (!entered && problem.empty()) {
    problem = "cannot enter " + choice.folder.string() + ": " + std::strerror(errno);
  }
  // Closing the window with a set in memory that differs from its file asks what to do first.
  app::ProgramWatch watch;
  host.SetCloseCheck([&] { return app::MayClose(machine, watch); });
  const int status = platform::RunToEnd(machine, [&](platform::Machine& m) {
    if (entered) return app::RunProgram(m, {}, &watch);
    // Without a display the report still reaches standard error.
    if (const platform::Status opened = m.OpenGraphics(); !opened) {
      std::cerr << "plotwell: " << opened.Error().Reason << '\n';
    }
    platform::EndProgram(m.console, "plotwell: " + problem, UsageStatus);
  });
  watch = {};  // the program's state is gone
  if (status != 0) HoldReport(host, machine.console);
  return status;
}
