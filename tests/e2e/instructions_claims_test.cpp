// The help texts against the program: each claim quotes what the operating instructions
// (PW_INSTR.TXT) or the introduction (PW_INTRO.TXT) say, which must stand in the file (blanks
// and line ends aside), and runs the keys that show it with the replay tool, checking what the
// program did. A claim about the window's own keys, which the replay tool has not, names the
// window test that holds it instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/replay_support.h"
#include "screens/text_pages.h"

namespace {

namespace fs = std::filesystem;
using e2e::ReplayDir;

// Holds the two help files to what the program does. Claims() pairs each quote with an optional
// preparation, a string of keys and a check; the first test looks the quote up in its file,
// prepares a fresh ReplayDir, runs the keys there and hands the folder and the exit status to the
// check. Checks read the dumps that the keys wrote, or compare saved files byte by byte. Quotes in
// WindowClaims have no keys: for these the last test looks up the quote and the existence of the
// named test. The remaining test checks the layout of both files.
constexpr const char* Unprivileged = "setpriv --reuid=65534 --regid=65534 --clear-groups";

// The text with every run of blanks and line ends made one blank.
std::string Flattened(const std::string& text) {
  // A blank is kept if the text so far is neither empty nor ends in one, so leading blanks vanish
  // and a run at the end leaves one: "a \r\n  b " becomes "a b ". Tabs are not counted as blanks
  // and stay as they are.
  std::string flat;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\r' || c == '\n';
    if (blank && (flat.empty() || flat.back() == ' ')) continue;
    flat.push_back(blank ? ' ' : c);
  }
  return flat;
}

