/*
 * Translates a page's recording into calls on a ShapeSink: the background, then the base pixels if
 * there are any, then the primitives in the order they were recorded. Both later stages group
 * their shapes into fills, so a sink sees BeginFill, the quads and EndFill without nesting. Since
 * later fills cover earlier ones, the order of the stages and of the batches decides what the
 * picture shows.
 */
#include "hosts/picture_shapes.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace hosts {

using platform::Primitive;
using platform::Recording;
using platform::Rgb;
using platform::Run;
using platform::ScreenHeight;
using platform::ScreenWidth;

namespace {

Quad LineQuad(const Primitive& p) {
  double a1 = p.x1 + 0.5, b1 = p.y1 + 0.5, a2 = p.x2 + 0.5, b2 = p.y2 + 0.5;
  const bool xMajor = std::fabs(a2 - a1) >= std::fabs(b2 - b1);
  if (!xMajor) {
    std::swap(a1, b1);
    std::swap(a2, b2);
  }
  if (a2 < a1) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  // When a2 equals a1 the two ends are the same point, as a is the longer direction; slope 0 then
  // gives a box one pixel long and `thickness` across.
  const double slope = a2 > a1 ? (b2 - b1) / (a2 - a1) : 0;
  const double half = p.thickness / 2.0;
  const double aStart = a1 - 0.5, aEnd = a2 + 0.5;
  const double bStart = b1 - 0.5 * slope, bEnd = b2 + 0.5 * slope;
  // (major, minor) corners, clockwise on the screen when the major direction is x.
  Quad q{
      {{aStart, bStart - half}, {aEnd, bEnd - half}, {aEnd, bEnd + half}, {aStart, bStart + half}}};
  if (!xMajor) {
    for (PicturePoint& c : q) std::swap(c.x, c.y);
    std::swap(q[1], q[3]);  // swapping the axes turned the corners round
  }
  return q;
}

Quad BoxQuad(double left, double top, double right, double bottom) {
  return {{{left, top}, {right + 1, top}, {right + 1, bottom + 1}, {left, bottom + 1}}};
}

bool SameRgb(Rgb a, Rgb b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Primitives in a row that share colour and clip are one fill: they are painted in one colour,
// so their order among themselves does not matter.
struct Batch {
  Rgb colour;
  std::int16_t clipLeft, clipTop, clipRight, clipBottom;
  bool operator==(const Batch& o) const {
    return SameRgb(colour, o.colour) &&
           std::tie(clipLeft, clipTop, clipRight, clipBottom) ==
               std::tie(o.clipLeft, o.clipTop, o.clipRight, o.clipBottom);
  }
  // The clip's right and bottom are the last pixels inside it, so a clip that reaches ScreenWidth
  // - 1 already cuts nothing off on that side.
  bool WholePage() const {
    return clipLeft <= 0 && clipTop <= 0 && clipRight >= ScreenWidth - 1 &&
           clipBottom >= ScreenHeight - 1;
  }
};

// A base of pixels: each colour other than the background as one fill of rectangles, the runs
// of a row joined with equal runs of the rows below.
void TraceBase(const Recording& recording, PictureStyle style, ShapeSink& sink) {
  const std::vector<std::uint8_t>& base = recording.Base();
  std::array<std::vector<Run>, 16> runs;
  for (int y = 0; y < ScreenHeight; ++y) {
    const std::uint8_t* row = base.data() + static_cast<std::size_t>(y) * ScreenWidth;
    for (int x = 0; x < ScreenWidth;) {
      int end = x;
      while (end + 1 < ScreenWidth && row[end + 1] == row[x]) ++end;
      if (row[x] != recording.Background()) runs[row[x] & 15].push_back({y, x, end});
      x = end + 1;
    }
  }
  for (std::size_t colour = 0; colour < runs.size(); ++colour) {
    std::vector<Run>& ofColour = runs[colour];
    if (ofColour.empty()) continue;
    // Brings runs with the same left and right ends together, ordered by row, so the loop below
    // finds a vertical stack as neighbours.
    std::sort(ofColour.begin(), ofColour.end(), [](const Run& a, const Run& b) {
      return std::tie(a.left, a.right, a.y) < std::tie(b.left, b.right, b.y);
    });
    Primitive pixels;
    pixels.colour = static_cast<std::uint8_t>(colour);
    sink.BeginFill(StyledColour(style, pixels, recording.Background()), nullptr);
    for (std::size_t i = 0; i < ofColour.size();) {
      std::size_t j = i + 1;
      // Runs from 10 to 19 in rows 5, 6 and 7 become one box from (10, 5) to (20, 8); a missing
      // row ends the box.
      while (j < ofColour.size() && ofColour[j].left == ofColour[i].left &&
             ofColour[j].right == ofColour[i].right && ofColour[j].y == ofColour[j - 1].y + 1) {
        ++j;
      }
      sink.AddQuad(BoxQuad(ofColour[i].left, ofColour[i].y, ofColour[i].right, ofColour[j - 1].y));
      i = j;
    }
    sink.EndFill();
  }
}

}  // namespace

void TraceRecording(const Recording& recording, PictureStyle style, ShapeSink& sink) {
  const std::uint8_t background = recording.Background();
  Primitive paper;
  paper.colour = background;
  sink.Background(StyledColour(style, paper, background));
  if (!recording.Base().empty()) TraceBase(recording, style, sink);
  const std::vector<Primitive>& primitives = recording.Primitives();
  auto batchOf = [&](const Primitive& p) {
    return Batch{StyledColour(style, p, background), p.clipLeft, p.clipTop, p.clipRight,
                 p.clipBottom};
  };
  for (std::size_t i = 0; i < primitives.size();) {
    const Batch batch = batchOf(primitives[i]);
    const ClipBox clip{static_cast<double>(batch.clipLeft), static_cast<double>(batch.clipTop),
                       batch.clipRight + 1.0, batch.clipBottom + 1.0};
    sink.BeginFill(batch.colour, batch.WholePage() ? nullptr : &clip);
    // The first primitive matches its own batch, so `i` moves on at least once per fill. Another
    // colour or clip ends the fill even if the old pair comes back later, which keeps the painting
    // order.
    for (; i < primitives.size() && batchOf(primitives[i]) == batch; ++i) {
      const Primitive& p = primitives[i];
      sink.AddQuad(p.kind == Primitive::Kind::Line ? LineQuad(p) : BoxQuad(p.x1, p.y1, p.x2, p.y2));
    }
    sink.EndFill();
  }
}

}  // namespace hosts
