// The program where users keep it: folders with many sets, folders and files the user may not
// write, odd entries where files are expected, and copies of the program side by side. Runs
// about permissions are made as an unprivileged user, since root ignores permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/replay_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using e2e::ReplayDir;
namespace fs = std::filesystem;

constexpr const char* Unprivileged = "setpriv --reuid=65534 --regid=65534 --clear-groups";
// A run that waits on a FIFO would never end: it is killed instead (status 137).
constexpr const char* Bounded = "timeout -s KILL 20";
constexpr int SaveLineRow = 8;

// The directory after a first start, with DEFAULT.TPW holding a set of the user's own.
struct StartedDir {
  ReplayDir dir;
  Bytes standard;
  Bytes userDefault;

  StartedDir() {
    EXPECT_EQ(dir.Run("q"), 0) << dir.LastErrors();
    standard = dir.ReadBytes("STANDARD.TPW");
    userDefault = standard;
    userDefault[3116] = 40;  // PointCount
    dir.WriteBytes("DEFAULT.TPW", userDefault);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Gives the directory and everything in it to the unprivileged user.
  void GiveAway() const {
    const std::string command = "chown -R 65534:65534 '" + dir.Path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SharedFolder, ManySetsBeforeDefaultKeepDefaultAndStandardListed) {
  for (const int others : {96, 200}) {
    SCOPED_TRACE(std::to_string(others) + " other sets");
    StartedDir d;
    char name[16];
    for (int i = 0; i < others; ++i) {
      std::snprintf(name, sizeof name, "A%03d.TPW", i);
      d.dir.WriteBytes(name, d.standard);
    }
    ASSERT_EQ(d.dir.Run("{text menu.txt}JI{text fm.txt}5q"), 0) << d.dir.LastErrors();

    EXPECT_EQ(d.dir.ReadBytes("DEFAULT.TPW"), d.userDefault);
    EXPECT_FALSE(d.dir.Exists(".TPW"));
    EXPECT_TRUE(Contains(d.dir.ReadRows("menu.txt").at(SaveLineRow - 1), "(File: DEFAULT.TPW)"));
    // Sorted, the last grid line ends with the two, after the first 94 others.
    const std::vector<std::string> rows = d.dir.ReadRows("fm.txt");
    EXPECT_EQ(rows.at(17).substr(0, 54), "      A090        A091        A092        A093        ");
    EXPECT_EQ(rows.at(17).substr(54, 20), "DEFAULT     STANDARD");
    for (const std::string& row : rows) EXPECT_FALSE(Contains(row, "A094"));
    const std::string note = rows.at(19);
    EXPECT_EQ(note.substr(0, note.find_last_not_of(' ') + 1),
              "  " + std::to_string(others - 94) +
                  " more .TPW files in this folder are not listed; the list holds "
                  "96 names.");
    EXPECT_EQ(rows.at(20).substr(0, 10), "  Next, se");
  }
}

// A class share: the folder and its files belong to someone else and may only be read.
TEST(SharedFolder, ReadOnlyFolderStartsPlotsEditsAndShowsEveryPage) {
  StartedDir d;
  ReplayDir out(false);
  fs::permissions(out.Path(), fs::perms::all);
  const std::string menu = (out / "menu.txt").string();
  const std::string keys =
      "A{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}"
      "B{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}"
      "D{enter}{enter}F{down}{right}{right}2.5{enter}{esc}L{enter}M{enter}N{enter}O{enter}"
      "P{busy}{enter}{enter}I5{text " +
      menu + "}q";
  const std::vector<std::string> before = d.Names();

  EXPECT_EQ(d.dir.Run(keys, 60, Unprivileged), 0) << d.dir.LastErrors();
  EXPECT_EQ(d.dir.LastErrors(), "");
  EXPECT_TRUE(Contains(out.ReadText("menu.txt"), "MAIN MENU"));
  EXPECT_EQ(d.Names(), before);
  EXPECT_EQ(d.dir.ReadBytes("DEFAULT.TPW"), d.userDefault);
}

// Every step that writes, in a folder the user may only read: each failure is shown until
// Enter, the user is back where the step began with the set in memory as it was, nothing on disk
// changes, and Quit ends with status 0.
TEST(SharedFolder, FailedWritesAfterStartUpAreReportedAndTheWorkGoesOn) {
  StartedDir d;
  d.GiveAway();
  fs::permissions(d.dir.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  ReplayDir out(false);
  fs::permissions(out.Path(), fs::perms::all);
  const auto dump = [&](const char* name) { return "{text " + (out / name).string() + "}"; };
  const std::vector<std::string> before = d.Names();
  // K: XMin becomes -7 and leaving saves; K again shows what memory holds; J; C; then in the
  // file manager Create, Rename of DEFAULT and Delete of STANDARD, and 6 quits from there.
  const std::string keys = "K-7{enter}{enter}" + dump("k.txt") + "x{enter}K" + dump("k2.txt") +
                           "{esc}{enter}J" + dump("j.txt") + "{enter}C{enter}{enter}" +
                           dump("c.txt") + "{enter}I1new{enter}" + dump("create.txt") +
                           "{enter}3new{enter}" + dump("rename.txt") + "{enter}{right}2" +
                           dump("delete.txt") + "{enter}" + dump("fm.txt") + "6";

  ASSERT_EQ(d.dir.Run(keys, 60, Unprivileged), 0) << d.dir.LastErrors();
  const struct {
    const char* dump;
    const char* report;
  } reports[] = {
      {"k.txt", "  I/O error 5: create, on DEFAULT.TPW: permission denied"},
      {"j.txt", "  I/O error 5: create, on DEFAULT.TPW: permission denied"},
      {"c.txt", "  I/O error 5: create, on PWCAL.DAT: permission denied"},
      {"create.txt", "  I/O error 5: create, on NEW.TPW: permission denied"},
      {"rename.txt", "  I/O error 5: create, on NEW.TPW: permission denied"},
      {"delete.txt", "  I/O error 5: delete, on STANDARD.TPW: permission denied"},
  };
  // The folder's name ends the second line of the report: the report fits the screen.
  const std::string folder = d.dir.Path().string();
  for (const auto& r : reports) {
    const std::vector<std::string> rows = out.ReadRows(r.dump);
    ASSERT_EQ(rows.size(), 25u) << r.dump;
    EXPECT_EQ(rows[23].substr(0, rows[23].find_last_not_of(' ') + 1), r.report) << r.dump;
    EXPECT_TRUE(Contains(rows[24], "  in " + folder + ".  Press Enter to go on.")) << r.dump;
    EXPECT_TRUE(Contains(d.dir.LastErrors(), r.report + 2)) << d.dir.LastErrors();
  }
  EXPECT_TRUE(Contains(out.ReadRows("k2.txt").at(4), "-7")) << out.ReadText("k2.txt");
  EXPECT_TRUE(Contains(out.ReadText("fm.txt"), "First, select a file")) << out.ReadText("fm.txt");
  EXPECT_EQ(d.Names(), before);
  EXPECT_EQ(d.dir.ReadBytes("DEFAULT.TPW"), d.userDefault);
  EXPECT_EQ(d.dir.ReadBytes("STANDARD.TPW"), d.standard);
  fs::permissions(d.dir.Path(), fs::perms::all);
}

TEST(SharedFolder, SaveOverAWriteProtectedFileFailsAndKeepsIt) {
  StartedDir d;
  d.GiveAway();
  fs::permissions(d.dir / "DEFAULT.TPW",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::vector<std::string> before = d.Names();

  const int status = d.dir.Run("J{text t.txt}{enter}q", 60, Unprivileged);
  // Whether the program ends at the failed save or goes on is not this test's subject.
  EXPECT_TRUE(status == 5 || status == 0) << status;
  EXPECT_TRUE(Contains(d.dir.ReadText("t.txt"), "I/O error 5: rename, on DEFAULT.TPW"))
      << d.dir.ReadText("t.txt");
  EXPECT_EQ(d.dir.ReadBytes("DEFAULT.TPW"), d.userDefault);
  std::vector<std::string> after = d.Names();
  std::erase(after, "t.txt");
  EXPECT_EQ(after, before);
}

TEST(SharedFolder, OddEntriesWhereFilesAreExpectedAreRefusedWithoutWaiting) {
  struct Case {
    const char* name;
    const char* kind;  // fifo, folder, device
    const char* keys;
    const char* report;
  };
  const Case cases[] = {
      {"PWCAL.DAT", "fifo", "{text t.txt}q", "I/O error 5: open, on PWCAL.DAT"},
      {"PWCAL.DAT", "device", "{text t.txt}q", "I/O error 5: open, on PWCAL.DAT"},
      {"DEFAULT.TPW", "fifo", "{text t.txt}q", "I/O error 5: rename, on DEFAULT.TPW"},
      {"DEFAULT.TPW", "folder", "{text t.txt}q", "I/O error 5: rename, on DEFAULT.TPW"},
      {"STANDARD.TPW", "fifo", "{text t.txt}q", "I/O error 5: rename, on STANDARD.TPW"},
      {"PW_INTRO.TXT", "fifo", "A{text t.txt}{enter}q", "I/O error 5: open, on PW_INTRO.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " as a " + c.kind);
    ReplayDir dir;
    fs::remove(dir / c.name);
    const std::string path = (dir / c.name).string();
    const std::string kind = c.kind;
    if (kind == "fifo") {
      ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
    } else if (kind == "folder") {
      fs::create_directory(path);
    } else {
      fs::create_symlink("/dev/zero", path);
    }

    // A failure at start-up ends the program; whether a later one does is not this test's
    // subject.
    const bool atStartUp = c.keys[0] == '{';
    const int status = dir.Run(c.keys, 10, Bounded);
    EXPECT_TRUE(status == 5 || (status == 0 && !atStartUp)) << status;
    EXPECT_TRUE(Contains(dir.ReadText("t.txt"), c.report)) << dir.ReadText("t.txt");
  }
}

// Copies of the program in one folder, each saving DEFAULT.TPW over and over.
TEST(SharedFolder, SixCopiesSavingAtOnceAllSucceedAndLeaveAWholeFile) {
  StartedDir d;
  const std::vector<std::string> before = d.Names();
  d.dir.WriteFile(".keys", std::string(40, 'J') + "q");
  std::string command = "cd '" + d.dir.Path().string() + "' && for i in 1 2 3 4 5 6; do ('" +
                        PLOTWELL_REPLAY + "' --keys-file .keys --timeout 60 2>.err$i; " +
                        "echo $? >.status$i) & done; wait";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(d.dir.ReadText(".status" + n), "0\n") << d.dir.ReadText(".err" + n);
    fs::remove(d.dir / (".status" + n));
    fs::remove(d.dir / (".err" + n));
  }
  fs::remove(d.dir / ".keys");
  EXPECT_EQ(d.dir.ReadBytes("DEFAULT.TPW"), d.userDefault);
  EXPECT_EQ(d.Names(), before);
}

}  // namespace
