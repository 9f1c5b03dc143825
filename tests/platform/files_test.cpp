#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/files_internal.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace platform {
namespace {

using testsupport::FaultyFileSystem;
using testsupport::FileStep;

namespace fsys = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Runs each test in a fresh empty directory made the current one, removed afterwards.
struct FilesTest : ::testing::Test {
  testsupport::CurrentTempDirectory folder{"plotwell-files"};
  const fsys::path& dir = folder.Path();
  Display display;
  Console console{display};
  testsupport::TestHost host;
  Keyboard keyboard{host};
  DiskFileSystem disk;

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
  Files files(disk, console, keyboard);

  // Reading by its name in capitals finds it
  Bytes record(3);
  EXPECT_TRUE(files.ReadRecord("DEFAULT.TPW", record));
  EXPECT_EQ(record, (Bytes{1, 2, 3}));

  // Writing by that name replaces it in place rather than adding a second file
  EXPECT_TRUE(files.WriteRecord("DEFAULT.TPW", Bytes{9, 8}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"default.tpw"});
  EXPECT_EQ(Get("default.tpw"), (Bytes{9, 8}));

  // Deleting by that name removes it
  EXPECT_TRUE(files.Delete("Default.Tpw"));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FilesTest, WriteRecordCreatesNewFileUnderGivenName) {
  Files files(disk, console, keyboard);
  EXPECT_TRUE(files.WriteRecord("NEW.TPW", Bytes(3119, 0x52)));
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

  Files files(disk, console, keyboard);
  EXPECT_EQ(files.List("TPW").Value(),
            (std::vector<std::string>{"A.TPW", "B.TPW", "C2_X.TPW", "EIGHTCHR.TPW"}));
  EXPECT_EQ(files.List("DAT").Value(), std::vector<std::string>{});
}

TEST_F(FilesTest, AReaderGivesTheContentPieceByPiece) {
  Bytes text(10000);
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<std::uint8_t>(i * 7);
  Put("PW_INTRO.TXT", text);
  Put("EMPTY.TXT", {});
  Files files(disk, console, keyboard);
  const auto readAll = [&](const std::string& name) {
    Result<FileReader> reader = files.OpenReader(name);
    Bytes content;
    Bytes piece(4096);
    for (std::size_t got = piece.size(); reader && got == piece.size();) {
      got = reader.Value().Read(piece).Value();
      content.insert(content.end(), piece.begin(), piece.begin() + static_cast<long>(got));
    }
    return content;
  };
  EXPECT_EQ(readAll("pw_intro.txt"), text);
  EXPECT_EQ(readAll("EMPTY.TXT"), Bytes{});
}

TEST_F(FilesTest, FailedStepEndsProgramWithItsErrorNumber) {
  Put("SHORT.TPW", Bytes(100));
  Put("LONG.TPW", Bytes(200, 7));
  fsys::create_directory("FOLDER.TPW");
  Files files(disk, console, keyboard);
  Bytes record(144);
  struct Case {
    const char* name;
    std::function<void()> step;
    int status;
  };
  const std::vector<Case> cases = {
      {"missing file", [&] { (void)files.ReadRecord("NONE.TPW", record); }, 2},
      {"short file", [&] { (void)files.ReadRecord("SHORT.TPW", record); }, 100},
      {"missing text", [&] { (void)files.OpenReader("PW_INSTR.TXT"); }, 2},
      {"delete missing", [&] { (void)files.Delete("NONE.TPW"); }, 2},
      {"path outside", [&] { (void)files.ReadRecord("../LONG.TPW", record); }, 5},
      {"write outside", [&] { (void)files.WriteRecord("/tmp/X.TPW", record); }, 5},
      {"missing folder", [&] { (void)files.WriteRecord("NODIR/X.TPW", record); }, 5},
      {"directory", [&] { (void)files.ReadRecord("FOLDER.TPW", record); }, 5},
      {"long file is fine", [&] { (void)files.ReadRecord("LONG.TPW", record); }, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusOf(c.step), c.status) << c.name;
  EXPECT_EQ(record, Bytes(144, 7));  // the first 144 bytes of the longer file
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FOLDER.TPW", "LONG.TPW", "SHORT.TPW"}));
}

TEST_F(FilesTest, FailReportsOnConsoleAndStandardError) {
  Files files(disk, console, keyboard);
  console.GoTo(1, 3);
  Bytes record(3119);
  ::testing::internal::CaptureStderr();
  const int status = StatusOf([&] { (void)files.ReadRecord("MISSING.TPW", record); });
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, 2);
  const std::string report = "I/O error 2: open, on MISSING.TPW: no such file or folder";
  const std::string where = "in " + dir.string();
  EXPECT_EQ(err, report + "\n" + where + "\n");
  EXPECT_EQ(console.Text().substr(2 * 81, report.size()), report);
  EXPECT_EQ(console.Text().substr(3 * 81, where.size()), where);
  EXPECT_EQ(console.CursorRow(), 5);
}

// Once start-up is over a failed step is shown on the bottom two lines until Enter, and
// returns: the program goes on with the file as it was.
TEST_F(FilesTest, AfterStartUpAFailedStepIsShownUntilEnterAndReturns) {
  Put("DEFAULT.TPW", {1, 2, 3});
  FaultyFileSystem faulty(disk);
  Files files(faulty, console, keyboard);
  files.EndStartUp();
  console.SetTextColour(Colour::Yellow);
  console.SetBackground(Colour::Blue);
  ASSERT_TRUE(host.Type("x{code 0}{enter}{enter}{enter}"));

  faulty.FailStep(1, IoWriteFailed, FileStep::Write);
  ::testing::internal::CaptureStderr();
  const int status = StatusOf([&] { EXPECT_FALSE(files.WriteRecord("DEFAULT.TPW", Bytes{9})); });
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, -1);
  const std::string report = "I/O error 101: write, on DEFAULT.TPW: write failed";
  const std::string where = "in " + dir.string();
  EXPECT_EQ(err, report + "\n" + where + "\n");
  // The report stays on the screen until the caller draws its own again
  const std::string shown = console.Text();
  EXPECT_EQ(shown.substr(23 * 81, 2 + report.size()), "  " + report) << shown;
  const std::string second = "  " + where + ".  Press Enter to go on.";
  EXPECT_EQ(shown.substr(24 * 81, second.size()), second) << shown;
  EXPECT_EQ(console.CellAt(1, 24).background, 4);
  // 'x', the extended key and its second code (Enter's number) are passed over; the next Enter
  // ends the wait and the last one is left for the program
  EXPECT_EQ(host.ReadKey(), KeyEnter);
  EXPECT_FALSE(host.KeysLeft());
  EXPECT_EQ(console.TextColour(), Colour::Yellow);
  EXPECT_EQ(console.Background(), Colour::Blue);
  EXPECT_EQ(Get("DEFAULT.TPW"), (Bytes{1, 2, 3}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"DEFAULT.TPW"});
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
    Files files(faulty, console, keyboard);

