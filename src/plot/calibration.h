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

// The explanation page in white on blue; waits for a line of input (Enter).
void ShowCalibrationPage(platform::Machine& machine);
// Line n (1 to 24) of the page; empty for the lines without text and for any other n.
std::string_view CalibrationLine(int n);
// The two yellow instruction lines under the figure, rows 321 and 335.
void ShowCalibrationPrompt(platform::Painter& painter);
// Clears rows 0 to 307, the area of the figure, leaving the instructions below it.
void ClearCalibrationFigure(platform::Painter& painter);
// The key loop: draws the figure, then Up/Down change PixelsPerUnitY and Left/Right change
// PixelsPerUnitX by a fixed 5 % of their values on entry, until Enter or Escape.
void AdjustCalibration(platform::Machine& machine, graphics::ViewMapping& view);

}  // namespace plot
