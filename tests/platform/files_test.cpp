#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/program_exit.h"
#include "support/faulty_file_system.h"

namespace platform {
namespace {

using testsupport::FaultyFileSystem;
using testsupport::FileStep;

namespace fsys = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Runs each test in a fresh empty directory made the current one, removed afterwards.
struct FilesTest : ::testing::Test {
  fsys::path previous = fsys::current_path();
  fsys::path dir;
  Display display;
  Console console{display};
  DiskFileSystem disk;

  void SetUp() override {
    std::string pattern = (fsys::temp_directory_path() / "plotwell-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fsys::current_path(dir);
  }
  void TearDown() override {
    fsys::current_path(previous);
    fsys::remove_all(dir);
  }

  static void Put(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  static Bytes Get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fsys::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The exit status a step ends the program with, or -1 when it returns.
  template <typename Step>
  static int StatusOf(Step step) {
    try {
      step();
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
    return -1;
  }
};

TEST_F(FilesTest, NamesMatchWithoutRegardToCase) {
  // Given a file stored in small letters
  Put("default.tpw", {1, 2, 3});
  Files files(disk, console);

  // Reading by its name in capitals finds it
  Bytes record(3);
  files.ReadRecord("DEFAULT.TPW", record);
  EXPECT_EQ(record, (Bytes{1, 2, 3}));

  // Writing by that name replaces it in place rather than adding a second file
  files.WriteRecord("DEFAULT.TPW", Bytes{9, 8});
  EXPECT_EQ(Entries(), std::vector<std::string>{"default.tpw"});
  EXPECT_EQ(Get("default.tpw"), (Bytes{9, 8}));

  // Deleting by that name removes it
  files.Delete("Default.Tpw");
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FilesTest, WriteRecordCreatesNewFileUnderGivenName) {
  Files files(disk, console);
  files.WriteRecord("NEW.TPW", Bytes(3119, 0x52));
  EXPECT_EQ(Entries(), std::vector<std::string>{"NEW.TPW"});
  EXPECT_EQ(Get("NEW.TPW"), Bytes(3119, 0x52));
}

TEST_F(FilesTest, ListGivesShortNamesOfTheExtensionInCapitals) {
  for (const char* name :
       {"b.TPW", "a.tpw", "C2_X.Tpw", "notes.txt", "eightchr.tpw", "ninechars.tpw", "two words.tpw",
        "a.b.tpw", ".tpw", "x.tpwx", "DEFAULT.TPW.tmp"}) {
    Put(name, {0});
  }
  fsys::create_directory("folder.tpw");
  Put("A.TPW", {0});  // the same short name as a.tpw

  Files files(disk, console);
  EXPECT_EQ(files.List("TPW"),
            (std::vector<std::string>{"A.TPW", "B.TPW", "C2_X.TPW", "EIGHTCHR.TPW"}));
  EXPECT_TRUE(files.List("DAT").empty());
}

TEST_F(FilesTest, ReadAllGivesWholeContent) {
  Bytes text(10000);
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<std::uint8_t>(i * 7);
  Put("PW_INTRO.TXT", text);
  Put("EMPTY.TXT", {});
  Files files(disk, console);
  EXPECT_EQ(files.ReadAll("pw_intro.txt"), text);
  EXPECT_TRUE(files.ReadAll("EMPTY.TXT").empty());
}

TEST_F(FilesTest, FailedStepEndsProgramWithItsErrorNumber) {
  Put("SHORT.TPW", Bytes(100));
  Put("LONG.TPW", Bytes(200, 7));
  fsys::create_directory("FOLDER.TPW");
  Files files(disk, console);
  Bytes record(144);
  struct Case {
    const char* name;
    std::function<void()> step;
    int status;
  };
  const std::vector<Case> cases = {
      {"missing file", [&] { files.ReadRecord("NONE.TPW", record); }, 2},
      {"short file", [&] { files.ReadRecord("SHORT.TPW", record); }, 100},
      {"missing text", [&] { files.ReadAll("PW_INSTR.TXT"); }, 2},
      {"delete missing", [&] { files.Delete("NONE.TPW"); }, 2},
      {"path outside", [&] { files.ReadRecord("../LONG.TPW", record); }, 5},
      {"write outside", [&] { files.WriteRecord("/tmp/X.TPW", record); }, 5},
      {"missing folder", [&] { files.WriteRecord("NODIR/X.TPW", record); }, 5},
      {"directory", [&] { files.ReadRecord("FOLDER.TPW", record); }, 5},
      {"long file is fine", [&] { files.ReadRecord("LONG.TPW", record); }, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusOf(c.step), c.status) << c.name;
  EXPECT_EQ(record, Bytes(144, 7));  // the first 144 bytes of the longer file
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FOLDER.TPW", "LONG.TPW", "SHORT.TPW"}));
}

TEST_F(FilesTest, FailReportsOnConsoleAndStandardError) {
  Files files(disk, console);
  console.GoTo(1, 3);
  Bytes record(3119);
  ::testing::internal::CaptureStderr();
  const int status = StatusOf([&] { files.ReadRecord("MISSING.TPW", record); });
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, 2);
  const std::string report = "I/O error 2: open, on MISSING.TPW";
  EXPECT_EQ(err, report + "\n");
  EXPECT_EQ(console.Text().substr(2 * 81, report.size()), report);
  EXPECT_EQ(console.CursorRow(), 4);
}

// A write that fails at any step keeps the previous content and leaves no temporary file.
TEST_F(FilesTest, FailedReplaceKeepsPreviousFileAndNoTemporary) {
  struct Case {
    FileStep step;
    int error;
  };
  const std::vector<Case> cases = {
      {FileStep::Create, 5}, {FileStep::Write, 101}, {FileStep::Close, 101}, {FileStep::Rename, 5}};
  for (const Case& c : cases) {
    Put("DEFAULT.TPW", {1, 2, 3});
    FaultyFileSystem faulty(disk);
    faulty.FailStep(1, c.error, c.step);
    Files files(faulty, console);

    EXPECT_EQ(StatusOf([&] { files.WriteRecord("DEFAULT.TPW", Bytes(3119, 0xAA)); }), c.error);
    EXPECT_TRUE(faulty.FaultHappened());
    EXPECT_EQ(Get("DEFAULT.TPW"), (Bytes{1, 2, 3}));
    EXPECT_EQ(Entries(), std::vector<std::string>{"DEFAULT.TPW"});
  }
}

TEST_F(FilesTest, FaultyFileSystemCountsStepsAndFailsOnlyTheChosenOne) {
  FaultyFileSystem faulty(disk);
  Files files(faulty, console);
  Bytes record(4);

  // A replace is create, write, close and rename; a read is open, read and close
  files.WriteRecord("A.TPW", record);
  files.ReadRecord("A.TPW", record);
  EXPECT_EQ(faulty.StepsSeen(), 7);
  EXPECT_EQ(faulty.StepsSeen(FileStep::Close), 2);
  EXPECT_EQ(faulty.StepsSeen(FileStep::Rename), 1);
  EXPECT_FALSE(faulty.FaultHappened());

  // The second read from now fails, counted among reads only; the one after works again
  faulty.FailStep(faulty.StepsSeen(FileStep::Read) + 2, 100, FileStep::Read);
  files.ReadRecord("A.TPW", record);
  EXPECT_EQ(StatusOf([&] { files.ReadRecord("A.TPW", record); }), 100);
  files.ReadRecord("A.TPW", record);

  // Counting every step: the 2nd step from now is the list's
  faulty.FailStep(faulty.StepsSeen() + 2, 152);
  files.Delete("A.TPW");
  EXPECT_EQ(StatusOf([&] { files.List("TPW"); }), 152);
}

}  // namespace
}  // namespace platform
