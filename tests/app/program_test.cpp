#include <gtest/gtest.h>

#include <string>

#include "document/file_list.h"
#include "document/function_set_io.h"
#include "support/whole_program.h"

namespace {

constexpr std::size_t PointCountByte = 3116;

// A start set that is listed is the current set after the start-up rule: the plot-parameter
// editor saves into it. A name that is not listed leaves DEFAULT current.
TEST(Program, AListedStartSetIsTheCurrentSet) {
  struct Case {
    const char* startSet;
    const char* savedInto;
    const char* untouched;
  };
  const Case cases[] = {
      {"LINK", "LINK.TPW", "DEFAULT.TPW"},
      {"NOSUCH", "DEFAULT.TPW", "LINK.TPW"},
      {"", "DEFAULT.TPW", "LINK.TPW"},
  };
  document::FunctionSet standard;
  document::BuildStandardSet(standard);
  const document::FunctionSetImage image = document::EncodeFunctionSet(standard);
  for (const Case& c : cases) {
    testsupport::ScratchDirectory dir;
    dir.Write("LINK.TPW", image.data(), image.size());
    testsupport::BoundedHost host;
    ASSERT_TRUE(testsupport::QueueKeys(
        host, "K{down}{down}{down}{down}77{enter}{down}{down}{down}{enter}q"));
    ASSERT_EQ(dir.Run(host, nullptr, c.startSet).status, 0) << c.startSet;
    EXPECT_EQ(dir.Read(c.savedInto)[PointCountByte], 77) << c.startSet;
    EXPECT_EQ(dir.Read(c.untouched)[PointCountByte], 25) << c.startSet;
  }
}

}  // namespace
