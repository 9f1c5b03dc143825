// plotwell-replay: the whole program on the headless host, driven by a key script.
//   plotwell-replay [--dir DIR] (--keys SCRIPT | --keys-file FILE) [--timeout SECONDS]
//   plotwell-replay --help   (prints the usage on standard output)
// Exit status: the program's own (0, or the status it ended with), 125 when it waited for a
// key after the script was used up, 124 when it ran past the time-out, 2 for a bad command
// line or a bad script (nothing is run then).
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "app/program.h"
#include "hosts/headless_host.h"
#include "hosts/key_script.h"
#include "hosts/png_writer.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

namespace {

constexpr int UsageStatus = 2;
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
    "2 for a bad command line or key script.\n";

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
    if (i + 1 >= argc) return "missing value after " + std::string(arg);
    const std::string value = argv[++i];
    if (arg == "--dir") {
      options.dir = value;
    } else if (arg == "--keys" || arg == "--keys-file") {
      if (options.haveKeys) return "give the keys only once";
      options.haveKeys = true;
      options.keys = value;
      options.keysFromFile = arg == "--keys-file";
    } else if (arg == "--timeout") {
      if (!ParseSeconds(value, options.timeoutSeconds)) return "bad time-out: " + value;
    } else {
      return "unknown argument " + std::string(arg);
    }
  }
  if (!options.haveKeys) return "no keys given";
  return {};
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return !in.bad();
}

void WriteShot(const std::string& path, platform::ShownScreen& screen) {
  const std::string error = hosts::WritePng(path, screen.Picture());
  if (!error.empty()) std::cerr << "plotwell-replay: " << error << '\n';
}

void WriteText(const std::string& path, const platform::ShownScreen& screen) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << screen.ConsoleText();
  out.close();
  if (!out) std::cerr << "plotwell-replay: cannot write " << path << '\n';
}

std::string Absolute(const std::string& name) {
  return std::filesystem::absolute(name).string();
}

// Names in the script are relative to the directory the tool was started in, which the
// program's run leaves, so they are made absolute first.
void QueueSteps(const hosts::KeyScript& script, hosts::HeadlessHost& host) {
  for (const hosts::ScriptStep& step : script.steps) {
    switch (step.kind) {
      case hosts::ScriptStep::Key:
        host.AddKey(step.code);
        break;
      case hosts::ScriptStep::BusyKey:
        host.AddBusyKey(step.code);
        break;
      case hosts::ScriptStep::Shot:
        host.AddAction(
            [path = Absolute(step.file)](platform::ShownScreen& s) { WriteShot(path, s); });
        break;
      case hosts::ScriptStep::Text:
        host.AddAction(
            [path = Absolute(step.file)](platform::ShownScreen& s) { WriteText(path, s); });
        break;
    }
  }
}

// Ends the process from its own thread, so a program that never waits for a key again is
// stopped too. It writes nothing: files half written at that moment stay as they are.
void StartWatchdog(double seconds) {
  std::thread([seconds] {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    _exit(TimeoutStatus);
  }).detach();
}

int RunReplay(hosts::HeadlessHost& host) {
  platform::DiskFileSystem fileSystem;
  platform::Machine machine(host, fileSystem);
  return platform::RunToEnd(machine, [](platform::Machine& m) { app::RunProgram(m); });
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
  std::string keys = options.keys;
  if (options.keysFromFile && !ReadWholeFile(options.keys, keys)) {
    std::cerr << "plotwell-replay: cannot read " << options.keys << '\n';
    return UsageStatus;
  }
  const hosts::KeyScript script = hosts::ParseKeyScript(keys);
  if (!script.Ok()) {
    std::cerr << "plotwell-replay: bad key script: " << script.error << '\n';
    return UsageStatus;
  }

  hosts::HeadlessHost host;
  QueueSteps(script, host);
  if (chdir(options.dir.c_str()) != 0) {
    std::cerr << "plotwell-replay: cannot enter " << options.dir << '\n';
    return UsageStatus;
  }
  StartWatchdog(options.timeoutSeconds);
  return RunReplay(host);
}