// Reads the file whole, in binary, and leaves the line ends to Flattened. A file that cannot be
// opened gives an empty text, in which no quote is found, so the claim fails instead of passing
// unnoticed.
std::string DataFile(const std::string& name) {
  std::ifstream in(fs::path(PLOTWELL_DATA_DIR) / name, std::ios::binary);
  return Flattened({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// The match is literal and minds the case; an empty `part` would be found in every text.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A folder in which the program has started once, so that STANDARD.TPW and DEFAULT.TPW exist;
// `edited` leaves DEFAULT.TPW saved with c3 of F's polynomial set to 4, so that it differs
// from STANDARD.TPW.
void Start(ReplayDir& dir, bool edited = false) {
  // ASSERT_EQ leaves Start alone, not its caller: after a failed start the claim's preparation and
  // keys still run, and their failures follow this one. Plain "q" ends without saving, so the
  // unedited start leaves DEFAULT.TPW equal to STANDARD.TPW, the baseline that the byte
  // comparisons below rest on.
  ASSERT_EQ(dir.Run(edited ? "F{right}{right}4{esc}Jq" : "q"), 0) << dir.LastErrors();
}

// What a claim's run left: the folder (with the {text} dumps the keys wrote) and the status.
using Check = std::function<void(const ReplayDir& dir, int status)>;

// One row of the table. A row stands alone: it gets its own folder, so the order of the rows does
// not matter and a file saved by one is not seen by the next.
struct Claim {
  const char* file;   // PW_INSTR.TXT or PW_INTRO.TXT
  const char* quote;  // as the file says it
  // Runs in the new folder before the keys; null where the folder needs no change.
  std::function<void(ReplayDir&)> prepare;
  // Characters stand for themselves and names in braces for special keys or dumps. The file names
  // given to {text} and {readout} must be those the check reads.
  const char* keys;
  // Keys that quit the program should leave status 0. Where they run out with the program still
  // open the status is another one (the key help tests expect 125), so such checks leave it
  // unnamed.
  Check check;
  // Empty for a plain run. The claim about a folder that may not be written needs a wrapper, since
  // root, as whom setpriv can change the user, is not held back by permission bits.
  const char* wrapper = "";  // what the replay tool runs under
};

// Looks for a part of the dump, so a number may be given by its first digits: "x = -1.699055" also
// fits a longer value. Where the value must end there, the part ends in a blank, as in "x = -2 ".
// A failure prints the whole dump.
void ExpectDump(const ReplayDir& dir, const char* dump, const char* part) {
  EXPECT_TRUE(Contains(dir.ReadText(dump), part)) << dump << " lacks \"" << part << "\":\n"
                                                  << dir.ReadText(dump);
}

// For keys that write m.txt where the menu should be and then press q. Status 0 adds that the q
// was taken as the menu's Quit and not by another screen.
const Check BackAtTheMenu = [](const ReplayDir& dir, int status) {
  EXPECT_EQ(status, 0);
  ExpectDump(dir, "m.txt", "MAIN MENU");
};

const std::vector<Claim>& Claims() {
  // Built at the first call, which comes from a running test, when BackAtTheMenu, copied into
  // several rows, has long been initialised.
  static const std::vector<Claim> claims = {
      {"PW_INSTR.TXT", "Typing a letter from A to Q, small or capital, runs that command at once",
       nullptr, "b{text p.txt}",
       [](const ReplayDir& dir, int) { ExpectDump(dir, "p.txt", "OPERATING INSTRUCTIONS"); }},
      // The highlight starts on Edit F(x), the sixth item of the first column: eight times Up
      // stops on Introduction.
      {"PW_INSTR.TXT",
       "The highlight starts on \"Edit F(x)\". Move it with the arrow keys; it does not wrap "
       "around at the edges. Enter or Escape runs the highlighted command.",
       nullptr, "{up}{up}{up}{up}{up}{up}{up}{up}{esc}{text p.txt}",
       [](const ReplayDir& dir, int) { ExpectDump(dir, "p.txt", "AN INTRODUCTION"); }},
      {"PW_INSTR.TXT",
       "Stored values are in the set at once and there is no undo; J in the main menu saves "
       "them to the file.",
       [](ReplayDir& dir) { Start(dir); }, "F{right}{right}4{esc}Jq",
       [](const ReplayDir& dir, int status) {
         EXPECT_EQ(status, 0);
         // Start left the two files equal, so a difference can come only from the edit saved by J.
         EXPECT_NE(dir.ReadBytes("DEFAULT.TPW"), dir.ReadBytes("STANDARD.TPW"));
       }},
      {"PW_INSTR.TXT",
       "Enter with nothing typed, or Escape, returns to the menu. When you leave, each minimum "
       "is made smaller than its maximum and the set is saved to the current file.",
       [](ReplayDir& dir) { Start(dir); }, "K-3{enter}{esc}{text m.txt}q",
       [](const ReplayDir& dir, int status) {
         BackAtTheMenu(dir, status);
         // No J is pressed and q does not save, so the changed file shows that leaving the
         // parameter editor saved the -3.
         EXPECT_NE(dir.ReadBytes("DEFAULT.TPW"), dir.ReadBytes("STANDARD.TPW"));
       }},
      {"PW_INSTR.TXT", "Any key stops the drawing; Enter returns to the menu.", nullptr,
       "L{busy}x{enter}{text m.txt}q", BackAtTheMenu},
      // The trace, on the standard set (the first arrow puts the cursor on the middle sample): F(x)
      // = x and G(x) = (x + 2)(3x + 4)(5x) = 15x^3 + 50x^2
      // + 40x, x from -9.999 to 9.999 in 25 steps. G' = 45x^2 + 100x + 40 is 0 at
      // (-100 +- sqrt(2800)) / 90, G's minimum at + and its maximum at -; F meets G where
      // 15x^2 + 50x + 39 = 0, first at (-50 - sqrt(160)) / 30 = -2.088303688.
      {"PW_INSTR.TXT",
       "An arrow, Home or End puts a cursor on the first curve drawn, and a band under the frame "
       "says, in the curve's colour, where the cursor is and what the last key found; its second "
       "line names the keys.",
       nullptr, "L{right}{readout r.txt}",
       [](const ReplayDir& dir, int) {
         // One step is 19.998 / 25 = 0.79992. The 26 samples count from 0, and the middle one,
         // number 13, lies at -9.999 + 13 * 0.79992 = 0.39996.
         ExpectDump(dir, "r.txt", "F  x = 0.39996");
         ExpectDump(dir, "r.txt", "Z zero M min X max");
       }},
      {"PW_INSTR.TXT", "Left, Right move the cursor one step of x", nullptr,
       "L{right}{right}{left}{left}{left}{readout r.txt}",
       [](const ReplayDir& dir, int) { ExpectDump(dir, "r.txt", "x = -1.19988"); }},
      {"PW_INSTR.TXT", "Home, End the first or the last step of x", nullptr,
       "L{home}{readout h.txt}{end}{readout e.txt}",
       [](const ReplayDir& dir, int) {
         // The first and last samples are the bounds of the range themselves, so no rounding of
         // the step shows in either.
         ExpectDump(dir, "h.txt", "x = -9.999");
         ExpectDump(dir, "e.txt", "x = 9.999");
       }},
      {"PW_INSTR.TXT", "Up, Down the next or the previous curve drawn, at the same x", nullptr,
       "O{home}{up}{readout u.txt}{down}{readout d.txt}",
       [](const ReplayDir& dir, int) {
         // O draws F and G. Up goes from F to G and Down back again, while x stays at the left end
         // where Home put it.
         ExpectDump(dir, "u.txt", "G  x = -9.999");
         ExpectDump(dir, "d.txt", "F  x = -9.999");
       }},
      {"PW_INSTR.TXT",
       "Z the next zero to the right of the cursor M, X the next minimum, maximum to the right",
       nullptr, "M{home}z{readout z.txt}x{readout x.txt}m{readout m.txt}",
       [](const ReplayDir& dir, int) {
         // Each search starts where the one before left the cursor. From -9.999 the first zero of
         // G is -2 (the others are -4/3 and 0); from there the maximum is (-100 - 52.915) / 90 =
         // -1.69906, and after it the minimum is (-100 + 52.915) / 90 = -0.52317.
         ExpectDump(dir, "z.txt", "G  zero  x = -2 ");
         ExpectDump(dir, "x.txt", "G  maximum  x = -1.699055");
         ExpectDump(dir, "m.txt", "G  minimum  x = -0.5231663");
       }},
      {"PW_INSTR.TXT", "I where the curve meets the next curve drawn", nullptr,
       "O{home}i{readout i.txt}",
       [](const ReplayDir& dir, int) { ExpectDump(dir, "i.txt", "meets G  x = -2.0883036"); }},
      {"PW_INSTR.TXT", "S the slope at the cursor", nullptr, "L{right}s{readout s.txt}",
       [](const ReplayDir& dir, int) { ExpectDump(dir, "s.txt", "dF/dx = 1"); }},
      // The integral of x from -4 to 2 is (4 - 16) / 2 = -6.
      {"PW_INSTR.TXT",
       "A first a mark at the cursor; then the integral from the mark to the cursor, shaded in a "
       "rectangular plot G type an x and press Enter: the cursor goes there",
       nullptr, "L{right}g-4{enter}ag2{enter}a{readout a.txt}",
       [](const ReplayDir& dir, int) { ExpectDump(dir, "a.txt", "x = -4 to 2  = -6"); }},
      {"PW_INSTR.TXT",
       "T a table of values around the cursor: Up and Down move a row, PgUp and PgDn a page, "
       "Escape or Enter return to the plot",
       nullptr, "L{right}t{text t.txt}{down}{text d.txt}{esc}{readout r.txt}",
       [](const ReplayDir& dir, int) {
         ExpectDump(dir, "t.txt", "Table of values");
         // The two dumps must differ because Down moved a row in the table.
         EXPECT_NE(dir.ReadText("t.txt"), dir.ReadText("d.txt"));
         // The cursor is still on the sample where the first arrow put it: moving in the table
         // does not carry over to the plot.
         ExpectDump(dir, "r.txt", "F  x = 0.39996");
       }},
      {"PW_INSTR.TXT",
       "+, - zoom in or out by 2 about the cursor; moving past an edge moves the window on by "
       "half of it R the ranges the plot started with",
       nullptr,
       "L{right}+{readout i.txt}-{readout o.txt}{end}{right}{readout m.txt}r{readout r.txt}",
       [](const ReplayDir& dir, int) {
         // Each read-out is taken right after its key, as the band tells what the last key found.
         // End then Right steps past the edge and moves the window on, so the starting range shown
         // after R proves that it was restored.
         ExpectDump(dir, "i.txt", "zoomed in");
         ExpectDump(dir, "o.txt", "zoomed out");
         ExpectDump(dir, "m.txt", "moved on");
         ExpectDump(dir, "r.txt", "x from -9.999 to 9.999");
       }},
      {"PW_INSTR.TXT", "Escape leave the trace: the plot as it was Enter back to the main menu",
       nullptr, "L{right}{esc}{readout r.txt}{right}{enter}{text m.txt}q",
       [](const ReplayDir& dir, int status) {
         BackAtTheMenu(dir, status);
         // The read-out is empty once Escape has left the trace. The next arrow starts it again,
         // so that Enter is also shown to go from a trace straight to the menu.
         EXPECT_EQ(dir.ReadText("r.txt"), "");
       }},
      {"PW_INSTR.TXT",
       "Letters work small or capital. Home then Z finds the first zero in the range.", nullptr,
       "L{home}Z{readout r.txt}",
       [](const ReplayDir& dir, int) { ExpectDump(dir, "r.txt", "F  zero  x = 0 "); }},
      {"PW_INSTR.TXT", "A search that finds nothing says so and moves nothing", nullptr,
       "L{right}m{readout r.txt}{right}{readout s.txt}",
       [](const ReplayDir& dir, int) {
         // F(x) = x rises throughout and has no minimum to find.
         ExpectDump(dir, "r.txt", "no minimum to the right of x = 0.39996");
         // One step on from 0.39996 is 1.19988; had the failed search moved the cursor, this arrow
         // would have ended elsewhere.
         ExpectDump(dir, "s.txt", "x = 1.19988");
       }},
      {"PW_INSTR.TXT",
       "Zoomed ranges are the plot parameters from then on (K shows them) and are saved to the "
       "current file when you leave the plot.",
       [](ReplayDir& dir) { Start(dir); }, "L{right}-{enter}K{text k.txt}{esc}{esc}",
       [](const ReplayDir& dir, int) {
         // Zooming keeps the cursor's place in the window and doubles its distance to each edge:
         // the left edge goes from 10.39896 to 20.79792 away, and 0.39996 - 20.79792 = -20.39796,
         // which K shows with three decimals.
         ExpectDump(dir, "k.txt", "-20.398");
         EXPECT_NE(dir.ReadBytes("DEFAULT.TPW"), dir.ReadBytes("STANDARD.TPW"));
       }},
      {"PW_INTRO.TXT",
       "Before that, an arrow key puts a cursor on the curve: it reads the values and finds "
       "zeros, extremes, slopes and areas (see B).",
       nullptr, "L{left}{readout r.txt}",
       [](const ReplayDir& dir, int) { ExpectDump(dir, "r.txt", "F  x = 0.39996"); }},
      {"PW_INSTR.TXT",
       "STANDARD is refused, as the program writes STANDARD.TPW anew at every start.", nullptr,
       "I1standard{enter}{text n.txt}",
       [](const ReplayDir& dir, int) { ExpectDump(dir, "n.txt", "STANDARD cannot be chosen"); }},
      // BETA is made from the edited DEFAULT; then STANDARD (two to the right of BETA) is
      // copied to BETA again, and the question is answered.
      {"PW_INSTR.TXT",
       "When a file of the new name exists, you are asked first: Y replaces it, any other key "
       "keeps it.",
       [](ReplayDir& dir) { Start(dir, true); },
       "I1BETA{enter}{right}{right}1BETA{enter}{text q.txt}n{right}{right}1BETA{enter}y5q",
       [](const ReplayDir& dir, int status) {
         EXPECT_EQ(status, 0);
         ExpectDump(dir, "q.txt", "BETA.TPW exists already.  Replace it (Y/N)?");
         // The first answer, n, keeps BETA as the edited copy, and the second, y, replaces it.
         // Equality with STANDARD therefore rests on the y.
         EXPECT_EQ(dir.ReadBytes("BETA.TPW"), dir.ReadBytes("STANDARD.TPW"));
       }},
      {"PW_INSTR.TXT", "any other key keeps it.", [](ReplayDir& dir) { Start(dir, true); },
       "I1BETA{enter}{right}{right}1BETA{enter}n5q",
       [](const ReplayDir& dir, int status) {
         EXPECT_EQ(status, 0);
         // DEFAULT was edited beforehand, so it differs from STANDARD. Without that edit BETA
         // would equal both, and this line could not tell a kept file from a replaced one.
         EXPECT_EQ(dir.ReadBytes("BETA.TPW"), dir.ReadBytes("DEFAULT.TPW"));
       }},
      {"PW_INSTR.TXT", "6 Quit: end the program at once, without saving.",
       [](ReplayDir& dir) { Start(dir); }, "F{right}{right}4{esc}I6",
       [](const ReplayDir& dir, int status) {
         // The keys hold no q: status 0 comes from the 6 itself.
         EXPECT_EQ(status, 0);
         EXPECT_EQ(dir.ReadBytes("DEFAULT.TPW"), dir.ReadBytes("STANDARD.TPW"));
       }},
      {"PW_INSTR.TXT",
       "When it looks round, press Enter or Escape: the setting is kept in PWCAL.DAT", nullptr,
       "C{enter}{right}{right}{esc}q",
       [](const ReplayDir& dir, int status) {
         EXPECT_EQ(status, 0);
         // The run changes the PWCAL.DAT in its own folder, so the file in the data folder still
         // holds the setting from before.
         std::ifstream original(fs::path(PLOTWELL_DATA_DIR) / "PWCAL.DAT", std::ios::binary);
         const std::vector<std::uint8_t> before{std::istreambuf_iterator<char>(original),
                                                std::istreambuf_iterator<char>()};
         EXPECT_NE(dir.ReadBytes("PWCAL.DAT"), before);
       }},
      {"PW_INSTR.TXT",
       "A key stops the show after the figure being drawn; then press Enter to return, once "
       "more if that key was Enter, twice if it was another key.",
       nullptr, "P{busy}x{enter}{enter}{text m.txt}P{busy}{enter}{enter}{text m2.txt}q",
       [](const ReplayDir& dir, int status) {
         BackAtTheMenu(dir, status);
         // The second show is stopped with Enter, after which one more Enter must do; the first
         // was stopped with x and took two.
         ExpectDump(dir, "m2.txt", "MAIN MENU");
       }},
      {"PW_INSTR.TXT",
       "A file that cannot be read while the program starts ends it with a message that names "
       "the file, the reason and the folder.",
       [](ReplayDir& dir) { fs::remove(dir / "PWCAL.DAT"); }, "{text e.txt}q",
       [](const ReplayDir& dir, int status) {
         EXPECT_EQ(status, 2);
         ExpectDump(dir, "e.txt", "I/O error 2: open, on PWCAL.DAT: no such file or folder");
         // The folder's path differs from run to run, so it is taken from `dir`. Flattening lets
         // the words be found even where a screen row ends between them.
         EXPECT_TRUE(Contains(Flattened(dir.ReadText("e.txt")), "in " + dir.Path().string()))
             << dir.ReadText("e.txt");
       }},
      // The folder is the unprivileged user's to read but not to write, so J's save fails.
      {"PW_INSTR.TXT",
       "Later, a file that cannot be read or written (a full disk, a folder you may not write) "
       "is reported in the same words at the bottom of the screen until you press Enter; then "
       "you are back where you were and nothing is lost",
       [](ReplayDir& dir) {
         // The order counts: the first start has to write its files while the folder is still
         // writable to it, and runs without the wrapper.
         Start(dir);
         fs::permissions(dir.Path(),
                         fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
         // The dumps are written by the same unprivileged run, so they need a folder open to it.
         // The rights are set in a second step because create_directory is subject to the umask.
         fs::create_directory(dir / "out");
         fs::permissions(dir / "out", fs::perms::all);
       },
       "F{right}{right}4{esc}J{text out/r.txt}{enter}{text out/m.txt}q",
       [](const ReplayDir& dir, int status) {
         EXPECT_EQ(status, 0);
         ExpectDump(dir, "out/r.txt", "I/O error 5");
         ExpectDump(dir, "out/r.txt", "permission denied");
         ExpectDump(dir, "out/r.txt", "Press Enter to go on.");
         ExpectDump(dir, "out/m.txt", "MAIN MENU");
         // The failed save left the file as Start wrote it, although the set in memory had been
         // edited.
         EXPECT_EQ(dir.ReadBytes("DEFAULT.TPW"), dir.ReadBytes("STANDARD.TPW"));
       },
       Unprivileged},
      {"PW_INSTR.TXT",
       "F1 the keys of the screen, listed over it; any key closes the list and does nothing "
       "else",
       nullptr, "{f1}a{text m.txt}F{f1}{esc}{esc}{text m2.txt}q",
       [](const ReplayDir& dir, int status) {
         // In the menu the letter a would open the introduction; m.txt still showing the menu
         // means that it did no more than close the list. In the editor of F the first Escape
         // closes the list and the second leaves the editor.
         BackAtTheMenu(dir, status);
         ExpectDump(dir, "m2.txt", "MAIN MENU");
       }},
      {"PW_INTRO.TXT", "Q Quit: end the program. The set is not saved.",
       [](ReplayDir& dir) { Start(dir); }, "F{right}{right}4{esc}q",
       [](const ReplayDir& dir, int status) {
         EXPECT_EQ(status, 0);
         // Without J the edited coefficient is dropped at q and the file stays equal to the
         // standard set.
         EXPECT_EQ(dir.ReadBytes("DEFAULT.TPW"), dir.ReadBytes("STANDARD.TPW"));
       }},
      {"PW_INTRO.TXT",
       "Press a key to stop it, then Enter to return to the menu (once more after Enter, twice "
       "after any other key).",
       nullptr, "P{busy}{enter}{enter}{text m.txt}q", BackAtTheMenu},
      {"PW_INTRO.TXT",
       "While a curve is drawn, a line grows under the plot to show the progress; any key stops "
       "the drawing. Press Enter to return to the menu.",
       nullptr, "O{busy}x{enter}{text m.txt}q", BackAtTheMenu},
  };
  return claims;
}

// Claims about the window program's own keys and folder, each held by the window test named.
struct WindowClaim {
  const char* quote;
  const char* test;  // suite.name of a test in this program, or a test script of the sources
};

const WindowClaim WindowClaims[] = {
    {"On every screen F1 lists the keys that work there.",
     "WindowProgram.F1ShowsTheKeysOverThePageUntilAnyKey"},
    {"F11, Alt+Enter full screen, and back to the window",
     "WindowProgram.FullScreenShowsTheWholePictureWithoutAWindowManager"},
    {"F12, PrintScreen a picture of the screen in the next free PLOTnnnn.PNG (1280 x 960) and "
     "PLOTnnnn.SVG",
     "tests/setup/desktop_test.sh"},
    {"Shift+F12 the same and PLOTnnnn.PDF, on an A4 page, or on Letter where that is your "
     "locale's paper",
     "WindowProgram.ShiftF12WritesALetterPageWhereTheLocalePaperIsLetter"},
    {"Ctrl+F12 the pictures for printing on white paper (Ctrl+Shift+F12 with the PDF)",
     "tests/setup/desktop_test.sh"},
    {"Closing the window ends the program.", "WindowProgram.ClosingTheWindowEndsWithStatusZero"},
    {"When the set differs from its file, you are asked first: S saves it as J does, D discards "
     "the changes, C or Escape goes back to the program.",
     "WindowProgram.ClosingWithUnsavedChangesAsksFirst"},
    {"started from the desktop's menu, it uses a folder of your own, ~/.local/share/plotwell, "
     "which its first start makes and fills.",
     "WindowProgram.InstalledProgramStartsWithAnEmptyHomeFolder"},
};

bool TestExists(const std::string& fullName) {
  // A script is given by its path below the source folder. A suite.name is no such path and falls
  // through to the search of the registered tests.
  if (fs::exists(fs::path(PLOTWELL_SOURCE_DIR) / fullName)) return true;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  // The total counts take in tests that a filter leaves out of this run, so the answer does not
  // depend on which tests were selected.
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      if (std::string(suite.name()) + "." + suite.GetTestInfo(j)->name() == fullName) return true;
    }
  }
  return false;
}

TEST(HelpTexts, EveryClaimStandsInItsFileAndTheProgramDoesWhatItSays) {
  for (const Claim& claim : Claims()) {
    SCOPED_TRACE(std::string(claim.file) + ": " + claim.quote);
    // Not fatal, so the keys are run even when the wording has changed, and one run reports both
    // kinds of failure.
    EXPECT_TRUE(Contains(DataFile(claim.file), Flattened(claim.quote)));
    ReplayDir dir;
    if (claim.prepare) claim.prepare(dir);
    const int status = dir.Run(claim.keys, 60, claim.wrapper);
    claim.check(dir, status);
    // Takes back any rights that a preparation gave to other users; the owner keeps full access to
    // the folder.
    fs::permissions(dir.Path(), fs::perms::owner_all);
  }
}

// Each line fits the console after the page's margin of six, and the last page holds a line:
// a file of whole pages would end on a page that shows nothing but the prompt.
TEST(HelpTexts, LinesFitThePageAndNoPageIsEmpty) {
  for (const char* name : {"PW_INSTR.TXT", "PW_INTRO.TXT"}) {
    SCOPED_TRACE(name);
    std::ifstream in(fs::path(PLOTWELL_DATA_DIR) / name, std::ios::binary);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
      // With DOS line ends getline leaves the carriage return on the line, where it would count as
      // a 75th character of a full line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_LE(line.size(), 74u) << "line " << lines + 1 << ": " << line;
    }
    // A file that is missing or empty has 0 lines and fails here too.
    EXPECT_NE(lines % screens::TextPageLines, 0) << lines << " lines";
  }
}

TEST(HelpTexts, TheWindowsKeysAreHeldByTheWindowTests) {
  for (const WindowClaim& claim : WindowClaims) {
    SCOPED_TRACE(claim.quote);
    const std::string quote = Flattened(claim.quote);
    // A window claim does not say which file it quotes, so either will do.
    EXPECT_TRUE(Contains(DataFile("PW_INSTR.TXT"), quote) ||
                Contains(DataFile("PW_INTRO.TXT"), quote));
    // Shows that the named test is there, not that it passes: renaming a window test means
    // changing its name in WindowClaims as well.
    EXPECT_TRUE(TestExists(claim.test)) << claim.test;
  }
}

}  // namespace
