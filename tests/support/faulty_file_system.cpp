#include "support/faulty_file_system.h"

namespace testsupport {

void FaultyFileSystem::FailStep(int n, int error, FileStep kind) {
  failAt_ = n;
  error_ = error;
  failKind_ = kind;
  faultHappened_ = false;
}

int FaultyFileSystem::StepsSeen(FileStep kind) const {
  return seen_[static_cast<int>(kind)];
}

bool FaultyFileSystem::Fails(FileStep kind) {
  const int any = ++seen_[static_cast<int>(FileStep::Any)];
  const int ofKind = ++seen_[static_cast<int>(kind)];
  const int count = failKind_ == FileStep::Any ? any : (failKind_ == kind ? ofKind : 0);
  if (failAt_ == 0 || count != failAt_) return false;
  faultHappened_ = true;
  return true;
}

int FaultyFileSystem::Open(const std::string& name, int& handle) {
  return Fails(FileStep::Open) ? error_ : inner_.Open(name, handle);
}

int FaultyFileSystem::Create(const std::string& name, int& handle) {
  return Fails(FileStep::Create) ? error_ : inner_.Create(name, handle);
}

int FaultyFileSystem::Read(int handle, std::span<std::uint8_t> out, std::size_t& got) {
  if (Fails(FileStep::Read)) {
    got = 0;
    return error_;
  }
  return inner_.Read(handle, out, got);
}

int FaultyFileSystem::Write(int handle, std::span<const std::uint8_t> data) {
  return Fails(FileStep::Write) ? error_ : inner_.Write(handle, data);
}

int FaultyFileSystem::Close(int handle) {
  if (Fails(FileStep::Close)) {
    inner_.Close(handle);
    return error_;
  }
  return inner_.Close(handle);
}

int FaultyFileSystem::Delete(const std::string& name) {
  return Fails(FileStep::Delete) ? error_ : inner_.Delete(name);
}

int FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  return Fails(FileStep::Rename) ? error_ : inner_.Rename(from, to);
}

int FaultyFileSystem::List(const std::string& extension, std::vector<std::string>& names) {
  return Fails(FileStep::List) ? error_ : inner_.List(extension, names);
}

}  // namespace testsupport
