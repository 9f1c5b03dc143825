/*
 * Checks the mapping from world coordinates to pixels, the window test, and the image of six bytes
 * per field in which a view is stored on disk. The tests change a view's input fields and then
 * call RecomputeView, because the scales, offsets and pixel bounds are derived there. ViewField
 * reaches the fields by number, which lets loops cover a whole view and ties field k to bytes 6k
 * to 6k + 5 of the image. The file tests work in a temporary folder and see a failed read as a
 * ProgramExit that carries a status.
 */
#include "graphics/view_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/real48.h"
#include "graphics/view_mapping_internal.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace graphics {
namespace {

using testsupport::StandardView;

// The rectangular plot view of the standard function set.
ViewMapping StandardSetPlotView() {
  ViewMapping view = StandardView();
  view.AreaCentreX = 0.5 * 25;
  view.AreaCentreY = 0.4 * 17;
  // The area width, zoom and window together set the scale: 639 / 25 pixels per unit * 20.4 * 0.85
  // / 19.998 gives about 22.16 pixels per world unit. The right edge 9.999 therefore lies 221.6
  // pixels from the centre 319.5, at 541.11.
  view.AreaWidth = 1.2 * 17;
  view.AreaHeight = 0.8 * 17;
  view.Zoom = 0.85;
  view.WindowXMin = -9.999;
  view.WindowYMin = -6.923;
  view.WindowXMax = 9.999;
  view.WindowYMax = 6.923;
  // Without this call the view would keep the scales and offsets derived for the standard window.
  RecomputeView(view);
  return view;
}

// The angle is in degrees, and a positive one turns counterclockwise on the screen: at 90, a point
// to the right of the centre lands above it.
ViewMapping TurnedStandardView(double degrees) {
  ViewMapping view = StandardView();
  view.Rotation = degrees;
  RecomputeView(view);
  return view;
}

TEST(RecomputeView, GivesTheDerivedFieldsOfTheStandardMapping) {
  const ViewMapping view = StandardView();
  struct Case {
    const char* field;
    double actual;
    double expected;
  };
  // ScaleY is negative because pixel rows count downwards while world y grows upwards. The edges
  // follow from scale and offset: 2.1667 * 130.354 is 282.44, so they lie at 319.5 - 282.44 =
  // 37.06 and 319.5 + 282.44 = 601.94.
  const Case cases[] = {
      {"ScaleX", view.ScaleX, 130.354},
      {"ScaleY", view.ScaleY, -104.7},
      {"OffsetX", view.OffsetX, 319.5},
      {"OffsetY", view.OffsetY, 174.5},
      {"PixelXOfXMin", view.PixelXOfXMin, 37.06},
      {"PixelXOfXMax", view.PixelXOfXMax, 601.94},
      {"PixelYOfYMin", view.PixelYOfYMin, 331.55},
      {"PixelYOfYMax", view.PixelYOfYMax, 17.45},
      {"PixelCentreX", view.PixelCentreX, 319.5},
      {"PixelCentreY", view.PixelCentreY, 174.5},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 0.005) << c.field;
}

TEST(WorldToPixel, MapsWorldPointsOfKnownViewsToTheirPixels) {
  struct Case {
    const char* name;
    ViewMapping view;
    double x, y;
    double px, py;
  };
  const double cx = 0;  // the windows below are centred on the origin
  const double cy = 0;
  const Case cases[] = {
      {"standard origin", StandardView(), 0, 0, 319.5, 174.5},
      {"standard bottom left", StandardView(), -2.1667, -1.5, 37.06, 331.55},
      {"standard top right", StandardView(), 2.1667, 1.5, 601.94, 17.45},
      {"plot origin", StandardSetPlotView(), 0, 0, 319.5, 209.4},
      {"plot bottom left", StandardSetPlotView(), -9.999, -6.923, 97.89, 328.06},
      {"plot top right", StandardSetPlotView(), 9.999, 6.923, 541.11, 90.74},
      // Turning by 90 takes (cx + 1, cy) to where (cx, cy + 1) lies unturned.
      {"turned 90", TurnedStandardView(90), cx + 1, cy, 319.5, 174.5 - 104.7},
      {"turned 180", TurnedStandardView(180), cx + 1, cy, 319.5 - 130.354, 174.5},
  };
  for (const Case& c : cases) {
    const PixelPoint p = WorldToPixel({c.x, c.y}, c.view);
    EXPECT_NEAR(p.x, c.px, 0.01) << c.name;
    EXPECT_NEAR(p.y, c.py, 0.01) << c.name;
  }
}

TEST(WorldToPixel, TakesPointsNextToTheCentresVerticalAsOnItWhateverTheTurn) {
  // An x offset of 0.000005 must give exactly the pixel of offset 0, hence EXPECT_EQ and not a
  // tolerance. At 0.0001 the offset counts again, although unturned it moves the point by only
  // about 0.013 pixels.
  for (double degrees : {0.0, 30.0, 90.0}) {
    const ViewMapping view = TurnedStandardView(degrees);
    const PixelPoint on = WorldToPixel({0, 1}, view);
    const PixelPoint near = WorldToPixel({0.000005, 1}, view);
    const PixelPoint off = WorldToPixel({0.0001, 1}, view);
    EXPECT_EQ(near.x, on.x) << degrees;
    EXPECT_EQ(near.y, on.y) << degrees;
    EXPECT_NE(off.x, on.x) << degrees;
  }
}

TEST(ToPixel, CountsEveryAxisOtherThanXAsY) {
  const ViewMapping view = StandardView();
  EXPECT_DOUBLE_EQ(ToPixel(1, 'x', view), view.ScaleX + view.OffsetX);
  EXPECT_DOUBLE_EQ(ToPixel(1, 'y', view), view.ScaleY + view.OffsetY);
  EXPECT_DOUBLE_EQ(ToPixel(1, 'z', view), view.ScaleY + view.OffsetY);
}

TEST(InsideWindow, AllowsAMillionthOfTheXSpanOnBothAxes) {
  ViewMapping view = StandardView();
  view.WindowXMin = 0;
  view.WindowXMax = 10;
  view.WindowYMin = 0;
  // The tolerance is 10 / 1000000 = 0.00001 on both axes, so y may reach 0.00101: 0.001005 is
  // inside and 0.00102 is not. A tolerance taken from the y span would be 0.000000001 and would
  // reject 0.001005.
  view.WindowYMax = 0.001;  // a y span far smaller than the tolerance's x span
  RecomputeView(view);
  struct Case {
    double x, y;
    bool inside;
  };
  const Case cases[] = {
      {10.000005, 0, true}, {10.0001, 0, false}, {-0.000005, 0, true}, {-0.0001, 0, false},
      {5, 0.001005, true},  {5, 0.00102, false}, {5, -0.000005, true}, {5, 0.0005, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InsideWindow(c.x, c.y, view), c.inside) << c.x << ", " << c.y;
  }
}

TEST(InsideWindow, TakesTheBoundsInEitherOrder) {
  ViewMapping view = StandardView();
  // With the bounds swapped, a plain test of min <= x <= max would reject every x, including 5.
  view.WindowXMin = 10;
  view.WindowXMax = 0;
  RecomputeView(view);
  EXPECT_TRUE(InsideWindow(5, 0, view));
  EXPECT_FALSE(InsideWindow(11, 0, view));
}

TEST(ResetView, KeepsTheFactorsAndForgetsEveryOtherField) {
  ViewMapping cluttered;
  // Fills each field with a different non-zero value, so that a field ResetView forgets shows up
  // by its number when compared with the view reset from a fresh one.
  for (int k = 0; k < ViewMappingFieldCount; ++k) ViewField(cluttered, k) = 7.5 * (k + 1);
  cluttered.PixelsPerUnitX = 30;
  cluttered.PixelsPerUnitY = -18;
  ResetView(cluttered);

  ViewMapping clean;
  clean.PixelsPerUnitX = 30;
  clean.PixelsPerUnitY = -18;
  ResetView(clean);
  for (int k = 0; k < ViewMappingFieldCount; ++k) {
    EXPECT_EQ(ViewField(cluttered, k), ViewField(clean, k)) << "field " << k;
  }
  EXPECT_EQ(cluttered.PixelsPerUnitX, 30);
  EXPECT_EQ(cluttered.Rotation, 0);
}

TEST(RecomputeView, ReportsAnEmptyWindowAndKeepsEveryFieldFinite) {
  struct Case {
    const char* name;
    double xmin, xmax, ymin, ymax;
  };
  // An empty window has no span to divide by. RecomputeView must report this by returning false
  // and still leave finite numbers, because WorldToPixel is called on the same view afterwards.
  const Case cases[] = {
      {"zero width", 3, 3, -1, 1}, {"zero height", -1, 1, 2, 2}, {"both", 0, 0, 0, 0}};
  for (const Case& c : cases) {
    ViewMapping view = StandardView();
    view.WindowXMin = c.xmin;
    view.WindowXMax = c.xmax;
    view.WindowYMin = c.ymin;
    view.WindowYMax = c.ymax;
    EXPECT_FALSE(RecomputeView(view)) << c.name;
    for (int k = 0; k < ViewMappingFieldCount; ++k) {
      EXPECT_TRUE(std::isfinite(ViewField(view, k))) << c.name << " field " << k;
    }
    const PixelPoint p = WorldToPixel({1, 1}, view);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.name;
  }
  ViewMapping view = StandardView();
  EXPECT_TRUE(RecomputeView(view));
}

TEST(ViewField, NamesTheFieldsInFileOrder) {
  ViewMapping view;
  // These numbers are part of the file format, since field k is stored at offset 6k. Moving a
  // field changes the meaning of saved files. Valid numbers run from 0 to 23.
  ViewField(view, 0) = 1;
  ViewField(view, 4) = 2;
  ViewField(view, 13) = 3;
  ViewField(view, 23) = 4;
  EXPECT_EQ(view.PixelsPerUnitX, 1);
  EXPECT_EQ(view.Rotation, 2);
  EXPECT_EQ(view.WindowYMax, 3);
  EXPECT_EQ(view.PixelCentreY, 4);
  EXPECT_DEBUG_DEATH(ViewField(view, 24), "ViewMappingFieldCount");
  EXPECT_DEBUG_DEATH(ViewField(view, -1), "ViewMappingFieldCount");
}

TEST(ViewMappingImage, HoldsFieldKAsARealAtOffsetSixK) {
  const ViewMapping view = StandardView();
  const auto bytes = EncodeViewMapping(view);
  for (int k = 0; k < ViewMappingFieldCount; ++k) {
    const document::Real48Bytes field = document::EncodeReal48(ViewField(view, k));
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(bytes[6 * static_cast<std::size_t>(k) + i], field[i]) << "field " << k;
    }
  }
  const ViewMapping back = DecodeViewMapping(bytes);
  EXPECT_EQ(EncodeViewMapping(back), bytes);
  // A stored value has fewer mantissa bits than a double, so 639.0 / 25 comes back rounded. The
  // comparison has to be with ToReal48 of the number, not with the number itself.
  EXPECT_EQ(back.PixelsPerUnitX, document::ToReal48(639.0 / 25));
}

