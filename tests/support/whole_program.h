// Whole-program runs for fuzz targets and long tests: a scratch directory holding the program's
// data files, the real program run in it on the test host (test_host.h), whose bounds keep
// every run finite, and a check of every file the run left behind.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "document/function_set.h"
#include "document/function_set_io.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "support/memory_file_system.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace testsupport {

constexpr std::size_t CalibrationBytes = 144;

struct RunOutcome {
  int status = 0;
  bool hung = false;
  std::string consoleText;  // the console's 25 rows at the end
};

// Runs the program on `host` and the file system from the start set, and returns how it ended.
inline RunOutcome RunWholeProgram(TestHost& host, platform::FileSystem& files,
                                  std::string_view startSet) {
  platform::Machine machine(host, files);
  host.Watch(machine);
  RunOutcome outcome;
  outcome.status = platform::RunToEnd(
      machine, [startSet](platform::Machine& m) { app::RunProgram(m, startSet); });
  outcome.hung = host.Hung();
  outcome.consoleText = machine.console.Text();
  return outcome;
}

using FolderFiles = std::map<std::string, std::vector<std::uint8_t>>;

// The data files every run's folder starts with.
inline constexpr const auto& DataFiles = TempFolder::DataFiles;

// A data file's bytes, read once: they are written by the streams, which retry a call that a
// signal interrupted (a fuzzer's timer), where copying a file would give up.
inline const std::vector<std::uint8_t>& DataFile(const std::filesystem::path& path) {
  static std::map<std::filesystem::path, std::vector<std::uint8_t>> cache;
  auto [entry, added] = cache.try_emplace(path);
  if (added) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    entry->second.assign(std::istreambuf_iterator<char>(in), {});
  }
  return entry->second;
}

// The invariants of a record that every part of the program keeps when it writes one.
inline std::vector<std::string> RecordProblems(const std::vector<std::uint8_t>& bytes);

// What is wrong with a folder's files after a run: every function-set file is one whole record
// that keeps the invariants (the names in `unchecked` are left to the caller), the calibration
// file is one whole view mapping, the help texts are as in `dataDir`, and the program made no
// other file than its screenshots. Empty when all is well.
inline std::vector<std::string> FolderProblems(const FolderFiles& files,
                                               const std::filesystem::path& dataDir,
                                               const std::vector<std::string>& unchecked = {}) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  const auto hasExtensionTpw = [&](const std::string& name) {
    const std::size_t n = name.size();
    return n >= 4 && name[n - 4] == '.' && upper(name[n - 3]) == 'T' && upper(name[n - 2]) == 'P' &&
           upper(name[n - 1]) == 'W';
  };
  const auto isScreenshotName = [](const std::string& name) {
    if (name.size() != 12 || name.compare(0, 4, "PLOT") != 0 || name.compare(8, 4, ".PNG") != 0)
      return false;
    for (std::size_t i = 4; i < 8; ++i) {
      if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
  };
  std::vector<std::string> problems;
  for (const auto& [name, bytes] : files) {
    if (std::find(unchecked.begin(), unchecked.end(), name) != unchecked.end()) {
      continue;
    } else if (hasExtensionTpw(name)) {
      if (bytes.size() != document::FunctionSetBytes) {
        problems.push_back(name + ": " + std::to_string(bytes.size()) + " bytes");
      } else {
        for (const std::string& p : RecordProblems(bytes)) problems.push_back(name + ": " + p);
      }
    } else if (name == DataFiles[0]) {
      if (bytes.size() != CalibrationBytes) {
        problems.push_back(name + ": " + std::to_string(bytes.size()) + " bytes");
      }
    } else if (name == DataFiles[1] || name == DataFiles[2]) {
      if (bytes.size() != DataFile(dataDir / name).size()) problems.push_back(name + ": changed");
    } else if (!isScreenshotName(name)) {
      problems.push_back(name + ": unexpected file");
    }
  }
  return problems;
}

// /dev/shm when it can be written, else the system's temporary directory.
inline std::filesystem::path MemoryBase() {
  std::error_code error;
  const std::filesystem::path shm = "/dev/shm";
  if (std::filesystem::is_directory(shm, error) && access(shm.c_str(), W_OK) == 0) return shm;
  return std::filesystem::temp_directory_path();
}

// A fresh directory holding PWCAL.DAT, PW_INTRO.TXT and PW_INSTR.TXT from `dataDir`, removed
// with everything in it afterwards. A memory file system (/dev/shm) is preferred where there is
// one: every record the program writes is flushed to the disk.
class ScratchDirectory : public TempFolder {
 public:
  explicit ScratchDirectory(const std::filesystem::path& dataDir = PLOTWELL_DATA_DIR)
      : TempFolder("plotwell-run", Start::Empty, MemoryBase()), dataDir_(dataDir) {
    for (const char* name : DataFiles) {
      const std::vector<std::uint8_t>& bytes = DataFile(dataDir / name);
      WriteBytes(name, bytes.data(), bytes.size());
    }
  }

