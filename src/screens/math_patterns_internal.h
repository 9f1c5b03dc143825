// The figures of the math patterns that the tests draw on their own (see math_patterns.h).
#pragma once

#include <vector>

#include "graphics/world_canvas.h"
#include "platform/colour.h"

namespace screens {

// A regular n-gon of radius 1.4 about the origin, outlined in blue, filled in `fillColour`,
// then every pair of its vertices joined in `chordColour`.
void DrawCompletePolygon(const graphics::WorldCanvas& canvas, int n, platform::Colour fillColour,
                         platform::Colour chordColour);

// The n + 1 vertices V0 to Vn of a regular n-gon (n >= 1): V0 straight above the centre, the
// others following counter-clockwise, and Vn equal to V0.
std::vector<graphics::WorldPoint> PolygonVertices(graphics::WorldPoint centre, double radius,
                                                  int n);

// Six confocal ellipses (the outermost filled first in `fillColour`) and ten hyperbola branches
// with foci at (-0.5 / m, 0) and (0.5 / m, 0), 20 degrees apart in both coordinates for m = 1,
// in `lineColour`.
void DrawConfocalGrid(const graphics::WorldCanvas& canvas, platform::Colour lineColour,
                      platform::Colour fillColour, int m);

// A second colour drawn at random must differ from the fill colour: an equal one becomes the
// colour of half the fill colour's index, rounded down.
platform::Colour DistinctFromFill(platform::Colour colour, platform::Colour fillColour);

}  // namespace screens
