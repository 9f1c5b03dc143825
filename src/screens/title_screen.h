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

// The screen the title and the patterns draw on: graphics mode on page 1, drawn on and shown,
// cleared, with the view reset to the standard mapping.
void OpenFigureScreen(platform::Machine& machine, graphics::ViewMapping& view);
// Clears page 0, draws on it again and returns to text mode.
void CloseFigureScreen(platform::Machine& machine);

// One random rose on a randomly coloured background, with a slightly widened or narrowed
// window, followed by a one-second wait.
void DrawRosePattern(platform::Machine& machine, graphics::ViewMapping view);

// Nearest(Random x scale): a random whole number 0 to `scale`, rounded half away from zero.
int RandomNearest(platform::Machine& machine, double scale);
// A random fill colour, 2 to 15.
platform::Colour RandomFillColour(platform::Machine& machine);
// Seeds the machine's generator from the time of day.
void SeedFromClock(platform::Machine& machine);

}  // namespace screens
