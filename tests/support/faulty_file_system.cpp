/*
 * Each operation first asks Fails, which counts the step and decides whether it is the one to
 * break. A broken step returns the error set by FailStep, and the others go to the inner file
 * system and return its result unchanged.
 */
#include "support/faulty_file_system.h"

namespace testsupport {

// Clears the fault flag but not the counts, so `n` is measured from the object's construction: to
// fail the next write after earlier steps, pass StepsSeen(FileStep::Write) + 1.
void FaultyFileSystem::FailStep(int n, int error, FileStep kind) {
  failAt_ = n;
  error_ = error;
  failKind_ = kind;
  faultHappened_ = false;
}

int FaultyFileSystem::StepsSeen(FileStep kind) const {
  return seen_[static_cast<int>(kind)];
}

// Call it exactly once per step, since each call advances both the total and the kind's own count.
bool FaultyFileSystem::Fails(FileStep kind) {
  const int any = ++seen_[static_cast<int>(FileStep::Any)];
  const int ofKind = ++seen_[static_cast<int>(kind)];
  // A step of another kind gives 0, which can't match because failAt_ is nonzero by the
  // comparison. With FailStep(2, e, FileStep::Write), the sequence Open, Write, Read, Write fails
  // at the last, where any is 4 but ofKind is 2.
  const int count = failKind_ == FileStep::Any ? any : (failKind_ == kind ? ofKind : 0);
  if (failAt_ == 0 || count != failAt_) return false;
  faultHappened_ = true;
  return true;
}

platform::Result<int> FaultyFileSystem::Open(const std::string& name) {
  if (Fails(FileStep::Open)) return platform::IoFailure(error_);
  return inner_.Open(name);
}

platform::Result<int> FaultyFileSystem::Create(const std::string& name) {
  if (Fails(FileStep::Create)) return platform::IoFailure(error_);
  return inner_.Create(name);
}

platform::Result<std::size_t> FaultyFileSystem::Read(int handle, std::span<std::uint8_t> out) {
  // On the fault `out` is left unfilled.
  if (Fails(FileStep::Read)) return platform::IoFailure(error_);
  return inner_.Read(handle, out);
}

platform::Status FaultyFileSystem::Write(int handle, std::span<const std::uint8_t> data) {
  if (Fails(FileStep::Write)) return platform::IoFailure(error_);
  return inner_.Write(handle, data);
}

platform::Status FaultyFileSystem::Close(int handle) {
  if (Fails(FileStep::Close)) {
    inner_.Close(handle).IgnoreOutcome();  // released below all the same
    return platform::IoFailure(error_);
  }
  return inner_.Close(handle);
}

platform::Status FaultyFileSystem::Delete(const std::string& name) {
  if (Fails(FileStep::Delete)) return platform::IoFailure(error_);
  return inner_.Delete(name);
}

platform::Status FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  if (Fails(FileStep::Rename)) return platform::IoFailure(error_);
  return inner_.Rename(from, to);
}

platform::Result<std::vector<std::string>> FaultyFileSystem::List(const std::string& extension) {
  if (Fails(FileStep::List)) return platform::IoFailure(error_);
  return inner_.List(extension);
}

}  // namespace testsupport
