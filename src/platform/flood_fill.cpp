#include "platform/flood_fill.h"

#include <cstdint>
#include <vector>

namespace platform {

void ScanLineFill(Rect area, Point seed, const std::function<bool(int x, int y)>& inside,
                  const std::function<void(int y, int left, int right)>& span) {
  if (area.left > area.right || area.top > area.bottom || !area.Contains(seed.x, seed.y)) return;
  const auto width = static_cast<std::size_t>(area.right - area.left) + 1;
  const auto height = static_cast<std::size_t>(area.bottom - area.top) + 1;
  std::vector<std::uint8_t> visited(width * height, 0);
  auto visitedAt = [&](int x, int y) -> std::uint8_t& {
    return visited[static_cast<std::size_t>(y - area.top) * width +
                   static_cast<std::size_t>(x - area.left)];
  };
  auto open = [&](int x, int y) { return !visitedAt(x, y) && inside(x, y); };

  std::vector<Point> pending{seed};
  while (!pending.empty()) {
    const Point p = pending.back();
    pending.pop_back();
    if (!open(p.x, p.y)) continue;

    // Widen the seed to its whole span on this row.
    int left = p.x;
    int right = p.x;
    while (left > area.left && open(left - 1, p.y)) --left;
    while (right < area.right && open(right + 1, p.y)) ++right;
    for (int x = left; x <= right; ++x) visitedAt(x, p.y) = 1;
    span(p.y, left, right);

    // One seed for every run of open cells touching the span from above or below.
    for (const int y : {p.y - 1, p.y + 1}) {
      if (y < area.top || y > area.bottom) continue;
      bool inRun = false;
      for (int x = left; x <= right; ++x) {
        const bool isOpen = open(x, y);
        if (isOpen && !inRun) pending.push_back({x, y});
        inRun = isOpen;
      }
    }
  }
}

}  // namespace platform
