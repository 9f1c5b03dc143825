#include "screens/file_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "document/function_set_io.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "screens/file_manager_internal.h"
#include "support/enter_after_fault.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace screens {
namespace {

using document::FileListEntries;
using document::FileNameList;
using document::FunctionSet;
using document::FunctionSetImage;
using document::ListEntryOf;

// A headless machine for the screens, which touch no file.
using ScreenRig = testsupport::TestMachine;

FileNameList ListOfCount(int count) {
  FileNameList list;
  ClearFileNameList(list);
  for (int i = 1; i <= count; ++i) {
    list.Entries[static_cast<std::size_t>(i)] = ListEntryOf("F" + std::to_string(i) + ".TPW");
  }
  return list;
}

TEST(IsValidNewName, AcceptsALetterThenUpToSevenLettersDigitsOrUnderscores) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"A", true},
      {"abc", true},
      {"Z_9", true},
      {"abcdefgh", true},
      {"abcdefghi", false},
      {"", false},
      {"1ABC", false},
      {"_ABC", false},
      {"AB C", false},
      {" AB", false},
      {"A-B", false},
      {"A.B", false},
      {"\xC4"
       "B",
       false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidNewName(c.name), c.valid) << '"' << c.name << '"';
}

TEST(SelectFileAndOption, MovesInTheGridWithoutWrappingOrLeavingTheLastLine) {
  const struct {
    int count;
    int start;
    const char* keys;
    int index;
    FileOption option;
  } cases[] = {
      {7, 3, "{down}5", 7,
       FileOption::MainMenu},  // Down from any column lands on the lone 7th name
      {7, 6, "{down}1", 7, FileOption::Create},
      {7, 7, "{right}4", 7, FileOption::Load},  // Right on the last name of a partial line stays
      {9, 9, "{up}3", 3, FileOption::Rename},   // Up keeps the column
      {6, 1, "{left}{up}2", 1, FileOption::Delete},   // no wrap to the left or up
      {6, 6, "{right}{down}4", 6, FileOption::Load},  // no wrap to the right, no row below
      {13, 5, "{down}{down}6", 13,
       FileOption::Quit},  // down onto the partial line: clamped to its end
      {12, 8, "{right}{right}{right}{right}{right}{right}{right}{down}{down}{down}4", 12,
       FileOption::Load},
      {7, 2, "x?\x01{home}{enter}", 2,
       FileOption::Enter},               // other keys and extended codes move nothing
      {7, 0, "4", 1, FileOption::Load},  // an index naming no shown entry: the nearest one
      {3, 9, "4", 3, FileOption::Load},
  };
  for (const auto& c : cases) {
    ScreenRig rig;
    const FileNameList list = ListOfCount(c.count);
    int index = c.start;
    rig.Type(c.keys);
    EXPECT_EQ(SelectFileAndOption(rig.machine, list, index), c.option) << c.keys;
    EXPECT_EQ(index, c.index) << c.count << " names, from " << c.start << ", keys " << c.keys;
  }
}

TEST(SelectFileAndOption, DrawsTheGridAndOptionsAndMovesTheHighlightBar) {
  ScreenRig rig;
  const FileNameList list = ListOfCount(7);
  int index = 1;
  rig.Type("{right}4");
  SelectFileAndOption(rig.machine, list, index);

  EXPECT_EQ(rig.Line(1), "  First, select a file by using the arrow keys:");
  EXPECT_EQ(rig.Line(2), "");
  EXPECT_EQ(rig.Line(3), "      F1          F2          F3          F4          F5          F6");
  EXPECT_EQ(rig.Line(4), "      F7");
  EXPECT_EQ(rig.Line(5), "");
  EXPECT_EQ(rig.Line(6), "");
  EXPECT_EQ(rig.Line(7), "  Next, select an option by entering its number:");
  EXPECT_EQ(rig.Line(9),
            "     Create ..... 1     Delete ..... 2     Rename ..... 3     Load ....... 4");
  EXPECT_EQ(rig.Line(10), "     Main menu .. 5     Quit ....... 6");
  EXPECT_EQ(rig.machine.console.CursorColumn(), 76);
  EXPECT_EQ(rig.machine.console.CursorRow(), 10);

  // The bar is now on F2 (columns 19 to 29); F1 is back in white on blue.
  const auto& console = rig.machine.console;
  for (int column = 1; column <= platform::ConsoleColumns; ++column) {
    const bool inBar = column >= 19 && column <= 29;
    const platform::Cell& cell = console.CellAt(column, 3);
    EXPECT_EQ(cell.background, inBar ? 7 : 1) << "column " << column;
    EXPECT_EQ(cell.textColour, inBar ? 1 : 15) << "column " << column;
  }
  EXPECT_EQ(console.CellAt(40, 25).background, 1);  // the whole screen is blue
}

