/*
 * Draws one varied scene through the painter, writes page 0 of the display as SVG, PDF and PNG,
 * and measures how closely each picture gives back the pixels of the page. The SVG and PDF are
 * first drawn back into a PNG, while the PNG is sampled down before the comparison. The other
 * tests check how height follows width, the refusal of a width out of range and the wording of
 * failed writes.
 */
#include "hosts/picture_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hosts/png_writer_internal.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/painter.h"
#include "support/picture_match.h"
#include "support/status_text.h"
#include "support/temp_folder.h"

namespace hosts {
namespace {

namespace fs = std::filesystem;

// Lines of both thicknesses in every direction, some cut by a viewport, text of each font and a
// fill, over a coloured background.
void DrawScene(platform::Painter& p) {
  p.ResetState();
  p.SetBackground(platform::Colour::Blue);
  p.ClearPage();
  // Spokes 15 degrees apart (pi / 12) and 160 pixels long, thin and thick in turn. The index 2 + i
  // % 14 stays within 2 to 15, so no spoke takes index 1, the blue of the background.
  for (int i = 0; i < 24; ++i) {
    p.SetColour(platform::ColourOfIndex(2 + i % 14));
    p.SetLineThickness(i % 2 ? 3 : 1);
    const double a = i * 3.14159265 / 12;
    p.Line(320, 175, 320 + static_cast<int>(std::lround(160 * std::cos(a))),
           175 + static_cast<int>(std::lround(160 * std::sin(a))));
  }
  p.SetViewport({20, 20, 200, 120}, platform::Clipping::On);
  p.SetColour(platform::Colour::Yellow);
  p.SetLineThickness(3);
  // The lines run from y = -30 to y = 150, past the top and the bottom of the viewport, so none is
  // drawn whole.
  for (int x = -50; x < 250; x += 20) p.Line(x, -30, x + 60, 150);
  // The whole screen has to be the viewport again before the text and the triangle, which lie
  // outside the small one.
  p.SetViewport({0, 0, platform::ScreenWidth - 1, platform::ScreenHeight - 1},
                platform::Clipping::On);
  p.SetLineThickness(1);
  p.SetColour(platform::Colour::White);
  p.TextAt(420, 20, "Bitmap 0123");
  p.SetFont(platform::FontFace::Small);
  p.TextAt(420, 60, "Stroke y = x^2");
  p.SetColour(platform::Colour::LightRed);
  // The three lines have to close the triangle before the fill: it starts inside at (525, 270) and
  // has their colour, LightRed, as its border.
  p.Line(450, 250, 600, 250);
  p.Line(600, 250, 525, 330);
  p.Line(525, 330, 450, 250);
  p.SetFill(platform::FillPattern::Solid, platform::Colour::LightGreen);
  p.FloodFill(525, 270, platform::Colour::LightRed);
}

struct PictureWriterTest : ::testing::Test {
  testsupport::CurrentTempDirectory dir{"plotwell-picture-writer"};
  std::unique_ptr<platform::Display> display = std::make_unique<platform::Display>();
  // Has to stay below display: members are initialised in the order of declaration, and the
  // painter is built from *display.
  platform::Painter painter{*display};
  const platform::Page& Page() const { return display->PageAt(0); }
};

TEST_F(PictureWriterTest, LinesOfBothThicknessesDrawnBackLightThePixelsOfThePage) {
  DrawScene(painter);
  const picture_match::Indices page = picture_match::OfPage(Page());
  const picture_match::Colours colours = picture_match::ColoursOf(page);
  for (const char* name : {"scene.svg", "scene.pdf"}) {
    SCOPED_TRACE(name);
    const PictureFormat format =
        fs::path(name).extension() == ".svg" ? PictureFormat::Svg : PictureFormat::Pdf;
    ASSERT_EQ(testsupport::ReasonOf(WritePicture(name, Page(), format)), "");
    ASSERT_EQ(picture_match::DrawBack(name, "back.png"), 0);
    const picture_match::Match m = picture_match::Compare(
        page, picture_match::OfImage(picture_match::ReadPng("back.png"), colours));
    EXPECT_GE(m.ShareA(), 0.97);
    EXPECT_GE(m.ShareB(), 0.97);
  }
  ASSERT_EQ(testsupport::ReasonOf(WritePicture("scene.png", Page(), PictureFormat::Png)), "");
  const picture_match::RgbImage big = picture_match::ReadPng("scene.png");
  // With no width given the PNG is 1280 by 960. The page is 640 by 350, so it is stretched 2 times
  // across but about 2.74 times down, and has to be sampled down before a comparison by pixel.
  ASSERT_EQ(big.width, 1280);
  ASSERT_EQ(big.height, 960);
  const picture_match::Match m =
      picture_match::Compare(page, picture_match::SampledDown(big, colours));
  EXPECT_GE(m.ShareA(), 0.99);
  EXPECT_GE(m.ShareB(), 0.99);
}

TEST_F(PictureWriterTest, AnySizeIsFourByThreeAndOutOfRangeSizesAreRefused) {
  DrawScene(painter);
  // Height is three quarters of the width, whatever the shape of the page: 400 gives 300, and 2000
  // gives 1500 below.
  const platform::Result<std::vector<std::uint8_t>> svg =
      EncodePicture(Page(), PictureFormat::Svg, {.width = 400});
  ASSERT_TRUE(svg);
  EXPECT_NE(
      std::string(svg.Value().begin(), svg.Value().end()).find("width=\"400px\" height=\"300px\""),
      std::string::npos);
  ASSERT_EQ(
      testsupport::ReasonOf(WritePicture("wide.png", Page(), PictureFormat::Png, {.width = 2000})),
      "");
  const picture_match::RgbImage wide = picture_match::ReadPng("wide.png");
  EXPECT_EQ(wide.width, 2000);
  EXPECT_EQ(wide.height, 1500);

  EXPECT_EQ(testsupport::ReasonOf(EncodePicture(Page(), PictureFormat::Pdf, {.width = 8})),
            "a picture is 16 to 16384 wide, not 8");
}

TEST_F(PictureWriterTest, AFailedWriteIsSaid) {
  EXPECT_EQ(testsupport::ReasonOf(WritePicture("no-such-folder/a.svg", Page(), PictureFormat::Svg)),
            "cannot create no-such-folder/a.svg: No such file or directory");
  // On Linux /dev/full opens normally and then fails each write for lack of space, which reaches
  // the write error instead of the create error above. Systems without the device pass over this
  // check.
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(testsupport::ReasonOf(WritePicture("/dev/full", Page(), PictureFormat::Pdf)),
              "cannot write /dev/full");
  }
}

}  // namespace
}  // namespace hosts
