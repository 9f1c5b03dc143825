/*
 * Runs the numbered picture writer in a temporary current directory and checks the names it picks,
 * the message it returns and what is left on disk. The page is never drawn on, as only names,
 * sizes and messages matter here. The cases go from free numbers, through numbers already taken,
 * to folders that are missing or refuse new files.
 */
#include "hosts/picture_files.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "support/temp_folder.h"

namespace hosts {
namespace {

namespace fs = std::filesystem;

// A set makes the comparisons independent of the order of directory iteration, which is
// unspecified.
std::set<std::string> Files() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

struct PictureFilesTest : ::testing::Test {
  testsupport::CurrentTempDirectory dir{"plotwell-pictures"};
  std::unique_ptr<platform::Page> page = std::make_unique<platform::Page>();
};

TEST_F(PictureFilesTest, WritesThePngAndSvgOfTheFirstFreeNumberAndThePdfWhenAsked) {
  const platform::Result<std::string> first = WriteNumberedPictures(".", *page, {});
  ASSERT_TRUE(first) << first.Error().Reason;
  EXPECT_EQ(first.Value(), "PLOT0001.PNG and PLOT0001.SVG written");
  const platform::Result<std::string> second = WriteNumberedPictures(".", *page, {true});
  ASSERT_TRUE(second) << second.Error().Reason;
  EXPECT_EQ(second.Value(), "PLOT0002.PNG, PLOT0002.SVG and PLOT0002.PDF written");
  EXPECT_EQ(Files(), (std::set<std::string>{"PLOT0001.PNG", "PLOT0001.SVG", "PLOT0002.PNG",
                                            "PLOT0002.SVG", "PLOT0002.PDF"}));
  EXPECT_GT(fs::file_size("PLOT0002.PDF"), 0u);
}

TEST_F(PictureFilesTest, ANumberTakenByAnyOfItsNamesOrByALinkMovesOnAndNothingIsWrittenThroughIt) {
  // Each number is blocked by another kind of entry: 1 by a file under the SVG name, 2 by a link
  // that leads nowhere, 3 by a link to a real file and 4 by a folder. The first number with all
  // three names free is therefore 5.
  std::ofstream("PLOT0001.SVG") << "someone else's";
  fs::create_symlink("elsewhere/target.png", "PLOT0002.PNG");  // dangling
  fs::create_symlink("kept.pdf", "PLOT0003.PDF");
  std::ofstream("kept.pdf") << "kept";
  fs::create_directory("PLOT0004.PNG");

  const platform::Result<std::string> written = WriteNumberedPictures(".", *page, {true});
  ASSERT_TRUE(written) << written.Error().Reason;
  EXPECT_EQ(written.Value(), "PLOT0005.PNG, PLOT0005.SVG and PLOT0005.PDF written");
  EXPECT_FALSE(fs::exists("PLOT0001.PNG")) << "a number half taken leaves nothing behind";
  EXPECT_FALSE(fs::exists("PLOT0003.PNG"));
  EXPECT_FALSE(fs::exists("elsewhere"));
  // PLOT0003.PDF links to this file, so a write through the link would have replaced the text.
  std::ifstream kept("kept.pdf");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
}

TEST_F(PictureFilesTest, AFolderThatCannotBeWrittenIsSaidAndLeavesNoFile) {
  const platform::Result<std::string> written =
      WriteNumberedPictures("no-such-folder", *page, {true});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.Error().Reason,
            "No picture written: cannot create PLOT0001.PNG: No such file or directory");
  EXPECT_TRUE(Files().empty());
}

// A read-only folder, written to by an unprivileged user (root ignores the permissions): the
// write is done in a child process that gives up root first.
TEST_F(PictureFilesTest, AReadOnlyFolderIsSaidAndLeavesNoFile) {
  fs::create_directory("readonly");
  fs::permissions("readonly", fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  // The pipe brings the child's message back: after fork the child has its own copy of memory, so
  // a string set there would not reach the parent.
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    // The groups have to go before the user, because a process that has given up root may no
    // longer change them.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                           setresuid(65534, 65534, 65534) != 0)) {
      // _exit ends the child without running destructors, so the temporary folder stays for the
      // parent. Status 2 means root could not be given up, 3 that the report was not sent whole.
      _exit(2);
    }
    const platform::Result<std::string> written = WriteNumberedPictures("readonly", *page, {});
    const std::string report =
        written ? "ok " + written.Value() : "failed " + written.Error().Reason;
    const bool sent =
        write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(sent ? 0 : 3);
  }
  // The parent has to close its own write end, or the read loop below would never see the end of
  // the data and would wait for ever.
  close(channel[1]);
  std::string report;
  char buffer[256];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(report, "failed No picture written: cannot create PLOT0001.PNG: Permission denied");
  EXPECT_TRUE(fs::is_empty("readonly"));
  fs::permissions("readonly", fs::perms::owner_all);
}

}  // namespace
}  // namespace hosts