TEST(SelectFileAndOption, ShowsAllOfAFullListWithoutScrolling) {
  ScreenRig rig;
  const FileNameList list = ListOfCount(FileListEntries);
  int index = FileListEntries;
  rig.Type("{down}{right}4");
  SelectFileAndOption(rig.machine, list, index);
  EXPECT_EQ(index, FileListEntries);
  EXPECT_EQ(rig.Line(1), "  First, select a file by using the arrow keys:");
  EXPECT_EQ(rig.Line(3).substr(0, 8), "      F1");
  EXPECT_EQ(rig.Line(18), "      F91         F92         F93         F94         F95         F96");
  EXPECT_EQ(rig.Line(21), "  Next, select an option by entering its number:");
  EXPECT_EQ(rig.Line(24), "     Main menu .. 5     Quit ....... 6");
  EXPECT_EQ(rig.machine.console.CellAt(67, 18).background, 7);
}

TEST(AskNewName, ReturnsAValidNameInCapitals) {
  ScreenRig rig;
  rig.Type("ab_9{enter}");
  EXPECT_EQ(AskNewName(rig.machine), "AB_9");
  EXPECT_EQ(rig.Line(11), "     Enter new file name:");
  EXPECT_EQ(rig.Line(13), "               ab_9");
  EXPECT_EQ(rig.Line(14), "");
}

TEST(AskNewName, ShowsTheFourLineErrorScreenUntilTheNameIsValid) {
  for (const char* bad : {"1abc", "_abc", "", "ab c", "abcdefghi", "abcdefghijklmnopqrstuvwxyz"}) {
    ScreenRig rig;
    rig.Type(std::string(bad) + "{enter}" + bad + "{enter}ok{enter}");
    EXPECT_EQ(AskNewName(rig.machine), "OK") << '"' << bad << '"';
    EXPECT_EQ(rig.Line(11), "     Enter new file name:");
    EXPECT_EQ(rig.Line(13), "     The name must be eight characters or less.");
    EXPECT_EQ(rig.Line(14), "     The first character must be a letter.");
    EXPECT_EQ(rig.Line(15), "     The remaining characters must be letters or numbers.");
    EXPECT_EQ(rig.Line(16), "     Try again.");
    EXPECT_EQ(rig.Line(17), "");
    EXPECT_EQ(rig.Line(18), "                    ok");
  }
}

using testsupport::CurrentTempDirectory;

std::vector<char> ImageOf(const FunctionSet& set) {
  const FunctionSetImage image = EncodeFunctionSet(set);
  return {image.begin(), image.end()};
}

// The directory the fault tests start from: DEFAULT and STANDARD hold the standard set, OTHER a
// changed one; the list is DEFAULT, OTHER, STANDARD with DEFAULT current.
struct StartState {
  FunctionSet set;
  FileNameList list;
  int index = 0;
  std::vector<char> standardImage;
  std::vector<char> otherImage;
};

StartState PrepareDirectory() {
  testsupport::TestMachine rig;
  platform::Machine& machine = rig.machine;
  StartState start;
  ClearFileNameList(start.list);
  EXPECT_TRUE(ChooseStartupSet(machine, start.set, start.list, start.index));
  start.standardImage = ImageOf(start.set);
  FunctionSet other = start.set;
  other.Plot.PointCount = 77;
  EXPECT_TRUE(WriteFunctionSet(machine.files, other, "OTHER.TPW"));
  start.otherImage = ImageOf(other);
  EXPECT_TRUE(RefreshFileNameList(machine, start.list, start.index, "DEFAULT"));
  return start;
}

