// Scan-line flood fill, apart from any page: it finds the 4-connected region of cells around
// a seed that belong to it, within an inclusive rectangle, and hands each horizontal span of
// the region to `span(y, left, right)` exactly once. Which cells may belong to it is asked a
// row at a time: `classifyRow(y, left, right, inside)` sets inside[i] to 1 for a cell
// (left + i, y) that may belong (it starts as 0). Each row is asked once, before any span of that
// row is handed out, so it is classified as it was before the fill, whatever colour `span` paints.
// The fill is iterative: its stack of seeds lives on the heap.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/page.h"

namespace platform {

using RowClassifier = std::function<void(int y, int left, int right, std::uint8_t* inside)>;
using SpanSink = std::function<void(int y, int left, int right)>;

void ScanLineFill(Rect area, Point seed, const RowClassifier& classifyRow, const SpanSink& span);

}  // namespace platform
