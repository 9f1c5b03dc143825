#include "hosts/picture_writer.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <tuple>

#include "hosts/png_writer.h"

namespace hosts {

using platform::Page;
using platform::Palette;
using platform::Primitive;
using platform::Recording;
using platform::Run;
using platform::ScreenHeight;
using platform::ScreenWidth;

namespace {

// The PNG is drawn a band of rows at a time, so that a large picture needs little memory.
constexpr int BandRows = 64;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

void SetColour(cairo_t* cr, std::uint8_t colour) {
  const platform::Rgb& rgb = Palette[colour & 15];
  cairo_set_source_rgb(cr, rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0);
}

// The pixels a line covers, as a parallelogram: along its major direction from the outer edge
// of one end pixel to the outer edge of the other, across it half the thickness on each side
// of the line between the pixel centres. It is the shape the raster line fills, so it comes
// out on the same pixels at 640 x 350 and crisp at every size. All corners go the way the
// corners of cairo_rectangle go, so overlapping shapes of one fill add up.
void AddLine(cairo_t* cr, const Primitive& p) {
  double a1 = p.x1 + 0.5, b1 = p.y1 + 0.5, a2 = p.x2 + 0.5, b2 = p.y2 + 0.5;
  const bool xMajor = std::fabs(a2 - a1) >= std::fabs(b2 - b1);
  if (!xMajor) {
    std::swap(a1, b1);
    std::swap(a2, b2);
  }
  if (a2 < a1) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const double slope = a2 > a1 ? (b2 - b1) / (a2 - a1) : 0;
  const double half = p.thickness / 2.0;
  const double aStart = a1 - 0.5, aEnd = a2 + 0.5;
  const double bStart = b1 - 0.5 * slope, bEnd = b2 + 0.5 * slope;
  // (major, minor) corners, clockwise on the screen when the major direction is x.
  std::array<std::array<double, 2>, 4> corners{
      {{aStart, bStart - half}, {aEnd, bEnd - half}, {aEnd, bEnd + half}, {aStart, bStart + half}}};
  if (!xMajor) {
    for (auto& c : corners) std::swap(c[0], c[1]);
    std::swap(corners[1], corners[3]);  // swapping the axes turned the corners round
  }
  cairo_move_to(cr, corners[0][0], corners[0][1]);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, corners[i][0], corners[i][1]);
  cairo_close_path(cr);
}

void AddRectangle(cairo_t* cr, double left, double top, double right, double bottom) {
  cairo_rectangle(cr, left, top, right - left + 1, bottom - top + 1);
}

// Primitives in a row that share colour and clip are filled as one shape: they are painted in
// one colour, so their order among themselves does not matter.
struct Batch {
  std::uint8_t colour;
  std::int16_t clipLeft, clipTop, clipRight, clipBottom;
  bool operator==(const Batch&) const = default;
  static Batch Of(const Primitive& p) {
    return {p.colour, p.clipLeft, p.clipTop, p.clipRight, p.clipBottom};
  }
  bool WholePage() const {
    return clipLeft <= 0 && clipTop <= 0 && clipRight >= ScreenWidth - 1 &&
           clipBottom >= ScreenHeight - 1;
  }
};

// A base of pixels: each colour other than the background as one shape of rectangles, the
// runs of a row joined with equal runs of the rows below.
void DrawBase(cairo_t* cr, const std::vector<std::uint8_t>& base, std::uint8_t background) {
  std::array<std::vector<Run>, 16> runs;
  for (int y = 0; y < ScreenHeight; ++y) {
    const std::uint8_t* row = base.data() + static_cast<std::size_t>(y) * ScreenWidth;
    for (int x = 0; x < ScreenWidth;) {
      int end = x;
      while (end + 1 < ScreenWidth && row[end + 1] == row[x]) ++end;
      if (row[x] != background) runs[row[x] & 15].push_back({y, x, end});
      x = end + 1;
    }
  }
  for (std::size_t colour = 0; colour < runs.size(); ++colour) {
    std::vector<Run>& ofColour = runs[colour];
    if (ofColour.empty()) continue;
    std::sort(ofColour.begin(), ofColour.end(), [](const Run& a, const Run& b) {
      return std::tie(a.left, a.right, a.y) < std::tie(b.left, b.right, b.y);
    });
    for (std::size_t i = 0; i < ofColour.size();) {
      std::size_t j = i + 1;
      while (j < ofColour.size() && ofColour[j].left == ofColour[i].left &&
             ofColour[j].right == ofColour[i].right && ofColour[j].y == ofColour[j - 1].y + 1) {
        ++j;
      }
      AddRectangle(cr, ofColour[i].left, ofColour[i].y, ofColour[i].right, ofColour[j - 1].y);
      i = j;
    }
    SetColour(cr, static_cast<std::uint8_t>(colour));
    cairo_fill(cr);
  }
}

// Draws the page's recording, in page pixels stretched over width x height.
void DrawRecording(cairo_t* cr, const Recording& recording, double width, double height) {
  cairo_scale(cr, width / ScreenWidth, height / ScreenHeight);
  SetColour(cr, recording.Background());
  cairo_paint(cr);
  if (!recording.Base().empty()) DrawBase(cr, recording.Base(), recording.Background());
  const std::vector<Primitive>& primitives = recording.Primitives();
  for (std::size_t i = 0; i < primitives.size();) {
    const Batch batch = Batch::Of(primitives[i]);
    if (!batch.WholePage()) {
      cairo_save(cr);
      AddRectangle(cr, batch.clipLeft, batch.clipTop, batch.clipRight, batch.clipBottom);
      cairo_clip(cr);
    }
    for (; i < primitives.size() && Batch::Of(primitives[i]) == batch; ++i) {
      const Primitive& p = primitives[i];
      if (p.kind == Primitive::Kind::Line) {
        AddLine(cr, p);
      } else {
        AddRectangle(cr, p.x1, p.y1, p.x2, p.y2);
      }
    }
    SetColour(cr, batch.colour);
    cairo_fill(cr);
    if (!batch.WholePage()) cairo_restore(cr);
  }
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

std::string CairoError(const char* what, cairo_status_t status) {
  return std::string("cannot draw the ") + what + " picture: " + cairo_status_to_string(status);
}

std::string EncodeVector(const Page& page, PictureFormat format, int width,
                         std::vector<std::uint8_t>& bytes) {
  const int height = PictureHeight(width);
  Surface surface(format == PictureFormat::Svg
                      ? cairo_svg_surface_create_for_stream(AppendBytes, &bytes, width, height)
                      : cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height));
  const char* name = PictureExtension(format);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return CairoError(name, cairo_surface_status(surface.get()));
  }
  if (format == PictureFormat::Svg) {
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
  } else {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Plotwell");
  }
  {
    Context cr(cairo_create(surface.get()));
    DrawRecording(cr.get(), page.Recorded(), width, height);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      return CairoError(name, cairo_status(cr.get()));
    }
  }
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return CairoError(name, cairo_surface_status(surface.get()));
  }
  return {};
}

