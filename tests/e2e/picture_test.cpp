// The pictures of every kind of screen, drawn back onto the 640 x 350 grid, light the pixels the
// screen shows, in its colours: the SVG by rsvg-convert, the PDF by pdftoppm, the 1280 x 960 PNG
// taken down to the page's pixels.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/replay_support.h"
#include "hosts/png_writer.h"
#include "support/picture_match.h"

namespace {

struct Screen {
  const char* name;
  const char* keys;  // "@" stands for the shot and the three pictures of the screen then shown
};

const Screen Screens[] = {
    {"main menu", "@q"},
    {"introduction text page", "A@"},
    {"instructions page", "B{enter}@"},
    {"editor of F", "F{down}@"},
    {"rectangular plot", "L@"},
    {"rectangular plot of 1001 points", "K{down}{down}{down}{down}1001{enter}{esc}O@"},
    {"polar plot", "K{down}{down}{down}{down}{down}P{enter}{down}{down}{enter}O@"},
    {"elliptical plot", "K{down}{down}{down}{down}{down}E{enter}{down}{down}{enter}O@"},
    {"trace of a plot: cursor, tangent and read-out band", "N{right}{right}{right}s@"},
    {"calibration screen", "C{enter}@"},
    {"first pattern slide", "P@{busy}{enter}"},
    {"second pattern slide", "P{busy}{enter}@{enter}"},
    {"file manager", "I@"},
};

constexpr double MinShare = 0.97;

std::string Pictures() {
  return "{shot shot.png}{svg picture.svg}{pdf picture.pdf}{picture picture.png}";
}

void ExpectMatch(const picture_match::Indices& shot, const picture_match::Indices& back,
                 const std::string& what) {
  const picture_match::Match m = picture_match::Compare(shot, back);
  EXPECT_GT(m.litA, 0) << what;
  EXPECT_GE(m.ShareA(), MinShare) << what << ": " << m.matchedA << " of the screen's " << m.litA
                                  << " lit pixels are lit in the picture";
  EXPECT_GE(m.ShareB(), MinShare) << what << ": " << m.matchedB << " of the picture's " << m.litB
                                  << " lit pixels are lit on the screen";
}

// Every colour the SVG names, as #rrggbb, is a colour of the palette.
void ExpectPaletteColours(const std::string& svg) {
  const std::regex colour(R"re(fill="#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})")re");
  int seen = 0;
  for (std::sregex_iterator it(svg.begin(), svg.end(), colour), end; it != end; ++it, ++seen) {
    int rgb[3];
    for (int i = 0; i < 3; ++i) rgb[i] = std::stoi((*it)[i + 1], nullptr, 16);
    bool found = false;
    for (const platform::Rgb& p : platform::Palette) {
      found = found || (p.r == rgb[0] && p.g == rgb[1] && p.b == rgb[2]);
    }
    EXPECT_TRUE(found) << (*it)[0];
  }
  EXPECT_GT(seen, 0);
}

TEST(Pictures, EveryKindOfScreenDrawnBackLightsThePixelsOfItsShot) {
  for (const Screen& screen : Screens) {
    SCOPED_TRACE(screen.name);
    e2e::ReplayDir dir;
    const std::string keys = std::regex_replace(screen.keys, std::regex("@"), Pictures());
    const int status = dir.Run(keys, 20);
    EXPECT_TRUE(status == 0 || status == 125) << status << dir.LastErrors();
    EXPECT_EQ(dir.LastErrors(), "");

    platform::Page shotPage;
    ASSERT_EQ(hosts::ReadPng((dir / "shot.png").string(), shotPage), "");
    const picture_match::Indices shot = picture_match::OfPage(shotPage);
    const picture_match::Colours colours = picture_match::ColoursOf(shot);

    const std::string svg = dir.ReadText("picture.svg");
    EXPECT_NE(svg.find("width=\"1280px\" height=\"960px\""), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "no raster image in the SVG";
    ExpectPaletteColours(svg);
    ASSERT_EQ(picture_match::DrawBack(dir / "picture.svg", dir / "svg.png"), 0);
    ExpectMatch(shot, picture_match::OfImage(picture_match::ReadPng(dir / "svg.png"), colours),
                "SVG");

    const std::string pdf = dir.ReadText("picture.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pdf.find("/Image"), std::string::npos) << "no raster image in the PDF";
    ASSERT_EQ(picture_match::DrawBack(dir / "picture.pdf", dir / "pdf.png"), 0);
    ExpectMatch(shot, picture_match::OfImage(picture_match::ReadPng(dir / "pdf.png"), colours),
                "PDF");

    const picture_match::RgbImage big = picture_match::ReadPng(dir / "picture.png");
    EXPECT_EQ(big.width, 1280);
    EXPECT_EQ(big.height, 960);
    if (big.width > 0) ExpectMatch(shot, picture_match::SampledDown(big), "PNG");
  }
}

}  // namespace
