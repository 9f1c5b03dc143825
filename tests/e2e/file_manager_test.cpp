// The file manager through the whole program: "I" in the main menu opens it, "5" goes back to
// the menu (whose Save line names the current file), "q" in the menu quits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/replay_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using e2e::ReplayDir;

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<std::string> TrimmedRows(const ReplayDir& dir, const std::string& name) {
  std::vector<std::string> rows = dir.ReadRows(name);
  for (std::string& row : rows) row = TrimRight(row);
  return rows;
}

// A set that differs from the standard one in its PointCount.
Bytes WithPointCount(Bytes bytes, int count) {
  bytes[3116] = static_cast<std::uint8_t>(count);
  bytes[3117] = 0;
  return bytes;
}

// A directory after a first start (DEFAULT and STANDARD hold the standard set), with the given
// further files holding sets of their own.
struct FileDir {
  ReplayDir dir;
  Bytes standard;
  std::map<std::string, Bytes> written;

  explicit FileDir(const std::vector<std::string>& names = {}) {
    EXPECT_EQ(dir.Run("q"), 0) << dir.LastErrors();
    standard = dir.ReadBytes("STANDARD.TPW");
    int count = 30;
    for (const std::string& name : names) Write(name, WithPointCount(standard, count++));
  }
  void Write(const std::string& name, const Bytes& bytes) {
    dir.WriteBytes(name, bytes);
    written[name] = bytes;
  }
  // The names of the directory's files, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

constexpr int SaveLineRow = 8;

TEST(FileManagerRun, SixNamesFillOneLineAndASeventhStartsTheNext) {
  FileDir six({"A1.TPW", "A2.TPW", "A3.TPW", "A4.TPW"});
  ASSERT_EQ(six.dir.Run("I{text fm.txt}6"), 0) << six.dir.LastErrors();
  auto rows = TrimmedRows(six.dir, "fm.txt");
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "  First, select a file by using the arrow keys:");
  EXPECT_EQ(rows[2], "      A1          A2          A3          A4          DEFAULT     STANDARD");
  EXPECT_EQ(rows[3], "");
  EXPECT_EQ(rows[5], "  Next, select an option by entering its number:");
  EXPECT_EQ(rows[7],
            "     Create ..... 1     Delete ..... 2     Rename ..... 3     Load ....... 4");
  EXPECT_EQ(rows[8], "     Main menu .. 5     Quit ....... 6");

  // Seven: STANDARD alone on the second line. The highlight starts on DEFAULT (column 5); Down
  // from column 2 lands on STANDARD, and Right there stays on it.
  FileDir seven({"A1.TPW", "A2.TPW", "A3.TPW", "A4.TPW", "A5.TPW"});
  ASSERT_EQ(seven.dir.Run("I{text fm.txt}{left}{left}{left}{down}{right}5{text menu.txt}q"), 0);
  rows = TrimmedRows(seven.dir, "fm.txt");
  EXPECT_EQ(rows[2], "      A1          A2          A3          A4          A5          DEFAULT");
  EXPECT_EQ(rows[3], "      STANDARD");
  EXPECT_EQ(rows[6], "  Next, select an option by entering its number:");
  EXPECT_NE(seven.dir.ReadRows("menu.txt")[SaveLineRow - 1].find("Save (File: STANDARD.TPW) "),
            std::string::npos);
}

TEST(FileManagerRun, LeavingLoadsTheHighlightedFile) {
  // With 4, 5 and Enter the set in memory becomes that of B.TPW: saving it back ("J") leaves
  // B.TPW as it was, where the start-up set (DEFAULT) would have changed it.
  for (const char* leave : {"4", "5", "{enter}"}) {
    FileDir files({"B.TPW"});
    const Bytes b = files.written["B.TPW"];
    ASSERT_NE(b, files.standard);
    ASSERT_EQ(files.dir.Run(std::string("I{left}") + leave + "{text menu.txt}Jq"), 0) << leave;
    EXPECT_EQ(files.dir.ReadBytes("B.TPW"), b) << leave;
    EXPECT_NE(files.dir.ReadRows("menu.txt")[SaveLineRow - 1].find("Save (File: B.TPW) "),
              std::string::npos)
        << leave;
  }
}

