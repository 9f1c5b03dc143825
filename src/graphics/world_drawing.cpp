/*
 * Draws lines, rectangles, fills, text and arcs given in world coordinates by mapping their points
 * through the canvas's view and passing pixels to its painter. Lines of every kind end in
 * JoinPoints, so its rule for vertical lines holds for rectangles and arcs as well. The painter is
 * shared state: colours, thickness, fill and text settings made here are not put back.
 */
#include "graphics/world_drawing.h"

#include <cmath>
#include <cstdint>

#include "eval/numeric.h"
#include "platform/painter.h"
#include "platform/rounding.h"

namespace graphics {

namespace {

double Radians(double degrees) {
  return eval::Pi * degrees / 180;
}

// The tilt flattens the y part before the turn, so the ellipse keeps its shape at any turn. A Tilt
// of 30 gives sinTilt 0.5, half the height; 90 gives a circle.
WorldPoint ArcPoint(WorldPoint centre, double r, double sinTilt, double turn, double theta) {
  return eval::RotatePoint(
      turn, {centre.x + r * std::cos(theta), centre.y + r * std::sin(theta) * sinTilt}, centre);
}

// The character size is passed as a ratio of whole numbers, so the scale is kept to one decimal:
// 1.4 becomes 14 over 10.
int TextSizeTenths(const ScreenLayout& layout) {
  return platform::RoundToInt(10 * layout.TextScale);
}

}  // namespace

void WorldLine(const WorldCanvas& canvas, double x1, double y1, double x2, double y2) {
  JoinPoints(canvas, MapPoint(canvas.view, {x1, y1}), MapPoint(canvas.view, {x2, y2}));
}

MappedPoint MapPoint(const ViewMapping& view, WorldPoint p) {
  // The x kept is the one before the turn, since JoinPoints compares world values, not pixels.
  return {p.x, WorldToPixel(p, view)};
}

void JoinPoints(const WorldCanvas& canvas, const MappedPoint& from, const MappedPoint& to) {
  // Both ends take the same pixel x, so a tiny difference left by the mapping cannot round them
  // into neighbouring columns. Under a rotation equal world x no longer means upright, so the rule
  // is off.
  const double toX = canvas.view.Rotation == 0 && from.x == to.x ? from.pixel.x : to.pixel.x;
  canvas.painter.PreciseLine(from.pixel.x, from.pixel.y, toX, to.pixel.y);
}

void WorldLineInside(const WorldCanvas& canvas, double x1, double y1, double x2, double y2) {
  // There is no clipping: a line that crosses the window with an end outside is dropped.
  if (InsideWindow(x1, y1, canvas.view) && InsideWindow(x2, y2, canvas.view)) {
    WorldLine(canvas, x1, y1, x2, y2);
  }
}

void WorldRectangle(const WorldCanvas& canvas, double x1, double y1, double x2, double y2,
                    platform::Colour colour, int thickness) {
  canvas.painter.SetColour(colour);
  canvas.painter.SetLineThickness(thickness);
  WorldLine(canvas, x1, y1, x2, y1);
  WorldLine(canvas, x2, y1, x2, y2);
  WorldLine(canvas, x2, y2, x1, y2);
  WorldLine(canvas, x1, y2, x1, y1);
}

void WorldFill(const WorldCanvas& canvas, double x, double y, platform::Colour border,
               platform::Colour colour) {
  // Returns before SetFill, so a refused fill leaves the painter's fill as it was.
  if (!InsideWindow(x, y, canvas.view)) return;
  const int px = platform::RoundToInt(ToPixel(x, 'x', canvas.view));
  const int py = platform::RoundToInt(ToPixel(y, 'y', canvas.view));
  canvas.painter.SetFill(platform::FillPattern::Solid, colour);
  canvas.painter.FloodFill(px, py, border);
}

void WorldText(const WorldCanvas& canvas, double x, double y, std::string_view text) {
  platform::Painter& painter = canvas.painter;
  const ScreenLayout& layout = canvas.layout;
  painter.SetColour(layout.TextColour);
  painter.SetLineThickness(1);
  const int n = TextSizeTenths(layout);
  painter.SetCharSize(n, 10, n, 10);
  painter.SetFont(layout.Font);
  painter.SetTextAlign(layout.HorizontalJustify, layout.VerticalJustify);
  const PixelPoint p = WorldToPixel({x, y}, canvas.view);
  painter.TextAt(platform::RoundToInt(p.x), platform::RoundToInt(p.y),
                 text.substr(0, WorldTextLimit));
}

void WorldArc(const WorldCanvas& canvas, const WorldArcShape& arc) {
  // Set before the early returns, so an arc that draws nothing still changes both.
  canvas.painter.SetColour(arc.LineColour);
  canvas.painter.SetLineThickness(arc.Thickness);
  // No chord length can be made of fewer than one segment a turn.
  if (arc.Segments < 1) return;
  const double sinTilt = std::sin(Radians(arc.Tilt));
  const double start = Radians(arc.From);
  const double step = 2 * eval::Pi / arc.Segments;
  // The end is rounded to whole chords. With 72 segments a chord is 5 degrees, so 0 to 90 gives
  // 18, while 0 to 93 gives 18.6, hence 19, and ends at 95.
  const std::int64_t count = platform::RoundToInt((Radians(arc.To) - start) / step);
  WorldPoint previous = ArcPoint(arc.Centre, arc.Radius, sinTilt, arc.Turn, start);
  // Only the centre is tested; the chords themselves may run outside the window.
  if (!InsideWindow(arc.Centre.x, arc.Centre.y, canvas.view)) return;
  // 64-bit index: a saturated count of INT_MAX still ends.
  for (std::int64_t i = 0; i <= count; ++i) {
    // Each angle is worked out from i, so rounding errors do not add up along the arc. At i = 0
    // the point equals `previous`, a line of no length.
    const WorldPoint p =
        ArcPoint(arc.Centre, arc.Radius, sinTilt, arc.Turn, static_cast<double>(i) * step + start);
    WorldLine(canvas, previous.x, previous.y, p.x, p.y);
    previous = p;
  }
}

}  // namespace graphics
