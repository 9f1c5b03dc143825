#include "hosts/picture_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "support/current_temp_directory.h"

namespace hosts {
namespace {

namespace fs = std::filesystem;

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
  PicturesWritten first = WriteNumberedPictures(".", *page, false);
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(first.notice, "PLOT0001.PNG and PLOT0001.SVG written");
  PicturesWritten second = WriteNumberedPictures(".", *page, true);
  EXPECT_TRUE(second.ok);
  EXPECT_EQ(second.notice, "PLOT0002.PNG, PLOT0002.SVG and PLOT0002.PDF written");
  EXPECT_EQ(Files(), (std::set<std::string>{"PLOT0001.PNG", "PLOT0001.SVG", "PLOT0002.PNG",
                                            "PLOT0002.SVG", "PLOT0002.PDF"}));
  EXPECT_GT(fs::file_size("PLOT0002.PDF"), 0u);
}

TEST_F(PictureFilesTest, ANumberTakenByAnyOfItsNamesOrByALinkMovesOnAndNothingIsWrittenThroughIt) {
  std::ofstream("PLOT0001.SVG") << "someone else's";
  fs::create_symlink("elsewhere/target.png", "PLOT0002.PNG");  // dangling
  fs::create_symlink("kept.pdf", "PLOT0003.PDF");
  std::ofstream("kept.pdf") << "kept";
  fs::create_directory("PLOT0004.PNG");

  PicturesWritten written = WriteNumberedPictures(".", *page, true);
  EXPECT_TRUE(written.ok) << written.notice;
  EXPECT_EQ(written.notice, "PLOT0005.PNG, PLOT0005.SVG and PLOT0005.PDF written");
  EXPECT_FALSE(fs::exists("PLOT0001.PNG")) << "a number half taken leaves nothing behind";
  EXPECT_FALSE(fs::exists("PLOT0003.PNG"));
  EXPECT_FALSE(fs::exists("elsewhere"));
  std::ifstream kept("kept.pdf");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
}

TEST_F(PictureFilesTest, AFolderThatCannotBeWrittenIsSaidAndLeavesNoFile) {
  PicturesWritten written = WriteNumberedPictures("no-such-folder", *page, true);
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.notice,
            "No picture written: cannot create PLOT0001.PNG: No such file or directory");
  EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace hosts