  // Runs the program in the directory on `host` with the file system (the disk one when none
  // is given) and the start set, and returns how it ended.
  RunOutcome Run(TestHost& host, platform::FileSystem* fileSystem = nullptr,
                 std::string_view startSet = {}) const {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(Path());
    platform::DiskFileSystem disk;
    const RunOutcome outcome =
        RunWholeProgram(host, fileSystem != nullptr ? *fileSystem : disk, startSet);
    std::filesystem::current_path(previous);
    return outcome;
  }

  // What is wrong with the files now (see FolderProblems); an entry that is not a regular file
  // is wrong too.
  std::vector<std::string> Problems(const std::vector<std::string>& unchecked = {}) const {
    std::vector<std::string> problems;
    FolderFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(Path())) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file()) {
        problems.push_back(name + ": not a regular file");
      } else {
        files[name] = ReadBytes(name);
      }
    }
    for (const std::string& p : FolderProblems(files, dataDir_, unchecked)) problems.push_back(p);
    return problems;
  }

 private:
  std::filesystem::path dataDir_;
};

// The program's folder held in memory (see memory_file_system.h), starting with the data
// files: for runs that must not wait on the disk, such as the fuzz targets'.
class MemoryFolder {
 public:
  explicit MemoryFolder(const std::filesystem::path& dataDir = PLOTWELL_DATA_DIR)
      : dataDir_(dataDir) {
    for (const char* name : DataFiles) fileSystem_.Put(name, DataFile(dataDir / name));
  }

  MemoryFileSystem& FileSystem() { return fileSystem_; }
  std::vector<std::uint8_t> Read(const std::string& name) const {
    const auto found = fileSystem_.Contents().find(name);
    return found != fileSystem_.Contents().end() ? found->second : std::vector<std::uint8_t>{};
  }

  // Runs the program on the folder and `host`, from the start set.
  RunOutcome Run(TestHost& host, std::string_view startSet = {}) {
    return RunWholeProgram(host, fileSystem_, startSet);
  }

  // What is wrong with the files now (see FolderProblems).
  std::vector<std::string> Problems(const std::vector<std::string>& unchecked = {}) const {
    return FolderProblems(fileSystem_.Contents(), dataDir_, unchecked);
  }

 private:
  MemoryFileSystem fileSystem_;
  std::filesystem::path dataDir_;
};

inline bool IsTrigName(std::string_view name) {
  for (const char* known : {"sin", "cos", "tan", "ctn", "sinh", "cosh", "tanh"}) {
    if (name == known) return true;
  }
  return false;
}

inline std::vector<std::string> RecordProblems(const std::vector<std::uint8_t>& bytes) {
  const document::FunctionSet set =
      document::DecodeFunctionSet(std::span<const std::uint8_t, document::FunctionSetBytes>(
          bytes.data(), document::FunctionSetBytes));
  std::vector<std::string> problems;
  for (int i = 0; i < document::FunctionCount; ++i) {
    const document::FormKind form = set.ChosenForm[static_cast<std::size_t>(i)];
    if (!document::IsFormKind(form)) {
      problems.push_back("ChosenForm " + std::to_string(i) + " is " +
                         std::to_string(document::Number(form)));
    }
    for (int k = 1; k <= document::FormCount; ++k) {
      const document::FormBlock& block =
          set.Definitions[static_cast<std::size_t>(i)].Form(document::FormNumber(k));
      const std::string where = " of function " + std::to_string(i) + " form " + std::to_string(k);
      for (const document::NameField* nameField : {&block.TrigName1, &block.TrigName2}) {
        if (nameField->length > 10 || !IsTrigName(nameField->View())) {
          problems.push_back("trigonometric name" + where);
        }
      }
      for (std::size_t p = 0; p < document::ConstantCount; ++p) {
        const double den = block.PowerDen[p];
        if (den == 0 || std::floor(den) != den) {
          problems.push_back("PowerDen " + std::to_string(p) + where + " is " +
                             std::to_string(den));
        }
      }
    }
  }
  if (!document::IsCombination(set.Combination)) {
    problems.push_back("Combination is " + std::to_string(document::Number(set.Combination)));
  }
  if (!document::IsCoordinateSystem(set.Plot.Coordinates)) {
    problems.push_back("Coordinates is code " + std::to_string(static_cast<unsigned char>(
                                                    document::Letter(set.Plot.Coordinates))));
  }
  return problems;
}

}  // namespace testsupport
