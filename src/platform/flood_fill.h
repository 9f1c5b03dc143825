// Scan-line flood fill, apart from any page: it finds the 4-connected region of cells around
// a seed whose value is not `border`, within an inclusive rectangle, and hands each horizontal
// span of the region to `span(y, left, right)` exactly once. `row(y)` gives the values of row y,
// indexed by x; only cells inside the rectangle are read. `span` may change the cells of the
// span it is handed (a painter paints them) but no other cell: the fill reads a cell only
// before its span is handed out, so the region is the one that was there before the fill,
// whatever value `span` writes. The fill is iterative: its stack of seeds lives on the heap.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/page.h"

namespace platform {

using RowSource = std::function<const std::uint8_t*(int y)>;
using SpanSink = std::function<void(int y, int left, int right)>;

void ScanLineFill(Rect area, Point seed, std::uint8_t border, const RowSource& row,
                  const SpanSink& span);

}  // namespace platform
