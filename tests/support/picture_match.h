// Test support for pictures: reading a PNG of any size as RGB, drawing an SVG or PDF back onto
// the 640 x 350 pixel grid with the desktop's own tools (rsvg-convert, pdftoppm), and telling
// how well the pixels lit in a drawn-back picture match the pixels of the page it was made of.
//
// A drawn-back picture is smoothed, so an edge pixel is a blend of two colours. Each pixel is
// read as the colour it holds most of: of the blends of two colours of the screen it was made
// from, the one that comes nearest, and of its two colours the one with the larger share; or
// as no colour when no blend comes near.
// A pixel is lit when its colour is not black. Lit pixels match when the other image has a
// pixel of the same colour at most one pixel away, across, down or diagonally.
#pragma once

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "hosts/png_writer_internal.h"
#include "platform/page.h"

namespace picture_match {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, row by row
  const std::uint8_t* At(int x, int y) const {
    return &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
  }
};

// An empty image when the file cannot be read.
inline RgbImage ReadPng(const std::filesystem::path& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  RgbImage out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, out.rgb.data(), 0, nullptr)) return {};
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

// The page's pixels as palette indices, row by row; -1 for a pixel of no colour.
using Indices = std::vector<int>;

inline Indices OfPage(const platform::Page& page) {
  return Indices(page.Pixels().begin(), page.Pixels().end());
}

// The colours a page holds, as a mask of bits 0 to 15.
using Colours = std::uint16_t;
constexpr Colours AllColours = 0xFFFF;

inline Colours ColoursOf(const Indices& pixels) {
  Colours mask = 0;
  for (const int c : pixels) mask |= c >= 0 ? static_cast<Colours>(1u << c) : 0;
  return mask;
}

// The colour a smoothed pixel holds most of, among `colours`.
inline int ColourOf(const std::uint8_t* rgb, Colours colours = AllColours) {
  const double p[3] = {double(rgb[0]), double(rgb[1]), double(rgb[2])};
  int best = -1;
  double bestResidual = 1e300;
  for (int a = 0; a < 16; ++a) {
    if (!(colours & (1u << a))) continue;
    for (int b = a; b < 16; ++b) {
      if (!(colours & (1u << b))) continue;
      const platform::Rgb& ca = platform::Palette[a];
      const platform::Rgb& cb = platform::Palette[b];
      const double va[3] = {double(ca.r), double(ca.g), double(ca.b)};
      const double vb[3] = {double(cb.r), double(cb.g), double(cb.b)};
      // The share t of colour a in the blend t a + (1 - t) b nearest the pixel.
      double num = 0, den = 0;
      for (int i = 0; i < 3; ++i) {
        num += (p[i] - vb[i]) * (va[i] - vb[i]);
        den += (va[i] - vb[i]) * (va[i] - vb[i]);
      }
      double t = den > 0 ? num / den : 1;
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      double residual = 0;
      for (int i = 0; i < 3; ++i) {
        const double d = p[i] - (t * va[i] + (1 - t) * vb[i]);
        residual += d * d;
      }
      if (residual < bestResidual) {
        bestResidual = residual;
        best = t >= 0.5 ? a : b;
      }
    }
  }
  return bestResidual <= 3 * 24.0 * 24.0 ? best : -1;
}

inline Indices OfImage(const RgbImage& image, Colours colours) {
  Indices out(static_cast<std::size_t>(image.width) * image.height, -1);
  std::map<std::uint32_t, int> known;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.At(x, y);
      const std::uint32_t key = (p[0] << 16) | (p[1] << 8) | p[2];
      auto it = known.find(key);
      if (it == known.end()) it = known.emplace(key, ColourOf(p, colours)).first;
      out[static_cast<std::size_t>(y) * image.width + x] = it->second;
    }
  }
  return out;
}

// A picture of width x 3/4 width, taken down to the page grid: each page pixel is the mean of
// the picture's pixels whose centres lie in it (as a drawing back at 640 x 350 smooths), read
// as the colour of `colours` it holds most of.
inline Indices SampledDown(const RgbImage& image, Colours colours = AllColours) {
  Indices out(platform::ScreenWidth * platform::ScreenHeight, -1);
  for (int y = 0; y < platform::ScreenHeight; ++y) {
    const int top = y * image.height / platform::ScreenHeight;
    const int bottom = std::max(top + 1, (y + 1) * image.height / platform::ScreenHeight);
    for (int x = 0; x < platform::ScreenWidth; ++x) {
      const int left = x * image.width / platform::ScreenWidth;
      const int right = std::max(left + 1, (x + 1) * image.width / platform::ScreenWidth);
      int sum[3] = {0, 0, 0};
      for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
          for (int i = 0; i < 3; ++i) sum[i] += image.At(px, py)[i];
        }
      }
      const int n = (bottom - top) * (right - left);
      const std::uint8_t mean[3] = {static_cast<std::uint8_t>(sum[0] / n),
                                    static_cast<std::uint8_t>(sum[1] / n),
                                    static_cast<std::uint8_t>(sum[2] / n)};
      out[y * platform::ScreenWidth + x] = ColourOf(mean, colours);
    }
  }
  return out;
}

struct Match {
  int litA = 0, litB = 0;          // lit pixels of each side
  int matchedA = 0, matchedB = 0;  // of those, how many the other side matches
  double ShareA() const { return litA ? double(matchedA) / litA : 1; }
  double ShareB() const { return litB ? double(matchedB) / litB : 1; }
};

// Both images on the 640 x 350 grid.
inline Match Compare(const Indices& a, const Indices& b) {
  constexpr int W = platform::ScreenWidth, H = platform::ScreenHeight;
  auto near = [&](const Indices& image, int x, int y, int colour) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && nx < W && ny >= 0 && ny < H && image[ny * W + nx] == colour) return true;
      }
    }
    return false;
  };
  Match m;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const int ca = a[y * W + x], cb = b[y * W + x];
      if (ca > 0) {
        ++m.litA;
        m.matchedA += near(b, x, y, ca);
      }
      if (cb > 0) {
        ++m.litB;
        m.matchedB += near(a, x, y, cb);
      }
    }
  }
  return m;
}

// Draws an SVG or PDF file back at 640 x 350 into `png`; the command's exit status.
inline int DrawBack(const std::filesystem::path& picture, const std::filesystem::path& png) {
  std::string command;
  if (picture.extension() == ".svg") {
    command = "rsvg-convert -w 640 -h 350 -o '" + png.string() + "' '" + picture.string() + "'";
  } else {
    // pdftoppm adds the extension itself.
    std::filesystem::path stem = png;
    stem.replace_extension();
    command = "pdftoppm -png -singlefile -scale-to-x 640 -scale-to-y 350 '" + picture.string() +
              "' '" + stem.string() + "'";
  }
  return std::system(command.c_str());
}

}  // namespace picture_match
