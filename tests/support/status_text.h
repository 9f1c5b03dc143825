// The text of a Status or Result for a test's comparison: empty when it is Ok, else the
// failure's reason, so that `EXPECT_EQ(ReasonOf(step), "")` shows the reason when it fails.
#pragma once

#include <string>

#include "platform/result.h"

namespace testsupport {

inline std::string ReasonOf(const platform::Status& status) {
  return status ? std::string() : status.Error().Reason;
}

template <class T>
std::string ReasonOf(const platform::Result<T>& result) {
  return result ? std::string() : result.Error().Reason;
}

}  // namespace testsupport
