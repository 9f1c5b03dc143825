// The replay tool's own contract: its command line, its exit statuses, where its shots and
// text dumps go, and that a bad script runs nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "e2e/replay_support.h"
#include "hosts/png_writer_internal.h"
#include "platform/page.h"
#include "support/status_text.h"

namespace {

using e2e::ReplayDir;

// Runs the tool from `cwd` with shell-quoted `arguments`, under the `wrapper` command if one
// is given; standard error goes to `errors`.
int RunTool(const std::filesystem::path& cwd, const std::string& arguments, std::string& errors,
            const std::string& wrapper = "") {
  const auto errorFile = cwd / ".tool-stderr";
  const std::string command = "cd '" + cwd.string() + "' && " + wrapper + " '" + PLOTWELL_REPLAY +
                              "' " + arguments + " 2>'" + errorFile.string() + "'";
  const int raw = std::system(command.c_str());
  std::ifstream in(errorFile);
  errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::filesystem::remove(errorFile);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ReplayTool, WritesShotsAndTextsRelativeToWhereItStartedWhenRunInAnotherDir) {
  ReplayDir top(false);
  std::filesystem::create_directories(top / "run");
  std::filesystem::create_directories(top / "out");
  for (const char* name : {"PWCAL.DAT", "PW_INTRO.TXT", "PW_INSTR.TXT"})
    std::filesystem::copy_file(std::filesystem::path(PLOTWELL_DATA_DIR) / name, top / "run" / name);

  std::string errors;
  EXPECT_EQ(RunTool(top.Path(), "--dir run --keys '{down}{shot out/menu.png}{text out/menu.txt}'",
                    errors),
            125)
      << errors;

  EXPECT_TRUE(top.Exists("run/DEFAULT.TPW")) << "the program ran in --dir";
  auto page = std::make_unique<platform::Page>();
  ASSERT_EQ(testsupport::ReasonOf(hosts::ReadPng((top / "out/menu.png").string(), *page)), "");
  const auto rows = top.ReadRows("out/menu.txt");
  ASSERT_EQ(rows.size(), 25u);
  // The highlight moved down from "Edit F(x)" to "Edit G(x)", row 18: light grey bar.
  EXPECT_EQ(rows[17].substr(5, 8), "Edit G(x");
  EXPECT_EQ(page->At(6 * 8, 17 * 14), 7);
  EXPECT_EQ(page->At(6 * 8, 15 * 14), 1);
}

TEST(ReplayTool, IgnoresLineEndsInAKeysFile) {
  ReplayDir dir;
  // A CR taken as Enter would open the editor, and "q" would not quit there.
  ASSERT_EQ(dir.Run("{shot a.png}\r\n\nq\n"), 0) << dir.LastErrors();
  EXPECT_TRUE(dir.Exists("a.png"));
}

TEST(ReplayTool, StopsAProgramThatRunsPastTheTimeout) {
  ReplayDir dir;
  std::string errors;
  const auto start = std::chrono::steady_clock::now();
  // Math patterns run until a key is pressed; the key after "p" is not pressed while busy.
  EXPECT_EQ(RunTool(dir.Path(), "--keys pq --timeout 0.5", errors), 124) << errors;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// Patterns run until a key is pressed while they draw: a script that ends there is said to
// be used up at once, with the way to press a key while the program is busy.
TEST(ReplayTool, KeysUsedUpWhileTheProgramIsBusyEndTheRunAtOnceWithAHint) {
  ReplayDir dir;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(dir.Run("P{shot a.png}", 60), 125);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_NE(dir.LastErrors().find("{busy}"), std::string::npos) << dir.LastErrors();
  EXPECT_TRUE(dir.Exists("a.png"));
  // Keys used up at a wait for a key are no fault of the script's: nothing is said.
  EXPECT_EQ(dir.Run("{down}"), 125);
  EXPECT_EQ(dir.LastErrors(), "");
}

// A token whose file cannot be written ends the run with 74, naming the token and the file;
// the tokens and keys after it are not run.
TEST(ReplayTool, ATokenWhoseFileCannotBeWrittenEndsTheRunWith74) {
  for (const char* token : {"shot", "text", "svg", "pdf", "picture"}) {
    for (const char* file : {"/dev/full", "absent/x"}) {
      ReplayDir dir;
      const std::string named = std::string("{") + token + " " + file + "}";
      EXPECT_EQ(dir.Run(named + "{shot after.png}q"), 74) << named;
      EXPECT_NE(dir.LastErrors().find(named), std::string::npos) << dir.LastErrors();
      EXPECT_FALSE(dir.Exists("after.png")) << named;
    }
  }
  // After the program's end too.
  ReplayDir dir;
  EXPECT_EQ(dir.Run("q{svg /dev/full}"), 74);
}

TEST(ReplayTool, RunsNothingWhenTheCommandLineOrScriptIsBad) {
  struct Case {
    std::string arguments;
    std::string error;  // a part of standard error
  };
  const Case cases[] = {
      {"--keys 'ab{shot x.png'", "unclosed brace at position 3"},
      {"--keys '{wait}'", "unknown {wait} at position 1"},
      {"", "no keys given"},
      {"--keys q --keys-file k", "only once"},
      {"--keys q --speed 2", "unknown option --speed"},
      {"--bogus", "unknown option --bogus"},
      {"--keys q extra", "extra argument extra"},
      {"--keys q --timeout 0", "bad time-out"},
      {"--keys q --timeout", "missing value after --timeout"},
      {"--keys-file absent.keys", "cannot read absent.keys"},
      {"--keys q --dir absent", "cannot enter absent"},
  };
  for (const Case& c : cases) {
    ReplayDir dir;
    std::string errors;
    EXPECT_EQ(RunTool(dir.Path(), c.arguments, errors), 64) << c.arguments;
    EXPECT_NE(errors.find(c.error), std::string::npos) << c.arguments << ": " << errors;
    EXPECT_FALSE(dir.Exists("STANDARD.TPW")) << c.arguments;
  }
}

// A FIFO would make the tool wait for a writer, past any time-out; a folder would read as an
// empty script. The run is made as an unprivileged user, for whom a file of mode 000 is
// unreadable, and killed if it waits.
TEST(ReplayTool, RefusesAKeysFileThatIsAFolderAFifoOrUnreadable) {
  ReplayDir dir;
  std::filesystem::create_directory(dir / "folder.keys");
  ASSERT_EQ(mkfifo((dir / "fifo.keys").c_str(), 0666), 0);
  dir.WriteFile("locked.keys", "q");
  std::filesystem::permissions(dir / "locked.keys", std::filesystem::perms::none);
  for (const char* name : {"folder.keys", "fifo.keys", "locked.keys"}) {
    std::string errors;
    const std::string arguments = std::string("--keys-file ") + name + " --timeout 5";
    EXPECT_EQ(RunTool(dir.Path(), arguments, errors,
                      "timeout -s KILL 10 setpriv --reuid=65534 --regid=65534 --clear-groups"),
              64)
        << name;
    EXPECT_NE(errors.find(std::string("cannot read ") + name), std::string::npos) << errors;
    EXPECT_FALSE(dir.Exists("STANDARD.TPW")) << name;
  }
}

TEST(ReplayTool, HelpPrintsTheUsageOnStandardOutputAndRunsNothing) {
  for (const char* arguments : {"--help", "-h", "--keys q --help"}) {
    ReplayDir dir;
    std::string errors;
    EXPECT_EQ(RunTool(dir.Path(), std::string(arguments) + " >.out", errors), 0) << arguments;
    const std::string usage = dir.ReadText(".out");
    EXPECT_EQ(
        usage.rfind("usage: plotwell-replay [--dir DIR] (--keys SCRIPT | --keys-file FILE)", 0), 0u)
        << arguments << ": " << usage;
    EXPECT_NE(usage.find("--timeout SECONDS"), std::string::npos) << usage;
    EXPECT_EQ(errors, "") << arguments;
    EXPECT_FALSE(dir.Exists("STANDARD.TPW")) << arguments;
  }
}

}  // namespace
