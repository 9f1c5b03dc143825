/*
 * Encodes a page as PNG, SVG or PDF bytes, and can store them in a file. PNG and PDF share one
 * drawing path: DrawRecording scales a cairo context from page pixels to the output size and lets
 * TraceRecording feed a CairoSink, while the SVG text comes from SvgPicture and is only copied
 * into bytes. The raster path repeats the whole drawing for each band of rows; the PDF is drawn
 * once, into a stream that appends to a vector. cairo keeps errors in its objects, so the status
 * is checked after drawing, not at each call.
 */
#include "hosts/picture_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>

#include "hosts/picture_shapes.h"
#include "hosts/png_writer.h"
#include "hosts/svg_picture.h"

namespace hosts {

using platform::Page;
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
    cairo_rectangle(cr_, 0, 0, ScreenWidth, ScreenHeight);
    cairo_fill(cr_);
  }
  // The colour waits for EndFill, where the path is painted. A clip is set under cairo_save so
  // that the restore in EndFill lifts it again; a nested fill would overwrite both fields.
  void BeginFill(platform::Rgb colour, const ClipBox* clip) override {
    colour_ = colour;
    clipped_ = clip != nullptr;
    if (!clipped_) return;
    cairo_save(cr_);
    cairo_rectangle(cr_, clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
    cairo_clip(cr_);
  }
  // Only adds a closed subpath: the quads of a fill gather in cairo's current path and are painted
  // together, so overlaps are not painted twice.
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
void DrawRecording(cairo_t* cr, const Recording& recording, PictureStyle style, double width,
                   double height) {
  // Multiplies onto the matrix already set, so a caller's earlier translation stays in output
  // units. For 1280 x 960 the factors are 2 across and about 2.74 down.
  cairo_scale(cr, width / ScreenWidth, height / ScreenHeight);
  CairoSink sink(cr);
  TraceRecording(recording, style, sink);
}

// cairo calls this from C code, so an exception must not pass through it; running out of memory is
// returned as a status, which the surface then carries.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

platform::Failure CairoError(const char* what, cairo_status_t status) {
  return {std::string("cannot draw the ") + what + " picture: " + cairo_status_to_string(status)};
}

// A4 and Letter pages, landscape, in points; the margin around the picture on them.
constexpr double PointsPerMm = 72 / 25.4;
constexpr double MarginPoints = 15 * PointsPerMm;

struct PdfPage {
  double width, height;                           // the page
  double left, top, pictureWidth, pictureHeight;  // the picture on it
};

// On A4 and Letter, gives the largest 4:3 picture within the margins, centred, and `width` plays
// no part. A4 is about 841.9 x 595.3 points, leaving 756.9 x 510.2 inside the margins; the height
// is the limit, so the picture is 680.3 x 510.2 with its left edge at 80.8 and its top at 42.5.
PdfPage PageFor(PaperSize paper, int width) {
  if (paper == PaperSize::Picture) {
    const double w = width, h = PictureHeight(width);
    return {w, h, 0, 0, w, h};
  }
  const double pageWidth = paper == PaperSize::A4 ? 297 * PointsPerMm : 11 * 72.0;
  const double pageHeight = paper == PaperSize::A4 ? 210 * PointsPerMm : 8.5 * 72.0;
  const double roomWidth = pageWidth - 2 * MarginPoints, roomHeight = pageHeight - 2 * MarginPoints;
  const double w = std::min(roomWidth, roomHeight * 4 / 3), h = w * 3 / 4;
  return {pageWidth, pageHeight, (pageWidth - w) / 2, (pageHeight - h) / 2, w, h};
}

platform::Result<std::vector<std::uint8_t>> EncodePdf(const Page& page,
                                                      const PictureOptions& options) {
  // Declared before the surface, which may still write into it while being destroyed on an early
  // return.
  std::vector<std::uint8_t> bytes;
  const PdfPage pdf = PageFor(options.paper, options.width);
  Surface surface(cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, pdf.width, pdf.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return CairoError("PDF", cairo_surface_status(surface.get()));
  }
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Plotwell");
  {
    Context cr(cairo_create(surface.get()));
    if (options.paper != PaperSize::Picture) {
      // The page around the picture is paper.
      cairo_set_source_rgb(cr.get(), 1, 1, 1);
      cairo_paint(cr.get());
    }
    cairo_translate(cr.get(), pdf.left, pdf.top);
    DrawRecording(cr.get(), page.Recorded(), options.style, pdf.pictureWidth, pdf.pictureHeight);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      return CairoError("PDF", cairo_status(cr.get()));
    }
  }
  // The end of the PDF is written here at the latest, so `bytes` may be incomplete before, and a
  // write error may first show in the status after it.
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return CairoError("PDF", cairo_surface_status(surface.get()));
  }
  return bytes;
}

