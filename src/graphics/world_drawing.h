// Drawing in world coordinates on a WorldCanvas. Each operation maps world points through the
// canvas's view (which it never changes) and rounds pixels half away from zero with saturation, so
// any real is safe. Segments and fills are tested against the world window with InsideWindow's
// tolerance and are drawn whole or not at all. Angles of WorldArc are in degrees.
#pragma once

#include <string_view>

#include "graphics/world_canvas.h"
#include "platform/colour.h"

namespace graphics {

// Line between two world points in the current colour and line style. With Rotation 0 a
// vertical world line (x1 == x2) is one exact pixel column.
void WorldLine(const WorldCanvas& canvas, double x1, double y1, double x2, double y2);
// A world point with its pixel, mapped once: along a polyline each point ends one segment and
// starts the next, and joining the pixels draws what WorldLine draws for the two world points,
// at half the mapping.
struct MappedPoint {
  double x = 0;  // world x, for WorldLine's rule on vertical lines
  PixelPoint pixel;
};
MappedPoint MapPoint(const ViewMapping& view, WorldPoint p);
// WorldLine from `from` to `to`.
void JoinPoints(const WorldCanvas& canvas, const MappedPoint& from, const MappedPoint& to);
// The same line, only when both ends lie inside the window.
void WorldLineInside(const WorldCanvas& canvas, double x1, double y1, double x2, double y2);
// Closed rectangle: bottom, right, top, left sides from (x1, y1) round to (x1, y2). The colour
// and the solid line of `thickness` pixels stay set afterwards.
void WorldRectangle(const WorldCanvas& canvas, double x1, double y1, double x2, double y2,
                    platform::Colour colour, int thickness);
// Flood fill from a world point inside the window, mapped without the view's rotation, up to
// pixels of the border colour, solid in `colour`.
void WorldFill(const WorldCanvas& canvas, double x, double y, platform::Colour border,
               platform::Colour colour);
// Text of up to 40 characters (longer ones are cut) at a world point, in the layout's colour,
// font and justification, at the user size round(10 x TextScale) / 10.
void WorldText(const WorldCanvas& canvas, double x, double y, std::string_view text);
// An arc of an ellipse, a whole circle by default: the polyline along
// (cx + r cos t, cy + r sin t sin Tilt) turned by Turn about the centre, from From to To in
// chords of 360 / Segments degrees, in LineColour with solid lines Thickness pixels wide.
struct WorldArcShape {
  WorldPoint Centre{};
  double Radius = 0;
  double Tilt = 90;
  double Turn = 0;
  double From = 0;
  double To = 360;
  int Segments = 72;
  platform::Colour LineColour = platform::Colour::White;
  int Thickness = 1;
};
// The colour and line thickness stay set afterwards. Nothing is drawn when the centre lies
// outside the window, when From > To, or when Segments < 1.
void WorldArc(const WorldCanvas& canvas, const WorldArcShape& arc);

constexpr std::size_t WorldTextLimit = 40;

}  // namespace graphics
