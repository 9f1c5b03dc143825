// Scan-line flood fill, apart from any page: it finds the 4-connected region of cells around
// a seed for which `inside(x, y)` holds, within an inclusive rectangle, and hands each
// horizontal span of it to `span(y, left, right)` exactly once. The fill remembers the cells
// it has visited itself, so `inside` may read cells that `span` has already painted, whatever
// colour they were painted in. It is iterative: its own stack lives on the heap.
#pragma once

#include <functional>

#include "platform/page.h"

namespace platform {

void ScanLineFill(Rect area, Point seed, const std::function<bool(int x, int y)>& inside,
                  const std::function<void(int y, int left, int right)>& span);

}  // namespace platform