platform::Result<std::vector<std::uint8_t>> EncodeRaster(const Page& page,
                                                         const PictureOptions& options) {
  const int width = options.width, height = PictureHeight(width);
  Surface band(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, BandRows));
  if (cairo_surface_status(band.get()) != CAIRO_STATUS_SUCCESS) {
    return CairoError("PNG", cairo_surface_status(band.get()));
  }
  Context cr(cairo_create(band.get()));
  // One band above the picture, so that row 0 meets the test below and draws the first band.
  int bandTop = -BandRows;
  std::optional<platform::Failure> failure;
  platform::Result<std::vector<std::uint8_t>> bytes =
      EncodeRgbPng(width, height, [&](int y, std::uint8_t* rgb) {
        // The callback returns nothing, so the first failure is kept outside it and the remaining
        // rows are skipped.
        if (failure) return;
        // Relies on rows being asked for from the top down: 960 rows make 15 drawings, with bands
        // starting at 0, 64 and so on up to 896.
        if (y >= bandTop + BandRows) {
          bandTop = y;
          // Without the reset, the scale of the previous band would be multiplied in again. The
          // shift is set before the scale and so counts output rows.
          cairo_identity_matrix(cr.get());
          cairo_translate(cr.get(), 0, -bandTop);
          DrawRecording(cr.get(), page.Recorded(), options.style, width, height);
          // Pending drawing must reach memory before the pixels are read directly.
          cairo_surface_flush(band.get());
          if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            failure = CairoError("PNG", cairo_status(cr.get()));
            return;
          }
        }
        const unsigned char* data = cairo_image_surface_get_data(band.get());
        // Rows are found by the stride, which may be more than 4 * width bytes. A pixel is a
        // native 32-bit word with red in bits 16 to 23, so the shifts below work in either byte
        // order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            data +
            static_cast<std::size_t>(y - bandTop) * cairo_image_surface_get_stride(band.get()));
        for (int x = 0; x < width; ++x) {
          rgb[3 * x] = static_cast<std::uint8_t>(row[x] >> 16);
          rgb[3 * x + 1] = static_cast<std::uint8_t>(row[x] >> 8);
          rgb[3 * x + 2] = static_cast<std::uint8_t>(row[x]);
        }
      });
  if (failure) return *failure;
  return bytes;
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

platform::Result<std::vector<std::uint8_t>> EncodePicture(const Page& page, PictureFormat format,
                                                          const PictureOptions& options) {
  if (options.width < MinPictureWidth || options.width > MaxPictureWidth) {
    return platform::Failure{"a picture is " + std::to_string(MinPictureWidth) + " to " +
                             std::to_string(MaxPictureWidth) + " wide, not " +
                             std::to_string(options.width)};
  }
  switch (format) {
    case PictureFormat::Png:
      return EncodeRaster(page, options);
    case PictureFormat::Svg: {
      const std::string svg = SvgPicture(page, options.style, options.width);
      return std::vector<std::uint8_t>(svg.begin(), svg.end());
    }
    case PictureFormat::Pdf:
      break;
  }
  return EncodePdf(page, options);
}

platform::Status WritePicture(const std::string& path, const Page& page, PictureFormat format,
                              const PictureOptions& options) {
  // Encoding is complete before the file is touched, so a failed encoding leaves `path` as it was.
  const platform::Result<std::vector<std::uint8_t>> bytes = EncodePicture(page, format, options);
  if (!bytes) return platform::Status::Fail(bytes.Error().Reason + " (" + path + ")");
  return WriteFileBytes(path, bytes.Value());
}

}  // namespace hosts
