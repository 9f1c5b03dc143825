/*
 * Converts between world units, layout units and pixels, and carries the view to and from its
 * 144-byte file image. Each axis is a plain linear map, value x scale + offset, whose factors
 * RecomputeView derives from the calibration, the plot area and the window. The mapping functions
 * only read those stored factors, so a changed input field has no effect on them until
 * RecomputeView has run again. Rotation is applied apart from the scaling, in world units, by
 * WorldToPixel alone.
 */
#include "graphics/view_mapping.h"

#include <algorithm>

#include "document/real48.h"
#include "eval/numeric.h"
#include "graphics/view_mapping_internal.h"
#include "platform/assert.h"

namespace graphics {

namespace {

constexpr const char* CalibrationFileName = "PWCAL.DAT";
constexpr std::size_t Real48Size = 6;

using Field = double ViewMapping::*;
// The order is the file format: moving an entry changes what an existing calibration file means.
// An entry left out would still compile and leave a null member pointer at the end.
constexpr std::array<Field, ViewMappingFieldCount> Fields = {
    &ViewMapping::PixelsPerUnitX, &ViewMapping::PixelsPerUnitY, &ViewMapping::LayoutLeft,
    &ViewMapping::LayoutTop,      &ViewMapping::Rotation,       &ViewMapping::Zoom,
    &ViewMapping::AreaCentreX,    &ViewMapping::AreaCentreY,    &ViewMapping::AreaWidth,
    &ViewMapping::AreaHeight,     &ViewMapping::WindowXMin,     &ViewMapping::WindowYMin,
    &ViewMapping::WindowXMax,     &ViewMapping::WindowYMax,     &ViewMapping::ScaleX,
    &ViewMapping::ScaleY,         &ViewMapping::OffsetX,        &ViewMapping::OffsetY,
    &ViewMapping::PixelXOfXMax,   &ViewMapping::PixelXOfXMin,   &ViewMapping::PixelYOfYMax,
    &ViewMapping::PixelYOfYMin,   &ViewMapping::PixelCentreX,   &ViewMapping::PixelCentreY,
};

// Pixels per world unit along one axis; 0 for an empty window, which cannot be mapped.
double AxisScale(double zoom, double pixelsPerUnit, double areaSize, double low, double high) {
  const double span = high - low;
  if (span == 0) return 0;
  // With zoom 1, 20 pixels per unit, an area of 10 units and a window from 0 to 4 this is 50
  // pixels per world unit. Swapped bounds give -50, which mirrors the axis.
  return (zoom * pixelsPerUnit) * areaSize / span;
}

Field FieldAt(int k) {
  PLOTWELL_ASSERT(k >= 0 && k < ViewMappingFieldCount);
  // The clamp keeps the index inside the table where the assertion is not active: 24 reads field
  // 23, -1 reads field 0.
  return Fields[static_cast<std::size_t>(std::clamp(k, 0, ViewMappingFieldCount - 1))];
}

}  // namespace

double& ViewField(ViewMapping& view, int k) {
  return view.*FieldAt(k);
}

double ViewField(const ViewMapping& view, int k) {
  return view.*FieldAt(k);
}

std::array<std::uint8_t, ViewMappingBytes> EncodeViewMapping(const ViewMapping& view) {
  std::array<std::uint8_t, ViewMappingBytes> bytes{};
  for (int k = 0; k < ViewMappingFieldCount; ++k) {
    const document::Real48Bytes field = document::EncodeReal48(ViewField(view, k));
    // Field 1 fills bytes 6 to 11 and field 23 ends at byte 143. Six bytes hold less than a
    // double, so a value may come back slightly rounded.
    for (std::size_t i = 0; i < Real48Size; ++i) bytes[Real48Size * k + i] = field[i];
  }
  return bytes;
}

ViewMapping DecodeViewMapping(std::span<const std::uint8_t, ViewMappingBytes> bytes) {
  ViewMapping view;
  for (int k = 0; k < ViewMappingFieldCount; ++k) {
    ViewField(view, k) = document::DecodeReal48(bytes.data() + Real48Size * k);
  }
  return view;
}

platform::Status ReadCalibrationFile(platform::Files& files, ViewMapping& view) {
  std::array<std::uint8_t, ViewMappingBytes> bytes{};
  if (platform::Status read = files.ReadRecord(CalibrationFileName, bytes); !read) return read;
  // Decoded only after the read succeeded, so a failure leaves the view alone. All 24 fields are
  // replaced, the derived ones too, as they were stored; nothing is recomputed here.
  view = DecodeViewMapping(bytes);
  return platform::Status::Ok();
}

platform::Status WriteCalibrationFile(platform::Files& files, const ViewMapping& view) {
  const std::array<std::uint8_t, ViewMappingBytes> bytes = EncodeViewMapping(view);
  return files.WriteRecord(CalibrationFileName, bytes);
}

void ResetView(ViewMapping& view) {
  view.LayoutLeft = 0;
  view.LayoutTop = LayoutHeight;
  view.Rotation = 0;
  view.Zoom = 1.0;
  view.AreaCentreX = 0.5 * LayoutWidth;
  view.AreaCentreY = 0.5 * LayoutHeight;
  // 22.1 by 15.3 layout units for a window of 4.3334 by 3: both axes get about 5.1 layout units
  // per world unit, so changing one of these numbers alone distorts shapes.
  view.AreaWidth = 1.3 * LayoutHeight;
  view.AreaHeight = 0.9 * LayoutHeight;
  view.WindowXMin = -2.1667;
  view.WindowYMin = -1.5;
  view.WindowXMax = 2.1667;
  view.WindowYMax = 1.5;
  RecomputeView(view);
}

bool RecomputeView(ViewMapping& view) {
  // The order matters: the offsets use the scales, ToPixel uses both, and the pixel centre uses
  // the edges it returned.
  view.ScaleX =
      AxisScale(view.Zoom, view.PixelsPerUnitX, view.AreaWidth, view.WindowXMin, view.WindowXMax);
  view.ScaleY =
      AxisScale(view.Zoom, view.PixelsPerUnitY, view.AreaHeight, view.WindowYMin, view.WindowYMax);
  // The bracket is the area's left edge in layout units, 12.5 - 22.1 / 2 = 1.45 after ResetView.
  // Taking off ScaleX x WindowXMin makes the window's low bound land exactly on that edge.
  view.OffsetX = ((view.AreaCentreX - view.LayoutLeft) - view.Zoom * view.AreaWidth / 2) *
                     view.PixelsPerUnitX -
                 view.ScaleX * view.WindowXMin;
  view.OffsetY = ((view.AreaCentreY - view.LayoutTop) - view.Zoom * view.AreaHeight / 2) *
                     view.PixelsPerUnitY -
                 view.ScaleY * view.WindowYMin;
  view.PixelXOfXMax = ToPixel(view.WindowXMax, 'x', view);
  view.PixelXOfXMin = ToPixel(view.WindowXMin, 'x', view);
  view.PixelYOfYMax = ToPixel(view.WindowYMax, 'y', view);
  view.PixelYOfYMin = ToPixel(view.WindowYMin, 'y', view);
  view.PixelCentreX = (view.PixelXOfXMax + view.PixelXOfXMin) / 2;
  view.PixelCentreY = (view.PixelYOfYMin + view.PixelYOfYMax) / 2;
  return view.WindowXMax != view.WindowXMin && view.WindowYMax != view.WindowYMin;
}

double ToPixel(double value, char axis, const ViewMapping& view) {
  if (axis == 'x') return value * view.ScaleX + view.OffsetX;
  return value * view.ScaleY + view.OffsetY;
}

PixelPoint WorldToPixel(WorldPoint p, const ViewMapping& view) {
  // The midpoint is the same whichever way round the bounds are.
  const WorldPoint centre{(view.WindowXMax + view.WindowXMin) / 2,
                          (view.WindowYMax + view.WindowYMin) / 2};
  // Turned even for Rotation 0: the turn puts points within 0.00001 of the centre's x exactly
  // on the vertical through the centre, which the axes rely on.
  const WorldPoint turned = eval::RotatePoint(view.Rotation, p, centre);
  return {ToPixel(turned.x, 'x', view), ToPixel(turned.y, 'y', view)};
}

bool InsideWindow(double x, double y, const ViewMapping& view) {
  // The tolerance comes from the x span and serves the y axis too.
  const double e = (view.WindowXMax - view.WindowXMin) * 0.000001;
  // With swapped x bounds e is negative, which still moves both x bounds outwards.
  return eval::Between(view.WindowXMin - e, x, view.WindowXMax + e) &&
         eval::Between(view.WindowYMin - e, y, view.WindowYMax + e);
}

}  // namespace graphics
