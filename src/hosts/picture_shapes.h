// PictureShapes: a page's recording (platform/recording.h) as the filled shapes every picture
// writer draws, so that the SVG, the PDF and the large PNG show one picture. Coordinates are
// pixels of the 640 x 350 page (pixel (x, y) is the unit square from (x, y) to (x + 1, y + 1));
// a writer stretches them to its size.
// The shapes come in fills: a fill is one colour, cut to one clip rectangle or to none, and
// holds quadrilaterals whose corners all go the same way round (clockwise on the screen), so
// overlapping quadrilaterals of one fill add up under the non-zero rule. A fill is painted
// once, over the fills before it.
// - A line is the parallelogram of the pixels it covers: along its major direction from the
//   outer edge of one end pixel to the outer edge of the other, across it half its thickness
//   on each side of the line between the ends' centres. It lights the pixels the raster line
//   lights at 640 x 350 and is crisp at every size.
// - A rectangle of pixels left..right by top..bottom is the box from (left, top) to
//   (right + 1, bottom + 1).
#pragma once

#include <array>
#include <cstdint>

#include "hosts/picture_style.h"
#include "platform/page.h"

namespace hosts {

struct PicturePoint {
  double x = 0;
  double y = 0;
};

using Quad = std::array<PicturePoint, 4>;

// The box a fill is cut to, in page pixels (right and bottom exclusive).
struct ClipBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  // The whole picture in one colour; called first, once.
  virtual void Background(platform::Rgb colour) = 0;
  // Starts a fill; `clip` is null for a fill over the whole page.
  virtual void BeginFill(platform::Rgb colour, const ClipBox* clip) = 0;
  virtual void AddQuad(const Quad& quad) = 0;
  virtual void EndFill() = 0;
};

// Hands the shapes of the recording to `sink`, in the colours of `style`.
void TraceRecording(const platform::Recording& recording, PictureStyle style, ShapeSink& sink);

}  // namespace hosts
