#include "app/program.h"

#include <gtest/gtest.h>

#include <string>

#include "document/file_list.h"
#include "document/function_set_io.h"
#include "platform/machine.h"
#include "support/test_machine.h"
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
    dir.WriteBytes("LINK.TPW", image.data(), image.size());
    testsupport::TestHost host;
    host.bounds = testsupport::RunBounds{};
    ASSERT_TRUE(host.Type("K{down}{down}{down}{down}77{enter}{down}{down}{down}{enter}q"));
    ASSERT_EQ(dir.Run(host, nullptr, c.startSet).status, 0) << c.startSet;
    EXPECT_EQ(dir.ReadBytes(c.savedInto)[PointCountByte], 77) << c.startSet;
    EXPECT_EQ(dir.ReadBytes(c.untouched)[PointCountByte], 25) << c.startSet;
  }
}

// Closing with a set that differs from its file: S saves it as J would, D leaves the file, C
// and Escape keep the program running; other keys are passed over. An unchanged set closes at
// once, without reading a key.
TEST(Program, MayCloseAsksOnlyWhenTheSetDiffersFromItsFile) {
  const struct {
    const char* keys;
    bool changed;
    bool mayClose;
    bool saved;
  } cases[] = {
      {"xs", true, true, true},      {"d", true, true, false}, {"{up}c", true, false, false},
      {"{esc}", true, false, false}, {"", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    testsupport::MemoryFolder folder;
    document::FunctionSet set;
    document::BuildStandardSet(set);
    const document::FunctionSetImage image = document::EncodeFunctionSet(set);
    folder.FileSystem().Put("DEFAULT.TPW", {image.begin(), image.end()});
    if (c.changed) set.Plot.PointCount = 77;
    document::FileNameList list;
    document::ClearFileNameList(list);
    list.Entries[1] = "DEFAULT   ";
    const int index = 1;
    const app::ProgramWatch watch{&set, &list, &index};

    testsupport::TestMachine rig(folder.FileSystem());
    rig.Type(c.keys);
    platform::Machine& machine = rig.machine;
    machine.files.EndStartUp();
    EXPECT_EQ(app::MayClose(machine, watch), c.mayClose);
    EXPECT_FALSE(rig.host.KeysLeft());
    EXPECT_EQ(folder.Read("DEFAULT.TPW")[PointCountByte], c.saved ? 77 : 25);
  }
}

}  // namespace
