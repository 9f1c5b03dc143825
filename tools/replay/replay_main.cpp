// plotwell-replay: the whole program on the headless host, driven by a key script.
//   plotwell-replay [--dir DIR] (--keys SCRIPT | --keys-file FILE) [--timeout SECONDS]
//   plotwell-replay --help   (prints the usage on standard output)
// Exit status: the program's own (0, or the status it ended with), 125 when the script was
// used up (the program waited for a key, or went on busy asking for one), 124 when it ran past
// the time-out, 74 when a token's file could not be written (the run ends there), 64 for a bad
// command line or a bad script (nothing is run then). None of these is an I/O error number of
// the program's.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/program.h"
#include "hosts/headless_host.h"
#include "hosts/key_script.h"
#include "hosts/picture_writer.h"
#include "hosts/png_writer.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

namespace {

constexpr int UsageStatus = 64;
constexpr int CannotWriteStatus = 74;
constexpr int TimeoutStatus = 124;

struct Options {
  std::string dir = ".";
  std::string keys;  // the script, or the name of the file that holds it
  bool keysFromFile = false;
  bool haveKeys = false;
  bool help = false;
  double timeoutSeconds = 60;
};

constexpr const char* UsageLine =
    "usage: plotwell-replay [--dir DIR] (--keys SCRIPT | --keys-file FILE) [--timeout SECONDS]\n";

int Usage(const std::string& problem) {
  std::cerr << "plotwell-replay: " << problem << "\n" << UsageLine;
  return UsageStatus;
}

// What --help prints: the usage line and what the options and exit statuses mean.
constexpr const char* Help =
    "Runs Plotwell on the headless host, typing the keys of a key script.\n"
    "  --dir DIR          the folder the program runs in (default: the current folder)\n"
    "  --keys SCRIPT      the key script itself\n"
    "  --keys-file FILE   a file holding the key script (line ends are ignored)\n"
    "  --timeout SECONDS  stop the program after this long (default 60)\n"
    "Exit status: the program's own, 125 when the keys were used up, 124 at the time-out,\n"
    "74 when a token's file could not be written, 64 for a bad command line or key script.\n";

bool ParseSeconds(std::string_view text, double& seconds) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The upper bound keeps the watchdog's sleep far from overflowing the clock's range.
  return ec == std::errc{} && end == text.data() + text.size() && seconds > 0 && seconds <= 1e7;
}

// Returns an empty string when the arguments are good, else what is wrong with them.
std::string ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return {};
    }
    if (arg.rfind('-', 0) != 0) return "extra argument " + std::string(arg);
    if (arg != "--dir" && arg != "--keys" && arg != "--keys-file" && arg != "--timeout") {
      return "unknown option " + std::string(arg);
    }
    if (i + 1 >= argc) return "missing value after " + std::string(arg);
    const std::string value = argv[++i];
    if (arg == "--dir") {
      options.dir = value;
    } else if (arg == "--keys" || arg == "--keys-file") {
      if (options.haveKeys) return "give the keys only once";
      options.haveKeys = true;
      options.keys = value;
      options.keysFromFile = arg == "--keys-file";
    } else if (!ParseSeconds(value, options.timeoutSeconds)) {
      return "bad time-out: " + value;
    }
  }
  if (!options.haveKeys) return "no keys given";
  return {};
}

// The keys file's whole text; empty with `problem` set when it cannot be read. Only a regular
// file is read: opening a FIFO would wait for a writer, and a folder reads as nothing.
std::string ReadKeysFile(const std::string& path, std::string& problem) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    problem = "cannot read " + path + ": " + std::strerror(errno);
    return {};
  }
  std::string text;
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = "cannot read " + path + ": not a regular file";
  } else {
    // Sized once from the file's length; reading on to the end covers a file that grew.
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    for (;;) {
      if (got == text.size()) text.resize(text.size() + 4096);
      const ssize_t n = read(descriptor, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) problem = "cannot read " + path + ": " + std::strerror(errno);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
  }
  close(descriptor);
  return problem.empty() ? text : std::string();
}

// Ends the run when a token's file could not be written: the files the script asks for are
// its results, so a run without one of them has failed.
// A file of the script: the name as written, and the absolute path written to.
struct Target {
  std::string name;
  std::string path;
};

void Check(const platform::Status& status, std::string_view token, const Target& target) {
  if (status) return;
  std::cerr << "plotwell-replay: {" << token << ' ' << target.name
            << "} failed: " << status.Error().Reason << '\n';
  throw platform::ProgramExit{CannotWriteStatus};
}

void WriteShot(const Target& target, platform::ShownScreen& screen) {
  Check(hosts::WritePng(target.path, screen.Picture()), "shot", target);
}

void WritePicture(const Target& target, platform::ShownScreen& screen, hosts::PictureFormat format,
                  const hosts::PictureOptions& options, std::string_view token) {
  Check(hosts::WritePicture(target.path, screen.Picture(), format, options), token, target);
}

void WriteText(const Target& target, const platform::ShownScreen& screen) {
  std::ofstream out(target.path, std::ios::binary | std::ios::trunc);
  out << screen.ConsoleText();
  out.close();
  Check(out ? platform::Status::Ok() : platform::Status::Fail("cannot write " + target.path),
        "text", target);
}

