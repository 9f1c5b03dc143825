/*
 * Checks how the program picks its data folder, shows its name, fills it from the installed files
 * and finds those files. The choice and the shown name are worked out from arguments, so those
 * tests use invented paths. The filling tests work on real files inside a temporary folder,
 * writing a state, calling FillFolder and reading back the result. Several of them call it twice,
 * since a later start must repair what is missing without touching the user's own data.
 */
#include "app/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/temp_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The order of precedence is the option, then a current folder that holds the marker, then the
// per-user folder. Only the last sets perUser. In the third row the marker wins although /data is
// also offered.
TEST(ChooseFolder, DirOptionThenCurrentFolderThenTheUsersOwn) {
  struct Case {
    const char* dirOption;
    CurrentFolder currentFolder;
    const char* xdgDataHome;
    const char* expected;
    bool perUser;
  };
  // A relative data home is passed over in favour of .local/share under the home folder, the same
  // result as for an empty one.
  const Case cases[] = {
      {"sets", CurrentFolder::HoldsMarker, "/data", "/work/here/sets",
       false},  // --dir, relative to the current
      {"/class/share", CurrentFolder::WithoutMarker, "", "/class/share", false},  // --dir, absolute
      {"", CurrentFolder::HoldsMarker, "/data", "/work/here",
       false},  // the current folder holds PWCAL.DAT
      {"", CurrentFolder::WithoutMarker, "/data", "/data/plotwell", true},
      {"", CurrentFolder::WithoutMarker, "", "/home/ann/.local/share/plotwell", true},
      {"", CurrentFolder::WithoutMarker, "relative/data", "/home/ann/.local/share/plotwell",
       true},  // ignored
  };
  for (const Case& c : cases) {
    const FolderChoice choice =
        ChooseFolder(c.dirOption, c.currentFolder, "/work/here", c.xdgDataHome, "/home/ann");
    EXPECT_EQ(choice.folder, fs::path(c.expected)) << c.dirOption << " " << c.xdgDataHome;
    EXPECT_EQ(choice.perUser, c.perUser) << c.dirOption << " " << c.xdgDataHome;
  }
}

