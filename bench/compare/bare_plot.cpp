// The bare limit of "N" on the standard set: the same samples, evaluations, mapping and lines
// as the plot command, with no program around them, written as a 640 x 350 PNG of 4-bit
// palette indices at zlib's fastest level. It draws no text. Every power goes through the
// decimal logarithm and the exponential, as the program's evaluation does, and H is made from
// the F and G values of its sample. Linked statically, it costs what a process must.
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr int Width = 640;
constexpr int Height = 350;
constexpr double NoValue = -1e308;

// The standard set's window and sampling.
constexpr double XMin = -9.9989999999961583;
constexpr double XMax = 9.9989999999961583;
constexpr double YMin = -6.922999999995227;
constexpr double YMax = 6.922999999995227;
constexpr int PointCount = 25;

// The plot view of the standard calibration: pixel = world x scale + offset.
constexpr double ScaleX = 22.162736273633858;
constexpr double OffsetX = 319.4999999999709;
constexpr double ScaleY = -15.560414560182227;
constexpr double OffsetY = 190.10250000011877;

constexpr std::uint8_t FrameColour = 12;
constexpr std::uint8_t CurveColours[3] = {14, 9, 13};  // F, G, H

std::uint8_t page[Height][Width];

bool RoundsToOdd(double v) {
  const double r = std::round(v);
  return std::fabs(r) < 9007199254740992.0 && (static_cast<std::int64_t>(r) & 1) != 0;
}

// base^(num/den) as 10^((num/den) log10 |base|), with the program's rules for 0, negative
// bases and the 1E38 limit.
double Power(double base, double num, double den) {
  if (std::fabs(base) < 1e-37) base = 0;
  const double d = std::round(den);
  if (d == 0) return NoValue;
  if (std::fabs(num) < 0.5 && base == 0) return NoValue;
  if (num / den < 0 && base == 0) return NoValue;
  const bool negativeOdd = base < 0 && RoundsToOdd(num);
  if (negativeOdd && !RoundsToOdd(den)) return NoValue;
  if (base == 0) return 0;
  if (std::fabs(num / d) < 1e-35) return 1;
  const double e = (num / den) * (std::log(std::fabs(base)) / std::numbers::ln10);
  if (e > 38) return NoValue;
  if (e < -38) return 0;
  return std::exp(std::numbers::ln10 * e) * (negativeOdd ? -1.0 : 1.0);
}

double Term(double c, double x) {
  const double t = Power(x, 1, 1);
  return t == NoValue ? NoValue : c * t;
}

// c5 x + c4 x + c3 x + c2 x + c1 x + c0, to the power 1: X(x) and F(x) of the standard set.
double Polynomial(double x) {
  constexpr double Coef[6] = {0, 0, 0, 0, 0, 1};
  double s = Coef[0];
  for (int i = 1; i <= 5; ++i) {
    const double t = Term(Coef[i], x);
    s = (s == NoValue || t == NoValue) ? NoValue : s + t;
  }
  return s == NoValue ? NoValue : Power(s, 1, 1);
}

// ((x + 2)(3x + 4)(5x + 0))^1, each factor to the power 1: G(x) of the standard set.
double BinomialProduct(double x) {
  double r = 1;
  for (int i = 0; i < 3; ++i) {
    const double t = Term(2 * i + 1, x);
    if (t == NoValue) return NoValue;
    const double f = Power(t + (i == 2 ? 0 : 2 * i + 2), 1, 1);
    if (f == NoValue) return NoValue;
    r *= f;
  }
  return Power(r, 1, 1);
}

bool Inside(double x, double y) {
  const double e = (XMax - XMin) * 0.000001;
  return x >= XMin - e && x <= XMax + e && y >= YMin - e && y <= YMax + e;
}

int PixelX(double x) {
  return static_cast<int>(std::lround(x * ScaleX + OffsetX));
}
int PixelY(double y) {
  return static_cast<int>(std::lround(y * ScaleY + OffsetY));
}

