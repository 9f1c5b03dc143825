#include "hosts/picture_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <tuple>

#include "hosts/picture_shapes.h"
#include "hosts/png_writer.h"
#include "hosts/svg_picture.h"

namespace hosts {

using platform::Page;
using platform::Palette;
using platform::Recording;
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

void SetColour(cairo_t* cr, platform::Rgb rgb) {
  cairo_set_source_rgb(cr, rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0);
}

// The shapes as cairo paths, in page pixels.
class CairoSink final : public ShapeSink {
 public:
  explicit CairoSink(cairo_t* cr) : cr_(cr) {}
  void Background(platform::Rgb colour) override {
    SetColour(cr_, colour);
    cairo_paint(cr_);
  }
  void BeginFill(platform::Rgb colour, const ClipBox* clip) override {
    colour_ = colour;
    clipped_ = clip != nullptr;
    if (!clipped_) return;
    cairo_save(cr_);
    cairo_rectangle(cr_, clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
    cairo_clip(cr_);
  }
  void AddQuad(const Quad& quad) override {
    cairo_move_to(cr_, quad[0].x, quad[0].y);
    for (std::size_t i = 1; i < quad.size(); ++i) cairo_line_to(cr_, quad[i].x, quad[i].y);
    cairo_close_path(cr_);
  }
  void EndFill() override {
    SetColour(cr_, colour_);
    cairo_fill(cr_);
    if (clipped_) cairo_restore(cr_);
  }

 private:
  cairo_t* cr_;
  platform::Rgb colour_{};
  bool clipped_ = false;
};

// Draws the page's recording, in page pixels stretched over width x height.
void DrawRecording(cairo_t* cr, const Recording& recording, double width, double height) {
  cairo_scale(cr, width / ScreenWidth, height / ScreenHeight);
  CairoSink sink(cr);
  TraceRecording(recording, PictureStyle::Screen, sink);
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

std::string EncodePdf(const Page& page, int width, std::vector<std::uint8_t>& bytes) {
  const int height = PictureHeight(width);
  Surface surface(cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height));
  const char* name = "PDF";
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return CairoError(name, cairo_surface_status(surface.get()));
  }
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Plotwell");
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
  if (format == PictureFormat::Svg) {
    const std::string svg = SvgPicture(page, PictureStyle::Screen, width);
    bytes.assign(svg.begin(), svg.end());
    return {};
  }
  return EncodePdf(page, width, bytes);
}

std::string WritePicture(const std::string& path, const Page& page, PictureFormat format,
                         int width) {
  std::vector<std::uint8_t> bytes;
  const std::string error = EncodePicture(page, format, width, bytes);
  if (!error.empty()) return error + " (" + path + ")";
  return WriteFileBytes(path, bytes);
}

}  // namespace hosts
