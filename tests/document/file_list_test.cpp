/*
 * Checks the fixed-size list of function-set names and the start-up rule that fills it. The first
 * tests work on lists built in memory; the later ones use a rig whose current directory is a
 * temporary folder, put set files there, run start-up and compare the list, the current index and
 * the bytes on disk. Start-up lists the folder first and then chooses the set, since the choice
 * works on that list. Names are held from entry 1 on, so index 0 can mean that nothing was found.
 */
#include "document/file_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "document/function_set_io.h"
#include "hosts/headless_host.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace document {
namespace {

// Fills entries from 1 upwards and leaves entry 0 as ClearFileNameList sets it. The names keep the
// order given, so a test can pass an unsorted list or duplicates.
FileNameList ListOf(std::initializer_list<const char*> names) {
  FileNameList list;
  ClearFileNameList(list);
  int i = 1;
  for (const char* name : names) list.Entries[static_cast<std::size_t>(i++)] = ListEntryOf(name);
  return list;
}

// Padding makes the order work: the space that fills a short name has a lower code than digits,
// letters and the underscore, so "A" comes before "A2" and "Z" before "Z_1". Digits precede
// letters, which puts "9" first.
TEST(FileNameList, SortsByCharacterCodesWithShorterNamesFirst) {
  FileNameList list = ListOf({"B.TPW", "A2.TPW", "A.TPW", "Z_1.TPW", "Z.TPW", "9.TPW"});
  SortFileNameList(list);
  const char* expected[] = {"9         ", "A         ", "A2        ",
                            "B         ", "Z         ", "Z_1       "};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.Entries[static_cast<std::size_t>(i + 1)], expected[i]);
  EXPECT_EQ(list.Entries[7], EmptyEntry);
  EXPECT_EQ(ListedNameCount(list), 6);
}

// DEFAULT stands at 1 and 3, and the search must give 3.
TEST(FileNameList, FindsTheHighestMatchingEntryOrNone) {
  FileNameList list = ListOf({"DEFAULT.TPW", "STANDARD.TPW", "DEFAULT.TPW"});
  EXPECT_EQ(FindListEntry(list, "DEFAULT"), 3);
  EXPECT_EQ(FindListEntry(list, "STANDARD"), 2);
  EXPECT_EQ(FindListEntry(list, "NOFILE"), 0);
  EXPECT_EQ(ListedNameCount(ListOf({})), 0);
}

// Spaces are dropped wherever they stand, not just at the end, so "A B" gives AB.TPW and a blank
// entry gives the bare extension. The other way, the extension is cut off and the name is padded
// to ten characters.
TEST(FileNameList, MakesFileNamesFromEntries) {
  EXPECT_EQ(MakeFileName("ABCDEF    "), "ABCDEF.TPW");
  EXPECT_EQ(MakeFileName(" "), ".TPW");
  EXPECT_EQ(MakeFileName("A B"), "AB.TPW");
  EXPECT_EQ(ListEntryOf("DEFAULT.TPW"), "DEFAULT   ");
  EXPECT_EQ(ListEntryOf("ABCDEFGH.TPW"), "ABCDEFGH  ");
}

// A machine working in a fresh current directory.
struct FolderRig : testsupport::TestMachine {
  testsupport::CurrentTempDirectory dir{"plotwell-list"};
  FunctionSet set;
  FileNameList list;
  int currentIndex = -1;

  // Writes relative to the current directory, so a FolderRig must already exist when this is
  // called.
  static void Put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  static std::vector<std::uint8_t> StandardBytes() {
    FunctionSet standard;
    BuildStandardSet(standard);
    const FunctionSetImage image = EncodeFunctionSet(standard);
    return {image.begin(), image.end()};
  }
  void PutSets(int count, const char* format) {
    char name[16];
    for (int i = 0; i < count; ++i) {
      std::snprintf(name, sizeof name, format, i);
      Put(name, StandardBytes());
    }
  }
  // A failed ASSERT here leaves only this function; the calling test goes on with whatever state
  // the rig has.
  void StartUp() {
    platform::Result<FileNameList> listed = ListFunctionSetFiles(machine);
    ASSERT_TRUE(listed);
    list = std::move(listed).Value();
    ASSERT_TRUE(ChooseStartupSet(machine, set, list, currentIndex));
  }
  // Tells a replaced file from an untouched one, which the bytes can't show once both hold the
  // standard set. Gives 0 if the file can't be examined.
  static ino_t Inode(const char* name) {
    struct stat info {};
    return stat(name, &info) == 0 ? info.st_ino : 0;
  }
};