    EXPECT_EQ(StatusOf([&] { (void)files.WriteRecord("DEFAULT.TPW", Bytes(3119, 0xAA)); }),
              c.error);
    EXPECT_TRUE(faulty.FaultHappened());
    EXPECT_EQ(Get("DEFAULT.TPW"), (Bytes{1, 2, 3}));
    EXPECT_EQ(Entries(), std::vector<std::string>{"DEFAULT.TPW"});
  }
}

TEST_F(FilesTest, FaultyFileSystemCountsStepsAndFailsOnlyTheChosenOne) {
  FaultyFileSystem faulty(disk);
  Files files(faulty, console, keyboard);
  Bytes record(4);

  // A replace is create, write, close and rename; a read is open, read and close
  EXPECT_TRUE(files.WriteRecord("A.TPW", record));
  EXPECT_TRUE(files.ReadRecord("A.TPW", record));
  EXPECT_EQ(faulty.StepsSeen(), 7);
  EXPECT_EQ(faulty.StepsSeen(FileStep::Close), 2);
  EXPECT_EQ(faulty.StepsSeen(FileStep::Rename), 1);
  EXPECT_FALSE(faulty.FaultHappened());

  // The second read from now fails, counted among reads only; the one after works again
  faulty.FailStep(faulty.StepsSeen(FileStep::Read) + 2, 100, FileStep::Read);
  EXPECT_TRUE(files.ReadRecord("A.TPW", record));
  EXPECT_EQ(StatusOf([&] { (void)files.ReadRecord("A.TPW", record); }), 100);
  EXPECT_TRUE(files.ReadRecord("A.TPW", record));

  // Counting every step: the 2nd step from now is the list's
  faulty.FailStep(faulty.StepsSeen() + 2, 152);
  EXPECT_TRUE(files.Delete("A.TPW"));
  EXPECT_EQ(StatusOf([&] { (void)files.List("TPW"); }), 152);
}

