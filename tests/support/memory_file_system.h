// MemoryFileSystem: a folder held in memory that behaves as the program's folder on the disk
// does (names found without regard to case, exclusive creation, a rename that replaces its
// target, listings of short names in capitals), for runs that must not touch the disk: the fuzz
// targets run the whole program on it thousands of times a second. Nothing fails here but what
// would fail on the disk too: a missing file, a name taken, a handle not open.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace testsupport {

class MemoryFileSystem final : public platform::FileSystem {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // The files by the names they were stored under.
  const std::map<std::string, Bytes>& Contents() const { return files_; }
  void Put(const std::string& name, Bytes bytes) { files_[name] = std::move(bytes); }
  void PutText(const std::string& name, std::string_view text) {
    Put(name, Bytes(text.begin(), text.end()));
  }

  platform::Result<int> Open(const std::string& name) override {
    const auto found = Find(name);
    if (found == files_.end()) return platform::IoFailure(platform::IoFileNotFound);
    return Keep(Handle{found->first, 0, false, {}});
  }
  platform::Result<int> Create(const std::string& name) override {
    if (Find(name) != files_.end()) return platform::IoFailure(platform::IoAccessDenied);
    files_[name];
    return Keep(Handle{name, 0, true, {}});
  }
  platform::Result<std::size_t> Read(int handle, std::span<std::uint8_t> out) override {
    Handle* open = Opened(handle);
    if (open == nullptr) return NotOpen();
    const auto file = files_.find(open->name);
    if (file == files_.end()) return std::size_t{0};
    const std::size_t got =
        std::min(out.size(), file->second.size() - std::min(open->position, file->second.size()));
    std::copy_n(file->second.begin() + static_cast<std::ptrdiff_t>(open->position), got,
                out.begin());
    open->position += got;
    return got;
  }
  platform::Status Write(int handle, std::span<const std::uint8_t> data) override {
    Handle* open = Opened(handle);
    if (open == nullptr || !open->writing) return NotOpen();
    open->written.insert(open->written.end(), data.begin(), data.end());
    return platform::Status::Ok();
  }
  platform::Status Close(int handle) override {
    Handle* open = Opened(handle);
    if (open == nullptr) return NotOpen();
    if (open->writing) files_[open->name] = std::move(open->written);
    handles_.erase(handle);
    return platform::Status::Ok();
  }
  platform::Status Delete(const std::string& name) override {
    const auto found = Find(name);
    if (found == files_.end()) return platform::IoFailure(platform::IoFileNotFound);
    files_.erase(found);
    return platform::Status::Ok();
  }
  platform::Status Rename(const std::string& from, const std::string& to) override {
    const auto source = Find(from);
    if (source == files_.end()) return platform::IoFailure(platform::IoFileNotFound);
    Bytes bytes = std::move(source->second);
    files_.erase(source);
    const auto target = Find(to);
    files_[target != files_.end() ? target->first : to] = std::move(bytes);
    return platform::Status::Ok();
  }
  platform::Result<std::vector<std::string>> List(const std::string& extension) override {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) {
      if (IsShortName(name, extension)) names.push_back(Upper(name));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }
  platform::Result<std::vector<std::string>> Entries() override {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) names.push_back(name);
    return names;
  }

 private:
  struct Handle {
    std::string name;
    std::size_t position;
    bool writing;
    Bytes written;  // a new file's content reaches the folder when it is closed
  };

  static platform::Failure NotOpen() { return platform::IoFailure(103); }
  static std::string Upper(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  }
  static bool IsShortName(const std::string& name, const std::string& extension) {
    if (name.size() < extension.size() + 2) return false;
    const std::size_t base = name.size() - extension.size() - 1;
    if (base > 8 || name[base] != '.' || !platform::SameFileName(name.substr(base + 1), extension))
      return false;
    return std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(base),
                       [](char c) { return c > ' ' && c < 127 && c != '.'; });
  }

  std::map<std::string, Bytes>::iterator Find(const std::string& name) {
    const auto exact = files_.find(name);
    if (exact != files_.end()) return exact;
    return std::find_if(files_.begin(), files_.end(),
                        [&](const auto& file) { return platform::SameFileName(file.first, name); });
  }
  platform::Result<int> Keep(Handle handle) {
    const int id = nextHandle_++;
    handles_.emplace(id, std::move(handle));
    return id;
  }
  Handle* Opened(int handle) {
    const auto found = handles_.find(handle);
    return found != handles_.end() ? &found->second : nullptr;
  }

  std::map<std::string, Bytes> files_;
  std::map<int, Handle> handles_;
  int nextHandle_ = 1;
};

}  // namespace testsupport