TEST(FileManagerRun, CreateCopiesTheHighlightedFileUnderTheNewNameAndMakesItCurrent) {
  FileDir files({"B.TPW"});
  // Sorted: B, DEFAULT, STANDARD; Left from DEFAULT highlights B.
  ASSERT_EQ(files.dir.Run("I{left}1abc{enter}{text fm.txt}5{text menu.txt}Jq"), 0)
      << files.dir.LastErrors();
  EXPECT_EQ(files.dir.ReadBytes("ABC.TPW"), files.written["B.TPW"]);
  EXPECT_EQ(files.dir.ReadBytes("B.TPW"), files.written["B.TPW"]);
  EXPECT_EQ(TrimmedRows(files.dir, "fm.txt")[2],
            "      ABC         B           DEFAULT     STANDARD");
  EXPECT_NE(files.dir.ReadRows("menu.txt")[SaveLineRow - 1].find("Save (File: ABC.TPW) "),
            std::string::npos);
}

TEST(FileManagerRun, InvalidNewNamesShowTheErrorScreenAndAskAgain) {
  const char* const errorRows[] = {
      "     The name must be eight characters or less.",
      "     The first character must be a letter.",
      "     The remaining characters must be letters or numbers.",
      "     Try again.",
  };
  for (const char* option : {"1", "3"}) {
    for (const char* bad : {"1abc", "_abc", "", "ab c", "abcdefghi"}) {
      FileDir files;
      const std::string keys =
          std::string("I") + option + bad + "{enter}{text err.txt}ok{enter}{text fm.txt}6";
      ASSERT_EQ(files.dir.Run(keys), 0) << keys << files.dir.LastErrors();
      const auto rows = TrimmedRows(files.dir, "err.txt");
      EXPECT_EQ(rows[10], "     Enter new file name:") << keys;
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(12 + i)], errorRows[i]) << keys;
      EXPECT_NE(TrimmedRows(files.dir, "fm.txt")[2].find("OK "), std::string::npos) << keys;
      EXPECT_TRUE(files.dir.Exists("OK.TPW")) << keys;
    }
  }
}

TEST(FileManagerRun, RenameOfDefaultKeepsItAndRenameOfAnotherRemovesIt) {
  FileDir files;
  const Bytes changedDefault = WithPointCount(files.standard, 44);
  files.Write("DEFAULT.TPW", changedDefault);

  // DEFAULT to NEW: a copy, DEFAULT stays.
  ASSERT_EQ(files.dir.Run("I3new{enter}{text fm.txt}6"), 0) << files.dir.LastErrors();
  EXPECT_EQ(files.dir.ReadBytes("DEFAULT.TPW"), changedDefault);
  EXPECT_EQ(files.dir.ReadBytes("NEW.TPW"), changedDefault);
  EXPECT_EQ(TrimmedRows(files.dir, "fm.txt")[2], "      DEFAULT     NEW         STANDARD");

  // NEW to OLD: NEW goes, OLD holds its content and is current.
  const Bytes changedNew = WithPointCount(files.standard, 55);
  files.Write("NEW.TPW", changedNew);
  ASSERT_EQ(files.dir.Run("I{right}3old{enter}{text fm.txt}5{text menu.txt}q"), 0);
  EXPECT_FALSE(files.dir.Exists("NEW.TPW"));
  EXPECT_EQ(files.dir.ReadBytes("OLD.TPW"), changedNew);
  EXPECT_EQ(files.dir.ReadBytes("DEFAULT.TPW"), changedDefault);
  EXPECT_EQ(TrimmedRows(files.dir, "fm.txt")[2], "      DEFAULT     OLD         STANDARD");
  EXPECT_NE(files.dir.ReadRows("menu.txt")[SaveLineRow - 1].find("Save (File: OLD.TPW) "),
            std::string::npos);

  // OLD to its own name: nothing is written or deleted.
  ASSERT_EQ(files.dir.Run("I{right}3old{enter}6"), 0);
  EXPECT_EQ(files.dir.ReadBytes("OLD.TPW"), changedNew);
}

