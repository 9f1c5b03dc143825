// Result<T> and Status: the one shape in which a step that can fail returns. A failure carries
// the reason in words ("permission denied") and, for a file step, its I/O error number (2 file
// not found, 5 access denied, 101 write failed, ...; 0 when the step touched no file). Both are
// [[nodiscard]]: a caller either looks at the outcome or says with `IgnoreOutcome()` why not.
// Pure numeric code does not use them: a value and its error travel as `eval::Numeric`.
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "platform/assert.h"

namespace platform {

struct Failure {
  std::string Reason;
  int IoCode = 0;
};

class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Fail(std::string reason, int ioCode = 0) {
    return Status(Failure{std::move(reason), ioCode});
  }
  Status(Failure failure) : failed_(true), failure_(std::move(failure)) {}  // NOLINT: implicit

  bool IsOk() const { return !failed_; }
  explicit operator bool() const { return !failed_; }
  // The failure; only for a status that is not Ok.
  const Failure& Error() const {
    PLOTWELL_ASSERT(failed_);
    return failure_;
  }
  // Drops the outcome on purpose, for a caller that has nothing left to do on failure (the
  // failure was already shown to the user, say).
  void IgnoreOutcome() const {}

 private:
  Status() = default;
  bool failed_ = false;
  Failure failure_;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}               // NOLINT: implicit on purpose
  Result(Failure failure) : state_(std::move(failure)) {}     // NOLINT: implicit on purpose
  Result(Status status) : state_(Failure(status.Error())) {}  // NOLINT: a failed Status only

  static Result Fail(std::string reason, int ioCode = 0) {
    return Result(Failure{std::move(reason), ioCode});
  }

  bool IsOk() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return IsOk(); }
  // The value; only for a result that is Ok.
  const T& Value() const& {
    PLOTWELL_ASSERT(IsOk());
    return std::get<T>(state_);
  }
  T& Value() & {
    PLOTWELL_ASSERT(IsOk());
    return std::get<T>(state_);
  }
  T&& Value() && {
    PLOTWELL_ASSERT(IsOk());
    return std::get<T>(std::move(state_));
  }
  // The failure; only for a result that is not Ok.
  const Failure& Error() const {
    PLOTWELL_ASSERT(!IsOk());
    return std::get<Failure>(state_);
  }
  // The failure as a Status, to hand on from a function that returns one.
  Status AsStatus() const { return IsOk() ? Status::Ok() : Status(Error()); }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace platform