// The home folder must match as whole path components: /home/anna starts with the text /home/ann
// but is not inside it. Dot-dot parts are resolved first, a trailing slash is kept, and an empty
// home replaces nothing.
TEST(ShownFolderName, InsideTheHomeFolderWithATilde) {
  struct Case {
    const char* folder;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/home/ann/.local/share/plotwell", "/home/ann", "~/.local/share/plotwell"},
      {"/home/ann/sets/", "/home/ann/", "~/sets/"},
      {"/home/ann", "/home/ann", "~"},
      {"/home/anna/sets", "/home/ann", "/home/anna/sets"},
      {"/srv/class/../share", "/home/ann", "/srv/share"},
      {"/srv/class", "", "/srv/class"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownFolderName(c.folder, c.home), c.expected) << c.folder;
}

void Write(const fs::path& file, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next line runs. An existing file is overwritten from the start.
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
  // A file that cannot be opened reads as empty text, so a missing copy shows up as a failed
  // comparison with the expected contents.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first start makes the folder and its parents; a later one adds only what is missing and
// leaves the user's own files as they are.
TEST(FillFolder, MakesTheFolderAndCopiesOnlyWhatIsMissing) {
  testsupport::TempFolder temporary;
  const fs::path installed = temporary.Path() / "share";
  // The subfolder is there to show that FillFolder copies files and leaves folders out.
  fs::create_directories(installed / "folder");
  Write(installed / "PWCAL.DAT", "installed calibration");
  Write(installed / "PW_INTRO.TXT", "installed intro");
  // None of home, .local, share and plotwell exists yet, so the whole chain has to be made.
  const fs::path folder = temporary.Path() / "home" / ".local" / "share" / "plotwell";

  EXPECT_TRUE(FillFolder(folder, installed));
  EXPECT_EQ(Read(folder / "PWCAL.DAT"), "installed calibration");
  EXPECT_EQ(Read(folder / "PW_INTRO.TXT"), "installed intro");
  EXPECT_FALSE(fs::exists(folder / "folder"));

  // The 144 bytes are longer than the installed text, so this file cannot be taken for a copy that
  // was cut short.
  const std::string calibrated(144, 'c');  // a whole record, written by Calibrate
  Write(folder / "PWCAL.DAT", calibrated);
  fs::remove(folder / "PW_INTRO.TXT");
  EXPECT_TRUE(FillFolder(folder, installed));
  EXPECT_EQ(Read(folder / "PWCAL.DAT"), calibrated);
  EXPECT_EQ(Read(folder / "PW_INTRO.TXT"), "installed intro");
}

// A read-only installation gives files the user may replace; copies cut short by an interrupted
// start are made again, a calibrated PWCAL.DAT never; no temporary file is left.
TEST(FillFolder, CopiesWithTheUsersModeAndRepairsShortCopies) {
  // The installed files are made read-only below, so a copy that kept their mode would come out as
  // 0444 and the user could not write to it.
  testsupport::TempFolder temporary;
  const fs::path installed = temporary.Path() / "share";
  fs::create_directories(installed);
  const std::string calibration(144, 'i');
  Write(installed / "PWCAL.DAT", calibration);
  Write(installed / "PW_INTRO.TXT", "installed intro");
  Write(installed / "PW_INSTR.TXT", "installed instructions");
  for (const char* name : {"PWCAL.DAT", "PW_INTRO.TXT", "PW_INSTR.TXT"})
    fs::permissions(installed / name, fs::perms(0444));
  const fs::path folder = temporary.Path() / "plotwell";
  fs::create_directories(folder);
  // Six of the fifteen bytes are present. PW_INSTR.TXT is left out altogether, so one call has to
  // deal with both short and missing files.
  Write(folder / "PW_INTRO.TXT", "instal");                 // cut short
  Write(folder / "PWCAL.DAT", calibration.substr(0, 100));  // cut short

  // With this mask a new file of mode 0666 becomes 0640, the mode expected below. The mask belongs
  // to the whole process, so it is put back right after the call, before any check.
  const mode_t previous = umask(027);
  EXPECT_TRUE(FillFolder(folder, installed));
  umask(previous);
  for (const char* name : {"PWCAL.DAT", "PW_INTRO.TXT", "PW_INSTR.TXT"}) {
    EXPECT_EQ(Read(folder / name), Read(installed / name)) << name;
    EXPECT_EQ(fs::status(folder / name).permissions(), fs::perms(0640)) << name;
  }
  // Three entries means the three copies and nothing else, so a leftover temporary file would
  // raise the count.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 3u);

  const std::string calibrated(144, 'c');
  // At 152 bytes the file is longer than the installed 144. A test for unequal length, instead of
  // shorter length, would overwrite it.
  Write(folder / "PWCAL.DAT", calibrated + "and more");  // longer, still the user's
  EXPECT_TRUE(FillFolder(folder, installed));
  EXPECT_EQ(Read(folder / "PWCAL.DAT"), calibrated + "and more");
}

TEST(FillFolder, SaysWhatWentWrong) {
  testsupport::TempFolder temporary;
  Write(temporary.Path() / "file", "");
  // A regular file stands where a parent folder is needed, so the folder cannot be made whatever
  // rights the test runs with.
  const platform::Status unmade =
      FillFolder(temporary.Path() / "file" / "plotwell", temporary.Path());
  // The ASSERT stops the test here if the call succeeded, since the next line reads the error.
  ASSERT_FALSE(unmade);
  EXPECT_NE(unmade.Error().Reason.find("cannot make"), std::string::npos);
  // Here the target can be made but the source does not exist, which leads to the other message.
  const platform::Status unread =
      FillFolder(temporary.Path() / "plotwell", temporary.Path() / "missing");
  ASSERT_FALSE(unread);
  EXPECT_NE(unread.Error().Reason.find("cannot read"), std::string::npos);
}

TEST(InstalledDataFolder, BesideTheBinFolderOfTheRunningProgram) {
  // Linux gives the path of the running test program through this link. Taking the parent twice
  // drops the file name and its folder, so /x/bin/test leads to /x/share/plotwell.
  const fs::path program = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(InstalledDataFolder(), program.parent_path().parent_path() / "share" / "plotwell");
}

}  // namespace
}  // namespace app
