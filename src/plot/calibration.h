// The screen calibration command: a page of explanation on the text console, then a world
// circle on graphics page 1 that the user stretches with the arrow keys until it looks round.
// The two calibration factors (pixels per layout unit across and down) end up in the caller's
// ViewMapping and in "PWCAL.DAT". Pixel positions are screen pixels, 0 to 639 across and 0 to
// 349 down.
#pragma once

#include <string_view>

#include "graphics/view_mapping.h"

namespace platform {
class Machine;
class Painter;
}  // namespace platform

namespace plot {

// The command: starts from the uncalibrated factors, lets the user adjust them, writes the
// file and returns in text mode.
void CalibrateScreen(platform::Machine& machine, graphics::ViewMapping& view);

}  // namespace plot
