// FaultyFileSystem: a FileSystem that passes every step on to another one and makes one chosen
// step fail, for testing what the program does when a file step fails. Steps are counted from
// 1, either all of them or only those of one kind; the chosen step returns the chosen error
// number instead of being carried out (a failed close still releases the handle below, so
// nothing leaks). Only that one step fails; the steps after it work again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"

namespace testsupport {

enum class FileStep { Any, Open, Create, Read, Write, Close, Delete, Rename, List };

class FaultyFileSystem final : public platform::FileSystem {
 public:
  explicit FaultyFileSystem(platform::FileSystem& inner) : inner_(inner) {}

  // Makes step number `n` (from 1) of the kind fail with `error`; n = 0 makes none fail.
  void FailStep(int n, int error, FileStep kind = FileStep::Any);
  // Steps seen so far, of every kind or of one; the failed step counts too.
  int StepsSeen(FileStep kind = FileStep::Any) const;
  bool FaultHappened() const { return faultHappened_; }

  platform::Result<int> Open(const std::string& name) override;
  platform::Result<int> Create(const std::string& name) override;
  platform::Result<std::size_t> Read(int handle, std::span<std::uint8_t> out) override;
  platform::Status Write(int handle, std::span<const std::uint8_t> data) override;
  platform::Status Close(int handle) override;
  platform::Status Delete(const std::string& name) override;
  platform::Status Rename(const std::string& from, const std::string& to) override;
  platform::Result<std::vector<std::string>> List(const std::string& extension) override;
  // Never fails: it is not a step that the program's steps are counted by.
  platform::Result<std::vector<std::string>> Entries() override { return inner_.Entries(); }

 private:
  // Counts a step of the kind and tells whether it is the one to fail.
  bool Fails(FileStep kind);
  platform::FileSystem& inner_;
  std::array<int, 9> seen_{};
  int failAt_ = 0;
  int error_ = 0;
  FileStep failKind_ = FileStep::Any;
  bool faultHappened_ = false;
};

}  // namespace testsupport
