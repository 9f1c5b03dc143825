// TempFolder: the tests' one temporary folder. A fresh folder, named from a prefix and a random
// number under the system's temporary directory (or the base given), removed with everything
// in it when the object goes; optionally the process's current directory meanwhile (the disk
// file system works in the current directory), or holding the program's data files copied
// from data/. Names are relative to the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

class TempFolder {
 public:
  // What the folder starts with, and whether it is the current directory.
  enum class Start : std::uint8_t { Empty, Current, WithData };

  explicit TempFolder(const std::string& prefix = "plotwell-test", Start start = Start::Empty,
                      const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::random_device seed;
    do {
      path_ = base / (prefix + "-" + std::to_string(seed()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
    if (start == Start::WithData) {
      for (const char* name : DataFiles) {
        const std::filesystem::path from = std::filesystem::path(PLOTWELL_DATA_DIR) / name;
        if (std::filesystem::exists(from)) std::filesystem::copy_file(from, path_ / name);
      }
    }
    if (start == Start::Current) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The data files a folder made WithData holds.
  static constexpr const char* DataFiles[] = {"PWCAL.DAT", "PW_INTRO.TXT", "PW_INSTR.TXT"};

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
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
  // The lines of a text file, without their line ends.
  std::vector<std::string> ReadRows(const std::string& name) const {
    std::vector<std::string> rows;
    std::istringstream in(ReadText(name));
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
  }
  void WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << content;
  }
  void WriteBytes(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    WriteBytes(name, bytes.data(), bytes.size());
  }

  // Every file of the folder with its bytes.
  std::map<std::string, std::vector<char>> Files() const {
    std::map<std::string, std::vector<char>> files;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;  // the current directory before, for a Current folder
};

// A temporary folder that is the current directory while it lives.
struct CurrentTempDirectory : TempFolder {
  explicit CurrentTempDirectory(const std::string& prefix = "plotwell-test")
      : TempFolder(prefix, Start::Current) {}
};

}  // namespace testsupport
