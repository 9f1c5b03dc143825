/*
 * Checks the size and the lit pixels of the image made from a notice's text, and the exact wording
 * of the list of keys.
 */
#include "hosts/notice.h"

#include <gtest/gtest.h>

#include "hosts/key_help.h"

namespace hosts {
namespace {

TEST(Notice, OneRowOfCellsALineAsWideAsTheLongest) {
  struct Case {
    const char* text;
    int columns, lines;
  };
  // Width follows the longest line and height the number of lines: "ab\nabcd\n" counts as 4
  // columns and 2 lines, so 32 by 28 pixels plus the margin on both sides. A line end at the very
  // end adds no line, but an empty line in the middle counts.
  const Case cases[] = {{"PLOT0001.PNG written", 20, 1}, {"ab\nabcd\n", 4, 2}, {"a\n\nb", 1, 3}};
  for (const Case& c : cases) {
    const NoticeImage image = MakeNotice(c.text);
    EXPECT_EQ(image.width, c.columns * 8 + 2 * NoticeMargin) << c.text;
    EXPECT_EQ(image.height, c.lines * 14 + 2 * NoticeMargin) << c.text;
  }
  // White text on blue: the second line's glyphs sit one cell row below the first's.
  const NoticeImage two = MakeNotice("\n_");
  int lit = 0;
  for (int y = NoticeMargin + 14; y < NoticeMargin + 28; ++y)
    for (int x = NoticeMargin; x < NoticeMargin + 8; ++x)
      lit += two.argb[static_cast<std::size_t>(y) * two.width + x] == 0xFFFFFFFFu;
  EXPECT_GT(lit, 0);
}

TEST(KeyHelpText, TheScreensKeysThenTheHostsThenHowItCloses) {
  EXPECT_EQ(KeyHelpText("Enter: continue\n", "F11: full screen"),
            "Keys of this screen:\nEnter: continue\nF11: full screen\nF1: this list. Any key "
            "closes it.\n");
  EXPECT_EQ(KeyHelpText(""), "Keys of this screen:\n(none)\nF1: this list. Any key closes it.\n");
}

}  // namespace
}  // namespace hosts
