// Notice: text the window shows over the picture (what F12 wrote, for a moment; the key help of
// F1, until a key), drawn by the host and never into the machine's pages. The image is the
// text in the console's 8 x 14 font, one row of cells a line ('\n' ends a line), left-aligned,
// white on blue inside a white frame, with a margin of `NoticeMargin` pixels; pixels are
// 0xAARRGGBB, row by row.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace hosts {

constexpr int NoticeMargin = 6;

struct NoticeImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

NoticeImage MakeNotice(std::string_view text);

}  // namespace hosts
