#include "platform/flood_fill.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

namespace {

// What the fill knows of each cell of its area.
enum Cell : std::uint8_t { Closed, Open, Filled };

// A row's cells are classified on its first use; rows never used are never written, so a small
// fill in a large area costs only the rows it reaches.
class CellGrid {
 public:
  CellGrid(Rect area, const RowClassifier& classifyRow)
      : area_(area),
        width_(static_cast<std::size_t>(area.right - area.left) + 1),
        cells_(new Cell[width_ * (static_cast<std::size_t>(area.bottom - area.top) + 1)]),
        known_(static_cast<std::size_t>(area.bottom - area.top) + 1, false),
        inside_(width_),
        classifyRow_(classifyRow) {}

  Cell* Row(int y) {
    const auto index = static_cast<std::size_t>(y - area_.top);
    Cell* row = &cells_[index * width_];
    if (!known_[index]) {
      known_[index] = true;
      std::fill(inside_.begin(), inside_.end(), 0);
      classifyRow_(y, area_.left, area_.right, inside_.data());
      for (std::size_t i = 0; i < width_; ++i) row[i] = inside_[i] ? Open : Closed;
    }
    return row;
  }

 private:
  Rect area_;
  std::size_t width_;
  std::unique_ptr<Cell[]> cells_;  // left uninitialised: a row is written when it becomes known
  std::vector<bool> known_;
  std::vector<std::uint8_t> inside_;
  const RowClassifier& classifyRow_;
};

}  // namespace

void ScanLineFill(Rect area, Point seed, const RowClassifier& classifyRow, const SpanSink& span) {
  if (area.left > area.right || area.top > area.bottom || !area.Contains(seed.x, seed.y)) return;
  CellGrid grid(area, classifyRow);
  // Cells are indexed from the area's left edge within a row.
  const int lastColumn = area.right - area.left;

  std::vector<Point> pending{{seed.x - area.left, seed.y}};
  while (!pending.empty()) {
    const Point p = pending.back();
    pending.pop_back();
    Cell* row = grid.Row(p.y);
    if (row[p.x] != Open) continue;

    // Widen the seed to its whole span on this row.
    int left = p.x;
    int right = p.x;
    while (left > 0 && row[left - 1] == Open) --left;
    while (right < lastColumn && row[right + 1] == Open) ++right;
    for (int x = left; x <= right; ++x) row[x] = Filled;
    span(p.y, area.left + left, area.left + right);

    // One seed for every run of open cells touching the span from above or below.
    for (const int y : {p.y - 1, p.y + 1}) {
      if (y < area.top || y > area.bottom) continue;
      const Cell* next = grid.Row(y);
      const Cell* end = next + right + 1;
      for (const Cell* run = std::find(next + left, end, Open); run != end;
           run = std::find(run, end, Open)) {
        pending.push_back({static_cast<int>(run - next), y});
        run = std::find_if(run, end, [](Cell c) { return c != Open; });
      }
    }
  }
}

}  // namespace platform
