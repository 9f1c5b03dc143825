// The pictures of every kind of screen, drawn back onto the 640 x 350 grid, light the pixels the
// screen shows, in its colours: the SVG by rsvg-convert, the PDF by pdftoppm, the 1280 x 960 PNG
// taken down to the page's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "e2e/replay_support.h"
#include "graphics/world_drawing.h"
#include "hosts/png_writer_internal.h"
#include "hosts/svg_picture.h"
#include "platform/rounding.h"
#include "support/picture_match.h"
#include "support/status_text.h"
#include "support/test_machine.h"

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
    ASSERT_EQ(testsupport::ReasonOf(hosts::ReadPng((dir / "shot.png").string(), shotPage)), "");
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
    if (big.width > 0) ExpectMatch(shot, picture_match::SampledDown(big, colours), "PNG");
  }
}

using Rgb = std::array<int, 3>;

// The relative luminance of WCAG 2, 0 to 1, and the contrast ratio of two colours.
double Luminance(const Rgb& c) {
  double l = 0;
  const double weight[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double v = c[i] / 255.0;
    l += weight[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return l;
}
double Contrast(const Rgb& a, const Rgb& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The grey a colour prints as (luma of ITU-R BT.601 on the stored values), 0 to 1.
double Grey(const Rgb& c) {
  return (0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]) / 255;
}
bool Chromatic(const Rgb& c) {
  return c[0] != c[1] || c[1] != c[2];
}

std::set<Rgb> FillColours(const std::string& svg) {
  const std::regex fill(R"re(fill="#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})")re");
  std::set<Rgb> colours;
  for (std::sregex_iterator it(svg.begin(), svg.end(), fill), end; it != end; ++it) {
    colours.insert({std::stoi((*it)[1], nullptr, 16), std::stoi((*it)[2], nullptr, 16),
                    std::stoi((*it)[3], nullptr, 16)});
  }
  return colours;
}

// The paper pictures of the plot of F, G and H: white behind, every colour but the grid's
// light grey readable on white (contrast of at least 4.5), the curves' colours apart in grey
// by at least 15 %, the PNG painted in the same colours with the frame black.
TEST(Pictures, PaperPicturesAreReadableOnWhiteAndTheCurvesApartInGrey) {
  e2e::ReplayDir dir;
  const int status =
      dir.Run("N{svg paper.svg paper}{picture paper.png paper}{pdf paper.pdf paper}");
  ASSERT_EQ(status, 125) << dir.LastErrors();
  const std::string svg = dir.ReadText("paper.svg");
  const Rgb white{255, 255, 255};
  EXPECT_NE(svg.find("<rect width=\"1280\" height=\"960\" fill=\"#ffffff\"/>"), std::string::npos);
  const std::set<Rgb> colours = FillColours(svg);
  std::vector<Rgb> curves;
  int greys = 0;
  for (const Rgb& c : colours) {
    if (c == white) continue;
    if (!Chromatic(c) && Luminance(c) > 0.4) {
      ++greys;  // the grid
      continue;
    }
    EXPECT_GE(Contrast(c, white), 4.5) << c[0] << " " << c[1] << " " << c[2];
    if (Chromatic(c)) curves.push_back(c);
  }
  EXPECT_EQ(greys, 1);
  ASSERT_EQ(curves.size(), 3u) << "F, G and H, each in its own colour";
  for (std::size_t i = 0; i < curves.size(); ++i) {
    for (std::size_t j = i + 1; j < curves.size(); ++j) {
      EXPECT_GE(std::fabs(Grey(curves[i]) - Grey(curves[j])), 0.15) << i << " " << j;
    }
  }

  // The PNG: white behind, and every curve colour among its solid pixels.
  const picture_match::RgbImage png = picture_match::ReadPng(dir / "paper.png");
  ASSERT_EQ(png.width, 1280);
  std::map<Rgb, int> seen;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const std::uint8_t* p = png.At(x, y);
      ++seen[{p[0], p[1], p[2]}];
    }
  }
  EXPECT_GT(seen[white], png.width * png.height / 2);
  for (const Rgb& c : curves) EXPECT_GT(seen[c], 20) << c[0] << " " << c[1] << " " << c[2];

  // Across the middle of the plot: the frame's left and right borders black, the grid light
  // grey between them.
  const int row = png.height / 2 + 20;
  auto colourAt = [&](int x) {
    const std::uint8_t* p = png.At(x, row);
    return Rgb{p[0], p[1], p[2]};
  };
  // The darkest of the few pixels from the first one not white, walking by `step` from `x`.
  auto borderFrom = [&](int x, int step) {
    while (colourAt(x) == white) x += step;
    Rgb darkest = colourAt(x);
    for (int i = 0; i < 6; ++i, x += step) {
      if (Luminance(colourAt(x)) < Luminance(darkest)) darkest = colourAt(x);
    }
    return darkest;
  };
  const Rgb black{0, 0, 0};
  const Rgb gridGrey{0xC0, 0xC0, 0xC0};
  EXPECT_EQ(borderFrom(0, 1), black);
  EXPECT_EQ(borderFrom(png.width - 1, -1), black);
  int gridPixels = 0;
  for (int x = png.width / 4; x < png.width * 3 / 4; ++x) gridPixels += colourAt(x) == gridGrey;
  EXPECT_GT(gridPixels, 10);

  // The PDF, drawn back, is white behind too.
  ASSERT_EQ(picture_match::DrawBack(dir / "paper.pdf", dir / "pdf.png"), 0);
  const picture_match::RgbImage back = picture_match::ReadPng(dir / "pdf.png");
  ASSERT_GT(back.width, 0);
  EXPECT_EQ(Rgb({back.At(0, 0)[0], back.At(0, 0)[1], back.At(0, 0)[2]}), white);
}

// G's formula line stands in the band of rows 42 to 84, which the frame reaches into: the top
// border of a rectangular plot, the pi/2 label of a polar one. There the paper pictures draw
// the frame black, as they draw the rest of it, not in the grid's grey. The pictures are read
// at their own size, 1280 x 960, where a line one screen pixel wide is two pixels wide: the
// darkest of the pixels whose centres lie in a screen pixel tells its ink, black at least
// partly covering it, or grey (192) and lighter.
TEST(Pictures, PaperPicturesDrawTheFrameBlackWhereTheLegendOfGStands) {
  struct Case {
    const char* name;
    std::string keys;
    bool polar;
  };
  const Case cases[] = {
      {"G", "M", false},
      {"F, G and H", "N", false},
      {"F with G", "O", false},
      {"polar F with G", "K{down}{down}{down}{down}{down}P{enter}{down}{down}{enter}O", true},
  };
  constexpr int bandTop = 42;
  constexpr int bandBottom = 84;
  constexpr int frameColour = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::ReplayDir dir;
    ASSERT_EQ(dir.Run(c.keys + "{shot shot.png}{svg paper.svg paper}{pdf paper.pdf paper}"
                               "{picture paper.png paper}"),
              125)
        << dir.LastErrors();
    platform::Page shot;
    ASSERT_EQ(testsupport::ReasonOf(hosts::ReadPng((dir / "shot.png").string(), shot)), "");
    // The screen pixels of the frame in the band: the pi/2 label, or the top border, the
    // topmost long run of the frame's colour.
    std::vector<platform::Point> frame;
    for (int y = bandTop; y <= bandBottom && (c.polar || frame.empty()); ++y) {
      std::vector<platform::Point> run;
      for (int x = 0; x <= platform::ScreenWidth; ++x) {
        if (x < platform::ScreenWidth && shot.At(x, y) == frameColour) {
          run.push_back({x, y});
        } else {
          if (c.polar || run.size() > 300) frame.insert(frame.end(), run.begin(), run.end());
          run.clear();
        }
      }
    }
    ASSERT_GT(frame.size(), c.polar ? 50u : 300u);

    const std::string quoted = "' '";
    ASSERT_EQ(std::system(("rsvg-convert -o '" + (dir / "svg.png").string() + quoted +
                           (dir / "paper.svg").string() + "'")
                              .c_str()),
              0);
    ASSERT_EQ(std::system(("pdftoppm -png -singlefile -scale-to-x 1280 -scale-to-y 960 '" +
                           (dir / "paper.pdf").string() + quoted + (dir / "pdf").string() + "'")
                              .c_str()),
              0);
    for (const char* file : {"svg.png", "pdf.png", "paper.png"}) {
      SCOPED_TRACE(file);
      const picture_match::RgbImage picture = picture_match::ReadPng(dir / file);
      ASSERT_EQ(picture.width, 1280);
      ASSERT_EQ(picture.height, 960);
      const double across = picture.width / double{platform::ScreenWidth};
      const double down = picture.height / double{platform::ScreenHeight};
      int notBlack = 0;
      for (const platform::Point& at : frame) {
        int darkest = 255;
        for (int y = static_cast<int>(at.y * down); y < (at.y + 1) * down; ++y) {
          for (int x = static_cast<int>(at.x * across); x < (at.x + 1) * across; ++x) {
            if (y + 0.5 < at.y * down || x + 0.5 < at.x * across) continue;
            const std::uint8_t* p = picture.At(x, y);
            darkest = std::min(darkest, static_cast<int>(std::max({p[0], p[1], p[2]})));
          }
        }
        if (darkest >= 160 && ++notBlack <= 3) {
          ADD_FAILURE() << "(" << at.x << ", " << at.y << ") is " << darkest;
        }
      }
      EXPECT_EQ(notBlack, 0) << "of the frame's " << frame.size() << " pixels in the band";
    }
  }
}