// Runs the step in a child process and gives the status it ends the program with (-1 when it
// returns), or -2 when it is still waiting after five seconds; the child is killed then.
int StatusWithinSeconds(const std::function<void()>& step) {
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stderr);  // the report is checked elsewhere
    int status = 255;
    try {
      step();
    } catch (const ProgramExit& exit) {
      status = exit.status;
    }
    _exit(status);
  }
  for (int waited = 0; waited < 500; ++waited) {
    int raw = 0;
    if (waitpid(child, &raw, WNOHANG) == child) {
      const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -3;
      return status == 255 ? -1 : status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -2;
}

TEST_F(FilesTest, OddEntriesWhereFilesAreExpectedAreRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo("PIPE.TPW", 0666), 0);
  ASSERT_EQ(mkfifo("PW_INTRO.TXT", 0666), 0);
  fsys::create_symlink("/dev/zero", "ZERO.DAT");
  fsys::create_directory("FOLDER.TPW");
  Put("LISTED.TPW", Bytes(3119));
  Files files(disk, console, keyboard);
  Bytes record(3119);
  const std::vector<std::string> listed = files.List("TPW").Value();
  fsys::remove("LISTED.TPW");
  ASSERT_EQ(mkfifo("LISTED.TPW", 0666), 0);

  struct Case {
    const char* name;
    std::function<void()> step;
  };
  const std::vector<Case> cases = {
      {"read a FIFO", [&] { (void)files.ReadRecord("PIPE.TPW", record); }},
      {"read a text that is a FIFO", [&] { (void)files.OpenReader("PW_INTRO.TXT"); }},
      {"read a listed file that became a FIFO",
       [&] { (void)files.ReadRecord("LISTED.TPW", record); }},
      {"read a device", [&] { (void)files.ReadRecord("ZERO.DAT", record); }},
      {"replace a FIFO", [&] { (void)files.WriteRecord("PIPE.TPW", record); }},
      {"replace a folder", [&] { (void)files.WriteRecord("FOLDER.TPW", record); }},
      {"replace a device", [&] { (void)files.WriteRecord("ZERO.DAT", record); }},
      {"create over a FIFO",
       [&] {
         if (const Result<int> handle = disk.Create("PIPE.TPW"); !handle)
           throw ProgramExit{handle.Error().IoCode};
       }},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusWithinSeconds(c.step), 5) << c.name;
  EXPECT_EQ(listed, (std::vector<std::string>{"LISTED.TPW"}));
  EXPECT_TRUE(fsys::is_fifo("PIPE.TPW"));
  EXPECT_TRUE(fsys::is_directory("FOLDER.TPW"));
  EXPECT_TRUE(fsys::is_symlink("ZERO.DAT"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FOLDER.TPW", "LISTED.TPW", "PIPE.TPW",
                                                 "PW_INTRO.TXT", "ZERO.DAT"}));
}

// Passes every step on and keeps the names that files were created under.
class CreateRecorder final : public FileSystem {
 public:
  explicit CreateRecorder(FileSystem& inner) : inner_(inner) {}
  std::vector<std::string> created;

  Result<int> Open(const std::string& name) override { return inner_.Open(name); }
  Result<int> Create(const std::string& name) override {
    created.push_back(name);
    return inner_.Create(name);
  }
  Result<std::size_t> Read(int handle, std::span<std::uint8_t> out) override {
    return inner_.Read(handle, out);
  }
  Status Write(int handle, std::span<const std::uint8_t> data) override {
    return inner_.Write(handle, data);
  }
  Status Close(int handle) override { return inner_.Close(handle); }
  Status Delete(const std::string& name) override { return inner_.Delete(name); }
  Status Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  Result<std::vector<std::string>> List(const std::string& extension) override {
    return inner_.List(extension);
  }
  Result<std::vector<std::string>> Entries() override { return inner_.Entries(); }

 private:
  FileSystem& inner_;
};

// A second copy of the program writing the same record, or one killed in the middle of a
// write, must not meet the temporary file of this one.
TEST_F(FilesTest, TemporaryFilesAreNewForEveryWriteAndNeverReuseAnEntry) {
  Put("DEFAULT.TPW.tmp", {7});
  CreateRecorder recorder(disk);
  Files files(recorder, console, keyboard);
  EXPECT_TRUE(files.WriteRecord("DEFAULT.TPW", Bytes{1}));
  EXPECT_TRUE(files.WriteRecord("DEFAULT.TPW", Bytes{2}));

  ASSERT_EQ(recorder.created.size(), 2u);
  EXPECT_NE(recorder.created[0], recorder.created[1]);
  for (const std::string& name : recorder.created) {
    EXPECT_NE(name.find(std::to_string(getpid())), std::string::npos) << name;
    EXPECT_EQ(name.find(".TPW"), 7u) << name;
    EXPECT_NE(name.substr(name.size() - 4), ".TPW") << name;
  }
  EXPECT_EQ(Get("DEFAULT.TPW"), Bytes{2});
  EXPECT_EQ(Entries(), (std::vector<std::string>{"DEFAULT.TPW", "DEFAULT.TPW.tmp"}));

  // Creating is exclusive: a name in use, in any case, is refused and keeps its content
  EXPECT_EQ(disk.Create("default.tpw.TMP").Error().IoCode, 5);
  EXPECT_EQ(Get("DEFAULT.TPW.tmp"), Bytes{7});
}

