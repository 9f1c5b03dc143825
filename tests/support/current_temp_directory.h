// Test support: a fresh temporary directory made the process's current directory for the
// lifetime of the object (the disk file system works in the current directory), removed with
// everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

class CurrentTempDirectory {
 public:
  explicit CurrentTempDirectory(const std::string& prefix = "plotwell-test")
      : previous_(std::filesystem::current_path()) {
    std::random_device seed;
    do {
      path_ = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(seed()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ~CurrentTempDirectory() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  CurrentTempDirectory(const CurrentTempDirectory&) = delete;
  CurrentTempDirectory& operator=(const CurrentTempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  std::vector<std::uint8_t> Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Every file of the directory with its bytes.
  std::map<std::string, std::vector<char>> Files() const {
    std::map<std::string, std::vector<char>> files;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace testsupport
