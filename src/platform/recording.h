// Recording: what was drawn on a page since it was last cleared, in order, as primitives that a
// picture writer can draw again at any size. Coordinates are pixels of the 640 x 350 page:
// pixel (x, y) is the unit square from (x, y) to (x + 1, y + 1).
// - A line runs between the centres of its end pixels, (x1 + 0.5, y1 + 0.5) and (x2 + 0.5,
//   y2 + 0.5); it covers, across its major direction, 1 or 3 pixels (its thickness). Stroke
//   text is recorded as its strokes, with the ends before they were rounded to pixels.
// - A rectangle covers the pixels left..right by top..bottom (inclusive): glyph pixels of the
//   bitmap fonts and of the console, fill spans, single pixels, merged.
// Every primitive keeps its colour, the clip rectangle it was drawn in (rectangles are
// clipped before they are recorded) and its ink: whether it is part of a text or of a frame,
// which a picture for paper draws in other colours than lines of the same colour.
//
// Bounded: consecutive rectangles that join into one are merged, a clear drops whatever lies
// wholly under it, a primitive drawn again replaces the earlier one, and once the primitives would
// pass `Budget` the recording starts again from a copy of the page's pixels (the base), which the
// writers draw as rectangles.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// What a primitive draws: any shape, part of a text (stroke or glyph pixels), or part of a
// plot's frame (its border and the ticks on it).
enum class Ink : std::uint8_t { Shape, Text, Frame };

struct Primitive {
  enum class Kind : std::uint8_t { Line, Rectangle };
  Kind kind = Kind::Rectangle;
  std::uint8_t colour = 0;
  std::uint8_t thickness = 1;  // lines: 1 or 3
  Ink ink = Ink::Shape;
  // Line: end pixels (x1, y1) and (x2, y2); rectangle: left, top, right, bottom.
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int16_t clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;  // inclusive pixels
};

// One horizontal run of pixels, left..right inclusive, on row y.
struct Run {
  int y = 0;
  int left = 0;
  int right = 0;
};

class Recording {
 public:
  // At most about 2.4 MB a page with its base and its tables of shapes, so that both pages
  // together stay under 5 MB.
  static constexpr std::size_t Budget = 65536;

  // The colour the page was cleared to last (0 for a page never cleared).
  std::uint8_t Background() const { return background_; }
  // Empty, or the page's 640 x 350 pixels, row by row, when the recording last ran over its
  // budget; the primitives are drawn over it.
  const std::vector<std::uint8_t>& Base() const { return base_; }
  const std::vector<Primitive>& Primitives() const { return primitives_; }
  // Memory held, in bytes.
  std::size_t Bytes() const {
    return base_.capacity() + primitives_.capacity() * sizeof(Primitive) +
           shapes_.capacity() * sizeof(std::uint32_t) + latest_.capacity() * sizeof(std::uint32_t);
  }

 private:
  friend class Page;
  void Reset(std::uint8_t background) {
    background_ = background;
    base_.clear();
    primitives_.clear();
    shapes_.clear();
    dropped_ = 0;
    std::fill(latest_.begin(), latest_.end(), 0);
  }
  std::uint8_t background_ = 0;
  std::vector<std::uint8_t> base_;
  std::vector<Primitive> primitives_;
  std::vector<std::uint32_t> shapes_;  // a hash of each primitive's shape, in the same order
  std::size_t dropped_ = 0;            // primitives marked hidden, not yet compacted away
  // By shape hash, 1 + the index of the latest primitive of that hash (0: none); made on first
  // use.
  std::vector<std::uint32_t> latest_;
};

}  // namespace platform
