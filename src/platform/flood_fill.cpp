#include "platform/flood_fill.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {

// One bit for each cell of the area, set once the cell's span has been handed out. A row's
// bits are cleared when the fill first reaches the row, so a small fill in a large area costs
// only the rows it reaches.
class FilledCells {
 public:
  explicit FilledCells(Rect area)
      : left_(area.left),
        top_(area.top),
        words_(static_cast<std::size_t>(area.right - area.left) / 64 + 1),
        cleared_(static_cast<std::size_t>(area.bottom - area.top) + 1, false),
        bits_(new std::uint64_t[words_ * cleared_.size()]) {}

  bool Has(int x, int y) {
    const std::size_t i = Column(x);
    return (Row(y)[i / 64] >> (i % 64)) & 1;
  }

  void Add(int y, int left, int right) {
    std::uint64_t* row = Row(y);
    const std::size_t last = Column(right);
    for (std::size_t i = Column(left); i <= last;) {
      const std::size_t bit = i % 64;
      const std::size_t count = std::min<std::size_t>(64 - bit, last - i + 1);
      const std::uint64_t ones = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
      row[i / 64] |= ones << bit;
      i += count;
    }
  }

 private:
  std::size_t Column(int x) const { return static_cast<std::size_t>(x - left_); }

  std::uint64_t* Row(int y) {
    const auto index = static_cast<std::size_t>(y - top_);
    std::uint64_t* row = &bits_[index * words_];
    if (!cleared_[index]) {
      cleared_[index] = true;
      std::fill(row, row + words_, 0);
    }
    return row;
  }

  int left_;
  int top_;
  std::size_t words_;
  std::vector<bool> cleared_;
  std::unique_ptr<std::uint64_t[]> bits_;  // left uninitialised: see Row
};

// The first x from `x` up to `end` whose cell is the border (memchr compares many bytes of the
// row at once), or `end`.
int FindBorder(const std::uint8_t* row, int x, int end, std::uint8_t border) {
  if (x >= end) return end;
  const void* found = std::memchr(row + x, border, static_cast<std::size_t>(end - x));
  return found ? static_cast<int>(static_cast<const std::uint8_t*>(found) - row) : end;
}

// The first x from `x` up to `end` whose cell is not the border, or `end`.
int SkipBorder(const std::uint8_t* row, int x, int end, std::uint8_t border) {
  while (x < end && row[x] == border) ++x;
  return x;
}

}  // namespace

// A span is widened over every cell that is not the border, so it ends at a border cell or at
// the area's edge, and a run of such cells next to it is either wholly filled or not at all:
// the fill looks up the filled bits once per run, never per cell. Cells outside the spans
// keep their values until they are filled, so reading the rows as they are now is reading
// them as they were before the fill.
void ScanLineFill(Rect area, Point seed, std::uint8_t border, const RowSource& row,
                  const SpanSink& span) {
  if (area.left > area.right || area.top > area.bottom || !area.Contains(seed.x, seed.y)) return;
  FilledCells filled(area);
  std::vector<Point> pending{seed};
  while (!pending.empty()) {
    const Point p = pending.back();
    pending.pop_back();
    if (filled.Has(p.x, p.y)) continue;
    const std::uint8_t* cells = row(p.y);
    if (cells[p.x] == border) continue;

    // Widen the seed to its whole span on this row.
    int left = p.x;
    while (left > area.left && cells[left - 1] != border) --left;
    const int right = FindBorder(cells, p.x + 1, area.right + 1, border) - 1;
    filled.Add(p.y, left, right);
    span(p.y, left, right);

    // One seed for every run of cells touching the span from above or below that is not
    // filled yet.
    for (const int y : {p.y - 1, p.y + 1}) {
      if (y < area.top || y > area.bottom) continue;
      const std::uint8_t* next = row(y);
      for (int x = SkipBorder(next, left, right + 1, border); x <= right;
           x = SkipBorder(next, x, right + 1, border)) {
        if (!filled.Has(x, y)) pending.push_back({x, y});
        x = FindBorder(next, x + 1, right + 1, border);
      }
    }
  }
}

}  // namespace platform