// STANDARD is written anew at every start, so neither Create nor Rename may give a set its name;
// the name screen says why and asks again.
TEST(FileManagerRun, CreateAndRenameRefuseStandard) {
  FileDir files({"MINE.TPW"});
  const std::string keys[] = {"I{right}1standard{enter}{text refused.txt}keep{enter}6",
                              "I{right}3STANDARD{enter}{text refused.txt}keep{enter}6"};
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    files.dir.WriteBytes("STANDARD.TPW", files.standard);
    std::filesystem::remove(files.dir / "KEEP.TPW");
    files.Write("MINE.TPW", files.written["MINE.TPW"]);
    ASSERT_EQ(files.dir.Run(key), 0) << files.dir.LastErrors();
    const std::vector<std::string> rows = TrimmedRows(files.dir, "refused.txt");
    ASSERT_GE(rows.size(), 18u);
    EXPECT_EQ(rows[10], "     Enter new file name:");
    EXPECT_EQ(rows[12], "     STANDARD cannot be chosen: STANDARD.TPW holds the standard set,");
    EXPECT_EQ(rows[13], "     which the program writes anew every time it starts, so a set");
    EXPECT_EQ(rows[14], "     saved under that name would be lost.");
    EXPECT_EQ(rows[15], "     Try again.");
    EXPECT_EQ(files.dir.ReadBytes("STANDARD.TPW"), files.standard);
    EXPECT_EQ(files.dir.ReadBytes("KEEP.TPW"), files.written["MINE.TPW"]);
  }
  // Create left MINE, Rename took it away
  EXPECT_FALSE(files.dir.Exists("MINE.TPW"));
}