// A folder the user may not write can hold both files: an unchanged STANDARD.TPW is left as
// it is, so that start-up writes nothing there.
TEST(StartupRule, RewritesTheStandardFileOnlyWhenItDiffers) {
  const std::vector<std::uint8_t> standard = FolderRig::StandardBytes();
  std::vector<std::uint8_t> longer = standard;
  longer.push_back(0);
  std::vector<std::uint8_t> changed = standard;
  changed[3116] = 50;
  const struct {
    const char* name;
    std::vector<std::uint8_t> content;
    bool rewritten;
  } cases[] = {
      {"equal", standard, false},
      {"changed", changed, true},
      {"one byte longer", longer, true},
      {"shorter", std::vector<std::uint8_t>(100), true},
  };
  for (const auto& c : cases) {
    FolderRig rig;
    FolderRig::Put("STANDARD.TPW", c.content);
    const ino_t before = FolderRig::Inode("STANDARD.TPW");
    rig.StartUp();
    EXPECT_EQ(rig.dir.ReadBytes("STANDARD.TPW"), standard) << c.name;
    EXPECT_EQ(FolderRig::Inode("STANDARD.TPW") != before, c.rewritten) << c.name;
  }
}

TEST(StartupRule, KeepsDefaultAndStandardListedAmongManySetsThatSortFirst) {
  // The list has room for 96 names. With 96 others there are 98 files and 2 are left out; with 200
  // there are 202 and 106 are left out.
  for (const int others : {96, 200}) {
    FolderRig rig;
    rig.PutSets(others, "A%03d.TPW");
    std::vector<std::uint8_t> userSet = FolderRig::StandardBytes();
    userSet[3116] = 40;
    FolderRig::Put("DEFAULT.TPW", userSet);
    rig.StartUp();

    EXPECT_EQ(rig.dir.ReadBytes("DEFAULT.TPW"), userSet) << others;
    EXPECT_EQ(rig.set.Plot.PointCount, 40) << others;
    ASSERT_EQ(rig.currentIndex, FileListEntries - 1) << others;
    EXPECT_EQ(rig.list.Entries[FileListEntries - 1], "DEFAULT   ");
    EXPECT_EQ(rig.list.Entries[FileListEntries], "STANDARD  ");
    // The two reserved names take entries 95 and 96, so A000 to A093 fill 1 to 94.
    EXPECT_EQ(rig.list.Entries[FileListEntries - 2], "A093      ");
    EXPECT_EQ(rig.list.LeftOut, others + 2 - FileListEntries);
  }
}

// A file made or renamed in the file manager becomes current even when its name sorts after
// every name that has room.
TEST(StartupRule, RefreshKeepsTheNameLookedForListed) {
  FolderRig rig;
  rig.PutSets(200, "A%03d.TPW");
  rig.StartUp();
  FolderRig::Put("ZED.TPW", FolderRig::StandardBytes());
  ASSERT_TRUE(RefreshFileNameList(rig.machine, rig.list, rig.currentIndex, "ZED"));
  ASSERT_NE(rig.currentIndex, 0);
  EXPECT_EQ(rig.list.Entries[static_cast<std::size_t>(rig.currentIndex)], "ZED       ");
  // ZED takes entry 96 and pushes STANDARD to 95 and DEFAULT to 94, so one more A name gives way.
  EXPECT_EQ(FindListEntry(rig.list, "DEFAULT"), FileListEntries - 2);
  EXPECT_EQ(rig.list.LeftOut, 200 + 3 - FileListEntries);
}

TEST(StartupRule, SaveWritesNothingForAnEntryThatNamesNoFile) {
  FolderRig rig;
  rig.StartUp();
  // Either outcome is accepted, a false result or an exit with IoFileNotFound, as long as the
  // folder stays as it was.
  for (const int index : {0, 3}) {  // the blank entry 0, and the empty mark after two names
    try {
      EXPECT_FALSE(SaveCurrentSet(rig.machine, rig.set, rig.list, index));
    } catch (const platform::ProgramExit& exit) {
      EXPECT_EQ(exit.status, platform::IoFileNotFound);
    }
  }
  const auto files = rig.dir.Files();
  EXPECT_EQ(files.size(), 2u);
  EXPECT_TRUE(files.contains("DEFAULT.TPW") && files.contains("STANDARD.TPW"));
}

}  // namespace
}  // namespace document