std::string PageSize(const std::filesystem::path& pdf) {
  std::string out;
  if (std::FILE* p = popen(("pdfinfo '" + pdf.string() + "'").c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, p)) {
      if (std::string(line).rfind("Page size:", 0) == 0) out = line;
    }
    pclose(p);
  }
  return out;
}

// A4 and Letter pages, landscape, with the 4:3 picture as large as fits inside 15 mm margins,
// centred; the picture-sized PDF stays 1280 x 960 points.
TEST(Pictures, APdfOnA4OrLetterHoldsTheFourByThreePictureInsideTheMargins) {
  e2e::ReplayDir dir;
  ASSERT_EQ(dir.Run("L{pdf a4.pdf a4}{pdf letter.pdf letter}{pdf screen.pdf}"), 125)
      << dir.LastErrors();
  EXPECT_NE(PageSize(dir / "screen.pdf").find("1280 x 960 pts"), std::string::npos);
  struct Case {
    const char* file;
    const char* size;
    double widthPt, heightPt;
  };
  const double mm = 72 / 25.4;
  for (const Case& c : {Case{"a4.pdf", "841.89 x 595.276 pts (A4)", 297 * mm, 210 * mm},
                        Case{"letter.pdf", "792 x 612 pts (letter)", 792, 612}}) {
    SCOPED_TRACE(c.file);
    EXPECT_NE(PageSize(dir / c.file).find(c.size), std::string::npos) << PageSize(dir / c.file);
    // Drawn back at 2 pixels a point: the black of the plot's background is the picture.
    const int w = static_cast<int>(std::lround(2 * c.widthPt));
    const int h = static_cast<int>(std::lround(2 * c.heightPt));
    const std::string command = "pdftoppm -png -singlefile -scale-to-x " + std::to_string(w) +
                                " -scale-to-y " + std::to_string(h) + " '" +
                                (dir / c.file).string() + "' '" + (dir / "back").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const picture_match::RgbImage back = picture_match::ReadPng(dir / "back.png");
    ASSERT_EQ(back.width, w);
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = back.At(x, y);
        if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    const double margin = 2 * 15 * mm;
    EXPECT_GE(left, margin - 1);
    EXPECT_GE(top, margin - 1);
    EXPECT_LE(right, w - margin + 1);
    EXPECT_LE(bottom, h - margin + 1);
    const double pictureWidth = right - left + 1, pictureHeight = bottom - top + 1;
    EXPECT_NEAR(pictureWidth / pictureHeight, 4.0 / 3, 0.01);
    // As large as fits: the picture fills the room between two of the margins.
    EXPECT_NEAR(std::min((w - 2 * margin) / pictureWidth, (h - 2 * margin) / pictureHeight), 1,
                0.01);
    EXPECT_NEAR(left, w - 1 - right, 2) << "centred across";
    EXPECT_NEAR(top, h - 1 - bottom, 2) << "centred down";
  }
}

