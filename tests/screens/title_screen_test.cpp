/*
 * Tests the title sequence from its parts up: the clock-driven wait, the drawing and filling of a
 * rose, and then the whole screen. Time is the host's virtual clock, so elapsed time can be
 * checked closely. Drawings are judged by the colours of chosen pixels and by the box around a
 * colour, with tolerances for rounding. For the full sequence the host keeps the page shown at
 * each pause, giving one picture of the rose and one of the title.
 */
#include "screens/title_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "graphics/graphics_mode.h"
#include "screens/title_screen_internal.h"
#include "support/pixel_box.h"
#include "support/test_machine.h"

namespace screens {
namespace {

constexpr std::uint64_t Noon = hosts::NoonMs;
// This is 86,399,500 ms. A wait of 3000 ms from here has 2500 ms left when the time of day starts
// again at zero, so simply subtracting the start time would go wrong.
constexpr std::uint64_t HalfSecondBeforeMidnight = 24ull * 3600 * 1000 - 500;

struct WaitCase {
  const char* name;
  std::uint64_t start;
  int milliseconds;
};

TEST(WaitMilliseconds, WaitsItsLengthByTheClockAlsoAcrossMidnight) {
  const WaitCase cases[] = {
      {"noon", Noon, 1000},   {"across midnight", HalfSecondBeforeMidnight, 3000},
      {"one tick", Noon, 10}, {"zero", Noon, 0},
      {"negative", Noon, -5},
  };
  for (const WaitCase& c : cases) {
    testsupport::TestMachine t(testsupport::Folder::Memory, c.start);
    WaitMilliseconds(t.machine, c.milliseconds);
    // The difference is made signed because the lower bound for a zero or negative wait is -10;
    // compared as unsigned, that bound would be a huge number.
    const auto waited = static_cast<long>(t.host.VirtualMilliseconds() - c.start);
    // The clock reads whole hundredths, so the wait may end up to 10 ms early by real time.
    EXPECT_GE(waited, std::max(c.milliseconds, 0) - 10) << c.name;
    // Negative lengths count as zero, so -5 must be over within 20 ms.
    EXPECT_LE(waited, std::max(c.milliseconds, 0) + 20) << c.name;
  }
}

struct RoseCase {
  const char* name;
  double rotation;
  int n;
};

// Roses r = cos(n t) with even n: 2n petals meeting at the origin, the fill points of even i at
// the petal tips and those of odd i (negative radius) in the petals between them.
TEST(DrawRose, OutlinesInBlueAndFillsAlternatePetalsInTwoColours) {
  const RoseCase cases[] = {{"four petals", 0, 2}, {"eight petals turned", 22.5, 4}};
  for (const RoseCase& c : cases) {
    testsupport::TestMachine t{testsupport::Folder::Memory};
    const graphics::ViewMapping view = testsupport::StandardView();
    graphics::EnterGraphicsMode(t.machine);
    graphics::ClearGraphicsPage(t.machine.painter);
    DrawRose(t.machine, view, {.Rotation = c.rotation, .B = 0, .C = 1, .N = c.n, .Kind = 10},
             {.LineColour = platform::Colour::Blue, .FillColour = platform::Colour::Yellow});
    const platform::Page& page = t.machine.display.PageAt(t.machine.painter.DrawPage());

    // The outline reaches radius 1 at the petal tips, at angles k pi / n turned.
    const testsupport::Box blue = testsupport::BoxOf(page, platform::Colour::Blue);
    // The limits start inside out, so the first tip replaces all four of them.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    // For n = 2 without rotation the tips are at 0, 90, 180 and 270 degrees. The box around them
    // is compared with the box of blue pixels, to within 2 pixels.
    for (int k = 0; k < 2 * c.n; ++k) {
      const double angle = k * M_PI / c.n + c.rotation * M_PI / 180;
      const graphics::PixelPoint p =
          graphics::WorldToPixel({std::cos(angle), std::sin(angle)}, view);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    EXPECT_NEAR(blue.left, left, 2) << c.name;
    EXPECT_NEAR(blue.right, right, 2) << c.name;
    EXPECT_NEAR(blue.top, top, 2) << c.name;
    EXPECT_NEAR(blue.bottom, bottom, 2) << c.name;

    std::optional<platform::Colour> secondColour;
    for (int i = 0; i < 2 * c.n; ++i) {
      const double theta = i * M_PI / c.n + c.rotation * M_PI / 180;
      // The cosine is 1 for even i and -1 for odd i, so r is 0.9 or -0.9: inside a petal, just
      // short of its tip. For n = 2 and i = 1 the angle is 90 degrees and r is -0.9, which samples
      // the petal at (0, -0.9). The rotation belongs in theta alone, as it turns the figure
      // without changing its radius.
      const double r = 0.9 * std::cos(c.n * (i * M_PI / c.n));
      const platform::Colour colour =
          testsupport::ColourAt(page, view, r * std::cos(theta), r * std::sin(theta));
      if (i % 2 == 0) {
        EXPECT_EQ(colour, platform::Colour::Yellow) << c.name << " petal " << i;
      } else {
        // The second fill colour isn't given to DrawRose, so the first odd petal sets it and the
        // remaining odd ones must match. An index of at least 2 also shows that the petal was
        // filled at all, as the cleared page has index 0.
        if (!secondColour) secondColour = colour;
        EXPECT_EQ(colour, *secondColour) << c.name << " petal " << i;
        EXPECT_GE(platform::Index(colour), 2) << c.name << " petal " << i;
      }
    }
    // A flood fill that escapes through a gap in the outline would spread over the page, so two
    // opposite corners are enough to notice it.
    EXPECT_EQ(page.At(0, 0), 0) << c.name << ": a fill leaked out of the rose";
    EXPECT_EQ(page.At(639, 349), 0) << c.name << ": a fill leaked out of the rose";
  }
}

TEST(ShowTitleScreen, ShowsARoseThenTheTitleForAboutFourSecondsWithoutReadingKeys) {
  testsupport::TestMachine t{testsupport::Folder::Memory};
  // This must be set before the call, or there would be no pages to inspect afterwards.
  t.host.keepPagesAtPauses = true;
  ShowTitleScreen(t.machine, testsupport::StandardView());
  const auto took = static_cast<long>(t.host.VirtualMilliseconds() - Noon);
  // The 20 ms below four seconds is twice the 10 ms by which a single wait may end early.
  EXPECT_GE(took, 3980);
  EXPECT_LT(took, 4200);
  EXPECT_EQ(t.host.KeysRead(), 0u);
  EXPECT_FALSE(t.machine.display.GraphicsMode());
  ASSERT_EQ(t.host.pagesAtPauses.size(), 2u);

  const platform::Page& rose = t.host.pagesAtPauses[0];
  // The rose's background isn't a fixed colour, so it is taken from a corner and then required to
  // cover more than half of the 224,000 pixels.
  const platform::Colour background = testsupport::PixelColour(rose, 0, 0);
  EXPECT_GE(platform::Index(background), 2);
  EXPECT_GT(testsupport::CountOf(rose, platform::Colour::Blue), 50);
  EXPECT_GT(testsupport::CountOf(rose, background), 640 * 350 / 2);

  const platform::Page& title = t.host.pagesAtPauses[1];
  // The multiplication comes first: 640 * 350 * 9 / 10 is 201,600, whereas 9 / 10 alone would be 0
  // in integers.
  EXPECT_GT(testsupport::CountOf(title, platform::Colour::Brown), 640 * 350 * 9 / 10);
  // Both words have the same colour, so the page is split into an upper and a lower band to get a
  // box for each. The split lies midway between the expected centres: (110 + 215) / 2 = 162.5.
  const testsupport::Box tesmar =
      testsupport::BoxOf(title, platform::Colour::LightMagenta, testsupport::Rows(0, 162));
  const testsupport::Box plotwell =
      testsupport::BoxOf(title, platform::Colour::LightMagenta, testsupport::Rows(163, 349));
  // Stops here if either word is absent, because the measurements below need a real box.
  ASSERT_TRUE(tesmar.found && plotwell.found);
  EXPECT_NEAR(tesmar.CentreX(), 320, 6);
  EXPECT_NEAR(tesmar.CentreY(), 110, 8);
  EXPECT_NEAR(plotwell.CentreX(), 320, 6);
  EXPECT_NEAR(plotwell.CentreY(), 215, 12);  // the descender-free line sits on its centre
  for (const testsupport::Box& line : {tesmar, plotwell}) {
    EXPECT_GE(line.bottom - line.top, 50);
    EXPECT_LE(line.bottom - line.top, 100);
    EXPECT_LT(line.right - line.left, 600);
  }
}

}  // namespace
}  // namespace screens