// The palette index of an opaque pixel drawn without smoothing (the nearest colour, should a
// pixel ever come out otherwise).
std::uint8_t IndexOf(std::uint32_t argb) {
  const int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    const int dr = r - Palette[i].r, dg = g - Palette[i].g, db = b - Palette[i].b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::string EncodeRaster(const Page& page, int width, std::vector<std::uint8_t>& bytes) {
  const int height = PictureHeight(width);
  Surface band(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, BandRows));
  if (cairo_surface_status(band.get()) != CAIRO_STATUS_SUCCESS) {
    return CairoError("PNG", cairo_surface_status(band.get()));
  }
  Context cr(cairo_create(band.get()));
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
  std::array<std::uint8_t, 16> lastIndex{};
  std::array<std::uint32_t, 16> lastColour{};
  lastColour.fill(~0u);
  int bandTop = -BandRows;
  std::string error;
  bytes = EncodeIndexedPng(width, height, [&](int y, std::uint8_t* indices) {
    if (!error.empty()) return;
    if (y >= bandTop + BandRows) {
      bandTop = y;
      cairo_identity_matrix(cr.get());
      cairo_translate(cr.get(), 0, -bandTop);
      DrawRecording(cr.get(), page.Recorded(), width, height);
      cairo_surface_flush(band.get());
      if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        error = CairoError("PNG", cairo_status(cr.get()));
        return;
      }
    }
    const unsigned char* data = cairo_image_surface_get_data(band.get());
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        data + static_cast<std::size_t>(y - bandTop) * cairo_image_surface_get_stride(band.get()));
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = row[x] & 0xFFFFFF;
      // A small cache: most pixels repeat a colour seen a moment ago.
      const std::size_t slot = (argb ^ (argb >> 8) ^ (argb >> 16)) & 15;
      if (lastColour[slot] != argb) {
        lastColour[slot] = argb;
        lastIndex[slot] = IndexOf(argb);
      }
      indices[x] = lastIndex[slot];
    }
  });
  if (!error.empty()) return error;
  if (bytes.empty()) return "cannot encode the PNG picture";
  return {};
}

}  // namespace

const char* PictureExtension(PictureFormat format) {
  switch (format) {
    case PictureFormat::Svg:
      return "SVG";
    case PictureFormat::Pdf:
      return "PDF";
    case PictureFormat::Png:
      break;
  }
  return "PNG";
}

std::string EncodePicture(const Page& page, PictureFormat format, int width,
                          std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (width < MinPictureWidth || width > MaxPictureWidth) {
    return "a picture is " + std::to_string(MinPictureWidth) + " to " +
           std::to_string(MaxPictureWidth) + " wide, not " + std::to_string(width);
  }
  if (format == PictureFormat::Png) return EncodeRaster(page, width, bytes);
  return EncodeVector(page, format, width, bytes);
}

std::string WritePicture(const std::string& path, const Page& page, PictureFormat format,
                         int width) {
  std::vector<std::uint8_t> bytes;
  const std::string error = EncodePicture(page, format, width, bytes);
  if (!error.empty()) return error + " (" + path + ")";
  return WriteFileBytes(path, bytes);
}

}  // namespace hosts
