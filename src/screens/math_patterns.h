// Math patterns: an endless slide show of random figures made of curves, one about every
// second, until a key is waiting: roses (13 in 21 draws), regular polygons with all their
// diagonals inside a circle (7 in 21) and grids of confocal ellipses and hyperbolas (1 in 21).
// World coordinates are those of the standard mapping (x from -2.1667 to 2.1667, y from -1.5
// to 1.5) on the caller's calibration.
#pragma once

#include <string_view>
#include <vector>

#include "graphics/world_canvas.h"
#include "platform/colour.h"

namespace platform {
class Machine;
}

namespace screens {

// The command: shows figures until a key is waiting (each figure, with its one-second wait, is
// finished first), then reads two lines of input (the waiting key begins the first) and
// returns in text mode.
void ShowMathPatterns(platform::Machine& machine, graphics::ViewMapping view);
// What the command says in words, and its keys.
inline constexpr std::string_view PatternsDescription =
    "Math patterns: figures of polygons, confocal ellipses and roses drawn one after another "
    "until a key is pressed.\n";
inline constexpr std::string_view PatternsKeys =
    "Any key: stop after the figure being drawn\n"
    "Enter: return to the menu (a key other than Enter first needs two)\n";

// One polygon figure: a blue circle of radius 1.5 filled in a random colour, a random regular
// polygon of 5 to 20 sides with its chords, then a one-second wait.
void DrawPolygonPattern(platform::Machine& machine, graphics::ViewMapping view);

// A regular n-gon of radius 1.4 about the origin, outlined in blue, filled in `fillColour`,
// then every pair of its vertices joined in `chordColour`.
void DrawCompletePolygon(const graphics::WorldCanvas& canvas, int n, platform::Colour fillColour,
                         platform::Colour chordColour);

// The n + 1 vertices V0 to Vn of a regular n-gon (n >= 1): V0 straight above the centre, the
// others following counter-clockwise, and Vn equal to V0.
std::vector<graphics::WorldPoint> PolygonVertices(graphics::WorldPoint centre, double radius,
                                                  int n);

// One confocal figure on the standard window in random colours, then a one-second wait.
void DrawConfocalPattern(platform::Machine& machine, graphics::ViewMapping view);

// Six confocal ellipses (the outermost filled first in `fillColour`) and ten hyperbola branches
// with foci at (-0.5 / m, 0) and (0.5 / m, 0), 20 degrees apart in both coordinates for m = 1,
// in `lineColour`.
void DrawConfocalGrid(const graphics::WorldCanvas& canvas, platform::Colour lineColour,
                      platform::Colour fillColour, int m);

// A second colour drawn at random must differ from the fill colour: an equal one becomes the
// colour of half the fill colour's index, rounded down.
platform::Colour DistinctFromFill(platform::Colour colour, platform::Colour fillColour);

}  // namespace screens
