// Title screen and the two building blocks the math patterns share with it: the timed wait and
// the rose figure. Figures are drawn in world coordinates through the caller's view copy, whose
// calibration factors are kept and whose other fields are reset to the standard mapping (world
// x from -2.1667 to 2.1667, y from -1.5 to 1.5). Angles of rotation are in degrees.
#pragma once

#include <string_view>

#include "graphics/view_mapping.h"
#include "platform/colour.h"

namespace platform {
class Machine;
}

namespace screens {

// The rose figure is drawn in polar coordinates for kinds 6 to 10 and in elliptical
// coordinates (foci at -0.6 and 0.6) for kinds 0 to 5.
inline constexpr int FirstPolarRoseKind = 6;
inline constexpr double RoseFociHalfDistance = 0.6;

// About four seconds, unskippable: a random rose for one second, then "Tesmar" and "Plotwell"
// in light magenta on brown for three. Enters graphics mode and returns in text mode.
void ShowTitleScreen(platform::Machine& machine, graphics::ViewMapping view);
// What the title screen says in words.
inline constexpr std::string_view TitleDescription =
    "Title: a rose pattern, then Tesmar Plotwell; the main menu follows.\n";

// Waits at least `milliseconds` by the time of day, in steps of the clock's resolution; 0 or
// less returns at once. A wait that passes midnight still ends after its length.
void WaitMilliseconds(platform::Machine& machine, int milliseconds);

// One random rose on a randomly coloured background, with a slightly widened or narrowed
// window, followed by a one-second wait.
void DrawRosePattern(platform::Machine& machine, graphics::ViewMapping view);

// The closed curve r = B + C cos(N t), t from 0 to 2 pi, in the coordinates of Kind, turned by
// Rotation degrees about the origin.
struct RoseShape {
  double Rotation = 0;
  double B = 0;
  double C = 1;
  int N = 1;
  int Kind = FirstPolarRoseKind;
};

// The rose outlined in `lineColour` with lines `thickness` pixels wide, its lobes flood-filled
// alternately in `fillColour` and in a second random colour (2 to 14), bounded by the outline.
// The generator is seeded from the clock for the second colour.
struct RoseStyle {
  platform::Colour LineColour = platform::Colour::Blue;
  platform::Colour FillColour = platform::Colour::Yellow;
  int Thickness = 1;
};
void DrawRose(platform::Machine& machine, const graphics::ViewMapping& view, const RoseShape& rose,
              const RoseStyle& style);

// Nearest(Random x scale): a random whole number 0 to `scale`, rounded half away from zero.
int RandomNearest(platform::Machine& machine, double scale);
// A random fill colour, 2 to 15.
platform::Colour RandomFillColour(platform::Machine& machine);
// Seeds the machine's generator from the time of day.
void SeedFromClock(platform::Machine& machine);

}  // namespace screens