void Plot(int x, int y, std::uint8_t colour) {
  if (x >= 0 && x < Width && y >= 0 && y < Height) page[y][x] = colour;
}

void Line(int x0, int y0, int x1, int y1, std::uint8_t colour) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void WorldLine(double x0, double y0, double x1, double y1, std::uint8_t colour) {
  Line(PixelX(x0), PixelY(y0), PixelX(x1), PixelY(y1), colour);
}

// The frame, a full line at every whole number and ticks at every tenth, longer at the halves.
void Grid() {
  WorldLine(XMin, YMin, XMax, YMin, FrameColour);
  WorldLine(XMax, YMin, XMax, YMax, FrameColour);
  WorldLine(XMax, YMax, XMin, YMax, FrameColour);
  WorldLine(XMin, YMax, XMin, YMin, FrameColour);
  for (int n = -99; n <= 99; ++n) {
    const double v = n / 10.0;
    const double d = 0.01 * (YMax - YMin) * (n % 10 == 5 || n % 10 == -5 ? 2 : 1);
    WorldLine(v, YMin, v, YMin + d, FrameColour);
    WorldLine(v, YMax, v, YMax - d, FrameColour);
    if (n % 10 == 0) WorldLine(v, YMin, v, YMax, FrameColour);
  }
  for (int n = -69; n <= 69; ++n) {
    const double v = n / 10.0;
    const double d = 0.006 * (XMax - XMin) * (n % 10 == 5 || n % 10 == -5 ? 2 : 1);
    WorldLine(XMin, v, XMin + d, v, FrameColour);
    WorldLine(XMax, v, XMax - d, v, FrameColour);
    if (n % 10 == 0) WorldLine(XMin, v, XMax, v, FrameColour);
  }
}

struct Sample {
  bool usable = false;
  int px = 0, py = 0;
};

Sample MakeSample(double u, double y) {
  if (u == NoValue || y == NoValue || !Inside(u, y)) return {};
  return {true, PixelX(u), PixelY(y)};
}

void Curves() {
  const double dx = (XMax - XMin) / PointCount;
  Sample before[3];
  bool first = true;
  double x = XMin - dx;
  do {
    x += dx;
    const double u = Polynomial(x);
    const double f = Polynomial(x);
    const double g = BinomialProduct(x);
    const double h = (f == NoValue || g == NoValue) ? NoValue : f + g;
    const double values[3] = {f, g, h};
    for (int c = 0; c < 3; ++c) {
      const Sample s = MakeSample(u, values[c]);
      if (first) before[c] = s;
      if (s.usable && before[c].usable)
        Line(s.px, s.py, before[c].px, before[c].py, CurveColours[c]);
      before[c] = s;
    }
    first = false;
  } while (x <= XMax);
}

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(v >> shift));
}

void PutChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
              std::size_t size) {
  PutBigEndian(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  PutBigEndian(
      out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
}

bool WritePng(const char* path) {
  static const unsigned char Rgb[16][3] = {
      {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
      {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
      {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
      {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
  };
  std::vector<unsigned char> raw;
  raw.reserve(Height * (1 + Width / 2));
  for (int y = 0; y < Height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < Width; x += 2)
      raw.push_back(static_cast<unsigned char>(page[y][x] << 4 | page[y][x + 1]));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_SPEED) != Z_OK)
    return false;

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  PutBigEndian(header, Width);
  PutBigEndian(header, Height);
  header.insert(header.end(),
                {4, 3, 0, 0, 0});  // 4 bits, palette, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "PLTE", &Rgb[0][0], sizeof Rgb);
  PutChunk(png, "IDAT", packed.data(), packedSize);
  PutChunk(png, "IEND", nullptr, 0);

  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  Grid();
  Curves();
  return WritePng(argc > 1 ? argv[1] : "x.png") ? 0 : 1;
}