// A save replaces the content and nothing else: who may read the file, and a link that the
// set is, stay as they were; the link's target is replaced in its own folder.
TEST_F(FilesTest, ASaveKeepsTheModeAndALinkStaysALink) {
  Files files(disk, console, keyboard);
  for (const fsys::perms mode : {fsys::perms(0600), fsys::perms(0640), fsys::perms(0666)}) {
    Put("DEFAULT.TPW", {1});
    fsys::permissions("DEFAULT.TPW", mode);
    EXPECT_TRUE(files.WriteRecord("DEFAULT.TPW", Bytes{2}));
    EXPECT_EQ(fsys::status("DEFAULT.TPW").permissions(), mode);
    EXPECT_EQ(Get("DEFAULT.TPW"), Bytes{2});
  }

  const testsupport::TempFolder shared{"plotwell-shared"};
  std::ofstream(shared / "CLASS.TPW") << "old";
  fsys::permissions(shared / "CLASS.TPW", fsys::perms(0640));
  fsys::create_symlink(shared / "CLASS.TPW", "CLASS.TPW");
  fsys::create_symlink(fsys::relative(shared.Path(), dir) / "NEW.TPW",
                       "NEW.TPW");                 // leads nowhere yet
  fsys::create_symlink("CLASS.TPW", "CHAIN.TPW");  // a link to a link

  EXPECT_TRUE(files.WriteRecord("class.tpw", Bytes{3}));
  EXPECT_TRUE(files.WriteRecord("NEW.TPW", Bytes{4}));
  EXPECT_TRUE(files.WriteRecord("CHAIN.TPW", Bytes{5}));
  for (const char* name : {"CLASS.TPW", "NEW.TPW", "CHAIN.TPW"})
    EXPECT_TRUE(fsys::is_symlink(name)) << name;
  EXPECT_EQ(Get((shared / "CLASS.TPW").string()), Bytes{5});
  EXPECT_EQ(Get((shared / "NEW.TPW").string()), Bytes{4});
  EXPECT_EQ(fsys::status(shared / "CLASS.TPW").permissions(), fsys::perms(0640));
  std::vector<std::string> left;
  for (const auto& entry : fsys::directory_iterator(shared.Path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"CLASS.TPW", "NEW.TPW"}));
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"CHAIN.TPW", "CLASS.TPW", "DEFAULT.TPW", "NEW.TPW"}));
}

// Another copy of the program removes and writes the set again and again while this one saves
// it: whichever way the two meet, the save succeeds.
TEST_F(FilesTest, ATargetThatVanishesWhileASaveChecksItIsNoError) {
  Put("DEFAULT.TPW", {1});
  Files files(disk, console, keyboard);
  std::atomic<bool> stop = false;
  std::thread other([&] {
    while (!stop) {
      unlink("DEFAULT.TPW");
      Put("DEFAULT.TPW", {9});
    }
  });
  int failed = 0;
  for (int round = 0; round < 400; ++round) {
    failed += StatusOf([&] { (void)files.WriteRecord("DEFAULT.TPW", Bytes{2}); }) != -1;
  }
  stop = true;
  other.join();
  EXPECT_EQ(failed, 0);
}

// Only the temporary files of processes that have ended go; a live one's, and every other
// name, stay.
TEST_F(FilesTest, StaleTemporaryFilesOfEndedProcessesAreRemoved) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string dead = std::to_string(ended);
  const std::string live = std::to_string(getpid());
  const std::vector<std::string> stale = {"DEFAULT.TPW." + dead + "-0badf00d.tmp",
                                          "PWCAL.DAT." + dead + "-12345678.tmp"};
  const std::vector<std::string> kept = {"DEFAULT.TPW", "DEFAULT.TPW." + live + "-89abcdef.tmp",
                                         "NOTES." + dead + "-nothex00.tmp", "DEFAULT.TPW.tmp",
                                         "X." + dead + "-0badf00d.txt"};
  for (const std::string& name : stale) Put(name, {1});
  for (const std::string& name : kept) Put(name, {1});
  EXPECT_EQ(TemporaryNameOwner(TemporaryName("DEFAULT.TPW")), getpid());

  Files files(disk, console, keyboard);
  EXPECT_EQ(files.RemoveStaleTemporaryFiles(), 2);
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
}

}  // namespace
}  // namespace platform
