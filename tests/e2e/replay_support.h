// Test support for whole-program runs: a fresh temporary directory holding the program's data
// files, the replay tool run in it with a key script, and the files read back.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

class ReplayDir {
 public:
  // A new directory with PWCAL.DAT, PW_INTRO.TXT and PW_INSTR.TXT copied from data/
  // (`withData` false: an empty directory).
  explicit ReplayDir(bool withData = true) {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    do {
      path_ = base / ("plotwell-e2e-" + std::to_string(seed()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
    if (withData) {
      for (const char* name : {"PWCAL.DAT", "PW_INTRO.TXT", "PW_INSTR.TXT"}) {
        const std::filesystem::path from = std::filesystem::path(PLOTWELL_DATA_DIR) / name;
        if (std::filesystem::exists(from)) std::filesystem::copy_file(from, path_ / name);
      }
    }
  }
  ~ReplayDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ReplayDir(const ReplayDir&) = delete;
  ReplayDir& operator=(const ReplayDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Runs the replay tool in the directory with the script (written to a keys file, so any
  // character is safe) and returns its exit status. {shot F} and {text F} paths are relative to
  // the directory too. Standard error of the run is kept in LastErrors(). `wrapper` is a
  // command that the tool runs under (setpriv, timeout), with its arguments.
  int Run(const std::string& keys, int timeoutSeconds = 60, const std::string& wrapper = "") {
    const std::filesystem::path keysFile = path_ / ".keys";
    WriteFile(".keys", keys);
    const std::filesystem::path errors = path_ / ".stderr";
    const std::string command = "cd '" + path_.string() + "' && " + wrapper + " '" +
                                std::string(PLOTWELL_REPLAY) + "' --keys-file '" +
                                keysFile.string() + "' --timeout " +
                                std::to_string(timeoutSeconds) + " 2>'" + errors.string() + "'";
    const int raw = std::system(command.c_str());
    std::filesystem::remove(keysFile);
    lastErrors_ = ReadText(".stderr");
    std::filesystem::remove(errors);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  const std::string& LastErrors() const { return lastErrors_; }

  std::vector<std::uint8_t> ReadBytes(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string ReadText(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The rows of a {text} dump, without their line ends.
  std::vector<std::string> ReadRows(const std::string& name) const {
    std::vector<std::string> rows;
    std::istringstream in(ReadText(name));
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
  }
  void WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
  }
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
  std::string lastErrors_;
};

}  // namespace e2e
