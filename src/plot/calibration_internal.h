// The steps of the screen calibration that the tests reach on their own (see calibration.h).
#pragma once

#include <string_view>

#include "graphics/view_mapping.h"

namespace platform {
class Machine;
}

namespace plot {

// Line n (1 to 24) of the page; empty for the lines without text and for any other n.
std::string_view CalibrationLine(int n);

// The key loop: draws the figure, then Up/Down change PixelsPerUnitY and Left/Right change
// PixelsPerUnitX by a fixed 5 % of their values on entry, until Enter or Escape.
void AdjustCalibration(platform::Machine& machine, graphics::ViewMapping& view);

}  // namespace plot