TEST(ViewMappingImage, ReadsAFieldWithExponentByteZeroAsZero) {
  auto bytes = EncodeViewMapping(StandardView());
  // The exponent is the first byte of a field, so field 2 starts at byte 12 and field 4 at byte
  // 24. A zero there means the value 0 whatever the other five bytes hold.
  bytes[12] = 0;  // LayoutLeft, with non-zero bytes after the exponent
  for (std::size_t i = 13; i < 18; ++i) bytes[i] = 0x5A;
  bytes[24] = 0;  // Rotation
  // Byte 29 is the last of field 4 and holds the sign bit. Setting it checks that the result is
  // plain zero and not negative zero.
  bytes[29] = 0xFF;
  const ViewMapping view = DecodeViewMapping(bytes);
  EXPECT_EQ(view.LayoutLeft, 0);
  EXPECT_EQ(view.Rotation, 0);
  EXPECT_FALSE(std::signbit(view.Rotation));
}

class CalibrationFile : public ::testing::Test {
 protected:
  // The file name used below is relative, so each test depends on this folder being the current
  // one. It is a member so that it exists before the test body starts.
  testsupport::CurrentTempDirectory dir_{"plotwell-view"};
  static void WriteBytes(const std::vector<char>& bytes) {
    // Binary mode keeps bytes that look like line ends unchanged. The stream closes when the
    // function returns, so the data is on file before anything reads it.
    std::ofstream out("PWCAL.DAT", std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<char> FileBytes() {
    std::ifstream in("PWCAL.DAT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Turns the exception into a number the tests can compare; 0 means that the read ended without a
  // ProgramExit.
  int ReadStatus() {
    testsupport::TestMachine rig;
    platform::Machine& machine = rig.machine;
    ViewMapping view;
    try {
      (void)ReadCalibrationFile(machine.files, view);
    } catch (const platform::ProgramExit& exit) {
      return exit.status;
    }
    return 0;
  }
};

TEST_F(CalibrationFile, WrittenViewIsReadBackWithEveryByte) {
  testsupport::TestMachine rig;
  platform::Machine& machine = rig.machine;
  ViewMapping written = StandardView();
  written.PixelsPerUnitX = 27.1;
  RecomputeView(written);
  EXPECT_TRUE(WriteCalibrationFile(machine.files, written));
  EXPECT_EQ(FileBytes().size(), ViewMappingBytes);

  ViewMapping read;
  EXPECT_TRUE(ReadCalibrationFile(machine.files, read));
  EXPECT_EQ(EncodeViewMapping(read), EncodeViewMapping(written));
  EXPECT_EQ(read.PixelsPerUnitX, document::ToReal48(27.1));
}

TEST_F(CalibrationFile, ReadsOnlyTheFirstRecordOfALongerFile) {
  const auto image = EncodeViewMapping(StandardView());
  std::vector<char> bytes(image.begin(), image.end());
  // The ten extra bytes must neither fail the read nor change the view.
  bytes.insert(bytes.end(), 10, '\x7f');
  WriteBytes(bytes);
  testsupport::TestMachine rig;
  platform::Machine& machine = rig.machine;
  ViewMapping view;
  EXPECT_TRUE(ReadCalibrationFile(machine.files, view));
  EXPECT_EQ(EncodeViewMapping(view), image);
}

TEST_F(CalibrationFile, MissingOrShortFileEndsTheProgramWithItsErrorNumber) {
  // The order matters: the first read needs the folder still empty. The file written next has 143
  // bytes, one less than the 24 * 6 = 144 of a full record.
  EXPECT_EQ(ReadStatus(), 2);
  WriteBytes(std::vector<char>(143, '\x81'));
  EXPECT_EQ(ReadStatus(), 100);
}

}  // namespace
}  // namespace graphics