struct FaultRun {
  int status = 0;
  int steps = 0;
  std::string reportScreen;  // the console when the report waited for Enter
  StartState end;            // the set, list and index afterwards
};

// Runs the file manager after start-up from the start state with the keys, step `failStep` of
// the file services failing with `error` (0: none fails); the report it shows is answered with
// Enter, then 6 leaves the screen. Status 0 is a normal return.
FaultRun RunFileManager(StartState start, const std::string& keys, int failStep, int error) {
  platform::DiskFileSystem disk;
  testsupport::FaultyFileSystem faulty(disk);
  testsupport::TestMachine rig(faulty);
  const testsupport::EnterAfterFault answering(rig.host, faulty, "6");
  platform::Machine& machine = rig.machine;
  machine.files.EndStartUp();
  faulty.FailStep(failStep, error);
  rig.Type(keys);
  FaultRun run;
  ::testing::internal::CaptureStderr();
  try {
    EXPECT_EQ(FileManager(machine, start.set, start.index, start.list), Outcome::Quit);
  } catch (const platform::ProgramExit& exit) {
    run.status = exit.status;
  }
  ::testing::internal::GetCapturedStderr();
  run.steps = faulty.StepsSeen();
  run.reportScreen = answering.ReportScreen();
  run.end = start;
  return run;
}

std::string Unwrapped(std::string text) {
  std::erase(text, '\n');
  return text;
}

TEST(FileManager, AFailedFileStepIsReportedAndTheScreenComesBackWithNothingLost) {
  // The highlight starts on DEFAULT; Right moves it to OTHER. Each option comes back to the
  // screen, whether it worked or not, and 6 leaves it.
  const struct {
    const char* what;
    const char* keys;
    bool makesNew;  // whether NEW.TPW, a copy of OTHER, may appear
  } operations[] = {
      {"create NEW from OTHER", "{right}1new{enter}6", true},
      {"delete OTHER", "{right}26", false},
      {"rename OTHER to NEW", "{right}3new{enter}6", true},
  };
  const int errors[] = {platform::IoFileNotFound, platform::IoAccessDenied, platform::IoWriteFailed,
                        150};
  for (const auto& operation : operations) {
    int steps = 0;
    {
      CurrentTempDirectory dir;
      const FaultRun clean = RunFileManager(PrepareDirectory(), operation.keys, 0, 0);
      ASSERT_EQ(clean.status, 0) << operation.what;
      steps = clean.steps;
    }
    ASSERT_GT(steps, 3) << operation.what;
    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE(std::string(operation.what) + ", step " + std::to_string(step));
      CurrentTempDirectory dir;
      const StartState start = PrepareDirectory();
      const auto before = dir.Files();
      const int error = errors[static_cast<std::size_t>(step) % std::size(errors)];
      const FaultRun run = RunFileManager(start, operation.keys, step, error);
      EXPECT_EQ(run.status, 0);
      EXPECT_NE(Unwrapped(run.reportScreen).find("I/O error " + std::to_string(error) + ": "),
                std::string::npos)
          << run.reportScreen;

      // Each file there is one the directory may hold at this point, whole and with the
      // content it should have; nothing else is left behind.
      std::map<std::string, std::vector<char>> expected = {
          {"DEFAULT.TPW", start.standardImage},
          {"STANDARD.TPW", start.standardImage},
          {"OTHER.TPW", start.otherImage},
      };
      if (operation.makesNew) expected["NEW.TPW"] = start.otherImage;
      const auto files = dir.Files();
      EXPECT_EQ(files.count("DEFAULT.TPW"), 1u);
      for (const auto& [name, bytes] : files) {
        const auto known = expected.find(name);
        ASSERT_NE(known, expected.end()) << name;
        EXPECT_EQ(bytes, known->second) << name;
      }
      // A step that failed before any file changed leaves the memory as it was, the highlight
      // where the user moved it
      if (files == before) {
        EXPECT_EQ(ImageOf(run.end.set), ImageOf(start.set));
        EXPECT_EQ(run.end.list.Entries, start.list.Entries);
        EXPECT_EQ(run.end.index, document::FindListEntry(start.list, "OTHER"));  // the highlight
      }
    }
  }
}

}  // namespace
}  // namespace screens