// The corners of every quadrilateral of the fills of one colour in an SVG, in its units.
std::vector<std::array<graphics::PixelPoint, 4>> QuadsOf(const std::string& svg,
                                                         const std::string& colour) {
  std::vector<std::array<graphics::PixelPoint, 4>> quads;
  const std::regex path("<path fill=\"" + colour + "\"[^>]* d=\"([^\"]*)\"");
  const std::regex quad(
      R"(M([-0-9.]+) ([-0-9.]+) L([-0-9.]+) ([-0-9.]+) L([-0-9.]+) ([-0-9.]+) L([-0-9.]+) ([-0-9.]+)Z)");
  for (std::sregex_iterator p(svg.begin(), svg.end(), path), end; p != end; ++p) {
    const std::string d = (*p)[1];
    for (std::sregex_iterator q(d.begin(), d.end(), quad); q != end; ++q) {
      std::array<graphics::PixelPoint, 4> corners;
      for (int i = 0; i < 4; ++i) {
        corners[i] = {std::stod((*q)[2 * i + 1]), std::stod((*q)[2 * i + 2])};
      }
      quads.push_back(corners);
    }
  }
  return quads;
}

// A circle as the polar grid draws its rings (72 segments), in an SVG eight times the screen's
// size: the middle line of each segment keeps within a quarter of a screen pixel of the
// circle, where the ends rounded to the screen's pixels stray up to half a pixel from it.
TEST(Pictures, AnEnlargedSvgOfACircleKeepsToTheCircle) {
  testsupport::GraphicsMachine screen;
  const graphics::ViewMapping view = testsupport::StandardView();
  const double radius = 0.8;  // inside the window of ±2.17 by ±1.5
  graphics::WorldArc({screen.machine.painter, view, {}},
                     {.Radius = radius, .LineColour = platform::Colour::Yellow});
  const int width = 8 * platform::ScreenWidth;
  const std::string svg = hosts::SvgPicture(screen.Page(), hosts::PictureStyle::Screen, width);
  const double perPixelX = double(width) / platform::ScreenWidth;
  const double perPixelY = double(hosts::PictureHeight(width)) / platform::ScreenHeight;

  // The circle on the screen: an ellipse about the centre's pixel, each pixel drawn about its
  // middle, half a pixel on.
  const graphics::PixelPoint centre = graphics::WorldToPixel({0, 0}, view);
  const double ax = std::fabs(graphics::WorldToPixel({radius, 0}, view).x - centre.x);
  const double ay = std::fabs(graphics::WorldToPixel({0, radius}, view).y - centre.y);
  // How far a point (in screen pixels, drawn about pixel middles) lies off the circle, along
  // the ray from its centre.
  auto offCircle = [&](double x, double y) {
    const double dx = x - (centre.x + 0.5), dy = y - (centre.y + 0.5);
    const double rho = std::hypot(dx / ax, dy / ay);
    return std::hypot(dx, dy) * std::fabs(1 - 1 / rho);
  };

  const auto quads = QuadsOf(svg, "#ffff55");
  ASSERT_GE(quads.size(), 72u);
  double smooth = 0, pixel = 0;
  for (const auto& q : quads) {
    // The middle line runs from halfway between corners 0 and 3 to halfway between 1 and 2.
    const graphics::PixelPoint a{(q[0].x + q[3].x) / 2 / perPixelX,
                                 (q[0].y + q[3].y) / 2 / perPixelY};
    const graphics::PixelPoint b{(q[1].x + q[2].x) / 2 / perPixelX,
                                 (q[1].y + q[2].y) / 2 / perPixelY};
    // A dot (the arc's start joined to itself) is a pixel wide, whatever its place.
    if (std::hypot(b.x - a.x, b.y - a.y) <= 1.001) continue;
    for (double t = 0.1; t < 0.95; t += 0.1) {
      smooth = std::max(smooth, offCircle(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)));
    }
  }
  // The same segments' ends rounded to pixels, as the screen draws them.
  for (int k = 0; k < 72; ++k) {
    const double theta = k * 2 * M_PI / 72;
    const graphics::PixelPoint p =
        graphics::WorldToPixel({radius * std::cos(theta), radius * std::sin(theta)}, view);
    pixel = std::max(pixel,
                     offCircle(platform::RoundToInt(p.x) + 0.5, platform::RoundToInt(p.y) + 0.5));
  }
  EXPECT_LT(smooth, 0.25);
  EXPECT_GT(pixel, 0.4);
}

}  // namespace
