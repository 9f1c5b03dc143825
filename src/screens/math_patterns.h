// Math patterns: an endless slide show of random figures made of curves, one about every
// second, until a key is waiting: roses (13 in 21 draws), regular polygons with all their
// diagonals inside a circle (7 in 21) and grids of confocal ellipses and hyperbolas (1 in 21).
// World coordinates are those of the standard mapping (x from -2.1667 to 2.1667, y from -1.5
// to 1.5) on the caller's calibration.
#pragma once

#include <string_view>

#include "graphics/view_mapping.h"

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

}  // namespace screens
