// ViewMapping: turns world coordinates into pixels. The screen is a rectangle of layout units
// (25 across and 17 up before calibration, y growing upwards); a plot area is placed in it by
// centre, size and zoom, the world window fills the area, and world points can be turned about
// the window's centre by `Rotation` degrees. Fields 0 to 13 are stored; 14 to 23 are derived by
// RecomputeView. The 144-byte file image (24 Real48s, field k at offset 6k) is the calibration
// file "PWCAL.DAT".
#pragma once

#include <array>
#include <cstdint>

#include "eval/numeric.h"
#include "platform/files.h"

namespace graphics {

// The screen in layout units before calibration: 25 across, 17 up.
constexpr int LayoutWidth = 25;
constexpr int LayoutHeight = 17;

struct ViewMapping {
  double PixelsPerUnitX = 0;  // calibration: pixels per layout unit across
  double PixelsPerUnitY = 0;  // calibration: pixels per layout unit, negative (rows grow down)
  double LayoutLeft = 0;
  double LayoutTop = 0;
  double Rotation = 0;  // degrees, counter-clockwise
  double Zoom = 0;
  double AreaCentreX = 0;
  double AreaCentreY = 0;
  double AreaWidth = 0;
  double AreaHeight = 0;
  double WindowXMin = 0;
  double WindowYMin = 0;
  double WindowXMax = 0;
  double WindowYMax = 0;
  // derived
  double ScaleX = 0;
  double ScaleY = 0;
  double OffsetX = 0;
  double OffsetY = 0;
  double PixelXOfXMax = 0;
  double PixelXOfXMin = 0;
  double PixelYOfYMax = 0;
  double PixelYOfYMin = 0;
  double PixelCentreX = 0;
  double PixelCentreY = 0;
};

// Fields 2 to 13 to the standard mapping (the calibration factors are kept), then RecomputeView.
void ResetView(ViewMapping& view);
// Fields 14 to 23 from fields 0 to 13. A window of zero width or height cannot be mapped: the
// result is then false, nothing is divided by zero, and the empty axis's scale is 0 (every
// value on it maps to the area's edge); callers refuse to draw with such a view.
bool RecomputeView(ViewMapping& view);
using eval::WorldPoint;

// A point of the screen in pixels, as reals: rounded only where it is drawn.
struct PixelPoint {
  double x = 0;
  double y = 0;
};

// Pixel coordinate (a real) of a world value on axis 'x'; any other axis letter counts as y.
double ToPixel(double value, char axis, const ViewMapping& view);
// The pixel point of a world point, turned first about the window's centre by Rotation.
PixelPoint WorldToPixel(WorldPoint p, const ViewMapping& view);
// True when the world point lies in the window, with a tolerance of a millionth of the x span
// on both axes; the bounds may come in either order.
bool InsideWindow(double x, double y, const ViewMapping& view);

constexpr int ViewMappingFieldCount = 24;
constexpr std::size_t ViewMappingBytes = 144;

std::array<std::uint8_t, ViewMappingBytes> EncodeViewMapping(const ViewMapping& view);

// Reads "PWCAL.DAT" (its first 144 bytes) into the view; replaces it with the view's 144 bytes.
// A failed step is reported by the file services (during start-up it ends the program) and
// returns its failure, leaving the view, or the file, as it was.
platform::Status ReadCalibrationFile(platform::Files& files, ViewMapping& view);
platform::Status WriteCalibrationFile(platform::Files& files, const ViewMapping& view);

}  // namespace graphics