// The read-out's lines, each ended by a line end; an empty file when no read-out is shown.
void WriteReadout(const Target& target, const platform::ShownScreen& screen) {
  std::ofstream out(target.path, std::ios::binary | std::ios::trunc);
  const std::string& readout = screen.Said().Readout();
  if (!readout.empty()) out << readout << '\n';
  out.close();
  Check(out ? platform::Status::Ok() : platform::Status::Fail("cannot write " + target.path),
        "readout", target);
}

Target TargetOf(std::string_view name) {
  return {std::string(name), std::filesystem::absolute(name).string()};
}

// Parses the script straight into the host's queue. Names in the script are relative to the
// directory the tool was started in, which the program's run leaves, so they are made absolute
// first.
platform::Status QueueScript(std::string_view script, hosts::HeadlessHost& host) {
  return hosts::ParseKeyScript(
      script, [&host](hosts::ScriptStep::Kind kind, int code, std::string_view file) {
        switch (kind) {
          case hosts::ScriptStep::Key:
            host.AddKey(code);
            break;
          case hosts::ScriptStep::BusyKey:
            host.AddBusyKey(code);
            break;
          case hosts::ScriptStep::Shot:
            host.AddAction(
                [target = TargetOf(file)](platform::ShownScreen& s) { WriteShot(target, s); });
            break;
          case hosts::ScriptStep::Text:
            host.AddAction(
                [target = TargetOf(file)](platform::ShownScreen& s) { WriteText(target, s); });
            break;
          case hosts::ScriptStep::Readout:
            host.AddAction(
                [target = TargetOf(file)](platform::ShownScreen& s) { WriteReadout(target, s); });
            break;
          case hosts::ScriptStep::Svg:
          case hosts::ScriptStep::Pdf:
          case hosts::ScriptStep::Picture: {
            const hosts::PictureFormat format =
                kind == hosts::ScriptStep::Svg   ? hosts::PictureFormat::Svg
                : kind == hosts::ScriptStep::Pdf ? hosts::PictureFormat::Pdf
                                                 : hosts::PictureFormat::Png;
            const std::string_view token = kind == hosts::ScriptStep::Svg   ? "svg"
                                           : kind == hosts::ScriptStep::Pdf ? "pdf"
                                                                            : "picture";
            const hosts::PictureArgument argument = hosts::SplitPictureArgument(file, kind);
            host.AddAction([target = TargetOf(argument.file), format, options = argument.options,
                            token](platform::ShownScreen& s) {
              WritePicture(target, s, format, options, token);
            });
            break;
          }
        }
      });
}

// Ends the process from a timer signal, so a program that never waits for a key again is
// stopped too. It writes nothing: files half written at that moment stay as they are.
void TimedOut(int) {
  _exit(TimeoutStatus);
}

void StartWatchdog(double seconds) {
  struct sigaction action {};
  action.sa_handler = TimedOut;
  sigaction(SIGALRM, &action, nullptr);
  const double whole = std::floor(seconds);
  itimerval timer{};
  timer.it_value.tv_sec = static_cast<time_t>(whole);
  timer.it_value.tv_usec = static_cast<suseconds_t>((seconds - whole) * 1e6);
  if (timer.it_value.tv_sec == 0 && timer.it_value.tv_usec == 0) timer.it_value.tv_usec = 1;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

int RunReplay(hosts::HeadlessHost& host) {
  platform::DiskFileSystem fileSystem;
  platform::Machine machine(host, fileSystem);
  int status = 0;
  try {
    status = platform::RunToEnd(machine, [](platform::Machine& m) { app::RunProgram(m); });
  } catch (const platform::ProgramExit& exit) {
    // A token after the program's end, run by the host as the program ended, failed.
    status = exit.status;
  }
  if (host.EndedBusy()) {
    std::cerr << "plotwell-replay: the keys were used up while the program was busy and would\n"
                 "not wait for a key again; a key it should see while busy is written {busy}KEY\n";
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (std::string problem = ParseArguments(argc, argv, options); !problem.empty())
    return Usage(problem);
  if (options.help) {
    std::cout << UsageLine << Help;
    return 0;
  }
  // The time-out covers the whole run, reading and parsing the script included.
  StartWatchdog(options.timeoutSeconds);
  hosts::HeadlessHost host;
  {
    std::string problem;
    const std::string keys =
        options.keysFromFile ? ReadKeysFile(options.keys, problem) : std::move(options.keys);
    if (!problem.empty()) {
      std::cerr << "plotwell-replay: " << problem << '\n';
      return UsageStatus;
    }
    if (const platform::Status queued = QueueScript(keys, host); !queued) {
      std::cerr << "plotwell-replay: bad key script: " << queued.Error().Reason << '\n';
      return UsageStatus;
    }
  }
  if (chdir(options.dir.c_str()) != 0) {
    std::cerr << "plotwell-replay: cannot enter " << options.dir << '\n';
    return UsageStatus;
  }
  return RunReplay(host);
}