// A new name that a file has already: Y replaces it, any other key leaves everything as it was.
TEST(FileManagerRun, CreateAndRenameAskBeforeReplacingAFile) {
  struct Case {
    const char* keys;  // the highlight starts on DEFAULT; A, B, DEFAULT, STANDARD are listed
    bool replaced;
    bool renamed;  // B is gone
  };
  const Case cases[] = {
      {"I{left}1a{enter}{text ask.txt}n6", false, false},
      {"I{left}1a{enter}{text ask.txt}{esc}6", false, false},
      {"I{left}1a{enter}{text ask.txt}{right}6", false, false},
      {"I{left}1a{enter}{text ask.txt}y6", true, false},
      {"I{left}3a{enter}{text ask.txt}N6", false, false},
      {"I{left}3a{enter}{text ask.txt}Y6", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FileDir files({"A.TPW"});
    const Bytes b = WithPointCount(files.standard, 66);
    files.Write("B.TPW", b);
    const Bytes a = files.written["A.TPW"];
    const Bytes menuBefore = files.dir.ReadBytes("DEFAULT.TPW");

    ASSERT_EQ(files.dir.Run(c.keys), 0) << files.dir.LastErrors();
    const std::vector<std::string> rows = TrimmedRows(files.dir, "ask.txt");
    ASSERT_GE(rows.size(), 15u);
    EXPECT_EQ(rows[12], "               a");
    EXPECT_EQ(rows[14], "     A.TPW exists already.  Replace it (Y/N)?");
    EXPECT_EQ(files.dir.ReadBytes("A.TPW"), c.replaced ? b : a);
    EXPECT_EQ(files.dir.Exists("B.TPW"), !c.renamed);
    if (!c.renamed) {
      EXPECT_EQ(files.dir.ReadBytes("B.TPW"), b);
    }
    EXPECT_EQ(files.dir.ReadBytes("DEFAULT.TPW"), menuBefore);
  }
}

TEST(FileManagerRun, DeleteRemovesAFileRecreatesStandardAndNeverTouchesDefault) {
  FileDir files({"B.TPW"});
  const Bytes changedDefault = WithPointCount(files.standard, 44);
  files.Write("DEFAULT.TPW", changedDefault);

  // Sorted: B, DEFAULT, STANDARD. Delete B, then STANDARD (highlight moved back to DEFAULT by
  // each delete), then DEFAULT, which does nothing.
  ASSERT_EQ(files.dir.Run("I{left}2{text one.txt}{right}2{text two.txt}2{text three.txt}5"
                          "{text menu.txt}Jq"),
            0)
      << files.dir.LastErrors();
  EXPECT_FALSE(files.dir.Exists("B.TPW"));
  EXPECT_EQ(files.dir.ReadBytes("STANDARD.TPW"), files.standard);
  EXPECT_EQ(files.dir.ReadBytes("DEFAULT.TPW"), changedDefault);  // loaded and saved back by J
  EXPECT_EQ(TrimmedRows(files.dir, "one.txt")[2], "      DEFAULT     STANDARD");
  EXPECT_EQ(TrimmedRows(files.dir, "two.txt")[2], "      DEFAULT     STANDARD");
  EXPECT_EQ(TrimmedRows(files.dir, "three.txt")[2], "      DEFAULT     STANDARD");
  EXPECT_NE(files.dir.ReadRows("menu.txt")[SaveLineRow - 1].find("Save (File: DEFAULT.TPW) "),
            std::string::npos);
}

TEST(FileManagerRun, QuitEndsTheProgramWithoutWritingAnything) {
  FileDir files({"B.TPW"});
  // Back-date every file so that a write shows in its time.
  std::map<std::string, std::filesystem::file_time_type> times;
  for (const std::string& name : files.Names()) {
    const auto path = files.dir / name;
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    times[name] = std::filesystem::last_write_time(path);
  }
  const auto before = files.Names();
  // Moving and then quitting: the menu is not shown again (no key is left for it).
  ASSERT_EQ(files.dir.Run("I{left}6"), 0) << files.dir.LastErrors();
  EXPECT_EQ(files.Names(), before);
  for (const auto& [name, time] : times) {
    if (name == "STANDARD.TPW") continue;  // rewritten by every start
    EXPECT_EQ(std::filesystem::last_write_time(files.dir / name), time) << name;
  }
  EXPECT_EQ(files.dir.ReadBytes("B.TPW"), files.written["B.TPW"]);
}

TEST(FileManagerRun, ShowsNinetySixNamesAndNoMore) {
  for (const int extra : {94, 98}) {
    FileDir files;
    char name[16];
    for (int i = 1; i <= extra; ++i) {
      std::snprintf(name, sizeof name, "F%03d.TPW", i);
      files.Write(name, files.standard);
    }
    // Down and Right as far as they go reach the 96th name; it is loaded and saved back.
    std::string keys = "I{text fm.txt}";
    for (int i = 0; i < 16; ++i) keys += "{down}";
    for (int i = 0; i < 6; ++i) keys += "{right}";
    keys += "5{text menu.txt}q";
    ASSERT_EQ(files.dir.Run(keys), 0) << extra << files.dir.LastErrors();
    const auto rows = TrimmedRows(files.dir, "fm.txt");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "  First, select a file by using the arrow keys:");
    EXPECT_EQ(rows[2].substr(0, 19), "      DEFAULT     F");
    // Either way DEFAULT, F001..F094, STANDARD: with 98, F095 and after are not listed.
    const std::string last = "STANDARD";
    EXPECT_EQ(rows[17].substr(rows[17].size() - last.size()), last) << extra;
    EXPECT_EQ(rows[20], "  Next, select an option by entering its number:");
    EXPECT_EQ(rows[23], "     Main menu .. 5     Quit ....... 6");
    for (const std::string& row : rows) EXPECT_EQ(row.find("F095"), std::string::npos);
    EXPECT_NE(files.dir.ReadRows("menu.txt")[SaveLineRow - 1].find("(File: " + last + ".TPW)"),
              std::string::npos)
        << extra;
  }
}

}  // namespace
