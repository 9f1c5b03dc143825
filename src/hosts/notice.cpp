/*
 * Turns a text into a bitmap of opaque pixels that the host can lay over the picture. The text is
 * cut into lines first, because the longest line and the number of lines fix the image's size. The
 * buffer is then filled with the ground colour, framed, and given its glyphs one font cell at a
 * time.
 */
#include "hosts/notice.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "platform/page.h"

namespace hosts {

namespace {

std::uint32_t Argb(int colour) {
  const platform::Rgb& c = platform::Palette[colour & 15];
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// The pieces are views into `text`, which has to outlive them. A final '\n' adds no line of its
// own, but an empty line between others stays: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  // Empty text still gives one blank line, so the image keeps a row of cells.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace

NoticeImage MakeNotice(std::string_view text) {
  const platform::BitmapFont& font = platform::ConsoleFont();
  const int cellWidth = platform::BitmapFont::CellWidth;
  const std::vector<std::string_view> lines = Lines(text);
  std::size_t longest = 0;
  for (const std::string_view line : lines) longest = std::max(longest, line.size());
  NoticeImage image;
  image.width = static_cast<int>(longest) * cellWidth + 2 * NoticeMargin;
  image.height = static_cast<int>(lines.size()) * font.CellHeight() + 2 * NoticeMargin;
  image.argb.assign(static_cast<std::size_t>(image.width) * image.height, Argb(1));
  auto at = [&](int x, int y) -> std::uint32_t& {
    return image.argb[static_cast<std::size_t>(y) * image.width + x];
  };
  for (int x = 0; x < image.width; ++x) at(x, 1) = at(x, image.height - 2) = Argb(15);
  for (int y = 1; y < image.height - 1; ++y) at(1, y) = at(image.width - 2, y) = Argb(15);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    const int top = NoticeMargin + static_cast<int>(n) * font.CellHeight();
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto code = static_cast<std::uint8_t>(line[i]);
      for (int row = 0; row < font.CellHeight(); ++row) {
        const std::uint8_t bits = font.RowBits(code, row);
        for (int column = 0; column < cellWidth; ++column) {
          // The top bit of a font row is its leftmost pixel: 0x41 lights columns 1 and 7.
          if (bits & (0x80 >> column)) {
            at(NoticeMargin + static_cast<int>(i) * cellWidth + column, top + row) = Argb(15);
          }
        }
      }
    }
  }
  return image;
}

}  // namespace hosts
