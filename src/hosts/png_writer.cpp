#include "hosts/png_writer.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace hosts {

using platform::Page;
using platform::Palette;
using platform::ScreenHeight;
using platform::ScreenWidth;

namespace {

constexpr int BitsPerPixel = 4;

struct Output {
  std::vector<std::uint8_t>* bytes;
  bool failed;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Output*>(png_get_io_ptr(png));
  try {
    out->bytes->insert(out->bytes->end(), data, data + length);
  } catch (...) {
    out->failed = true;
    png_error(png, "out of memory");
  }
}

void FlushNothing(png_structp) {}

// Two pixels a byte, the left one in the high nibble.
void PackRow(const std::uint8_t* pixels, int width, png_byte* packed) {
  for (int i = 0; 2 * i < width; ++i) {
    const int right = 2 * i + 1 < width ? pixels[2 * i + 1] & 15 : 0;
    packed[i] = static_cast<png_byte>((pixels[2 * i] << 4) | right);
  }
}

// Every local of this frame is trivially destructible, so libpng's longjmp on an error
// leaves nothing behind but the png structures, which the caller's guard frees; the row
// buffers are the caller's.
bool Encode(png_structp png, png_infop info, int width, int height, const IndexedRows& rows,
            std::uint8_t* indices, png_byte* packed, Output& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               BitsPerPixel, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 16> colours;
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = {Palette[i].r, Palette[i].g, Palette[i].b};
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_buffer_size(png, 64 * 1024);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    rows(y, indices);
    PackRow(indices, width, packed);
    png_write_row(png, packed);
  }
  png_write_end(png, info);
  return true;
}

struct WriteGuard {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteGuard() { png_destroy_write_struct(&png, &info); }
};

int IndexOfColour(const png_byte* rgb) {
  for (std::size_t i = 0; i < Palette.size(); ++i)
    if (Palette[i].r == rgb[0] && Palette[i].g == rgb[1] && Palette[i].b == rgb[2])
      return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<std::uint8_t> EncodeIndexedPng(int width, int height, const IndexedRows& rows) {
  if (width <= 0 || height <= 0) return {};
  std::vector<std::uint8_t> bytes;
  bytes.reserve(16 * 1024);
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width));
  std::vector<png_byte> packed((static_cast<std::size_t>(width) + 1) / 2);
  Output out{&bytes, false};
  WriteGuard guard;
  guard.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (guard.png) guard.info = png_create_info_struct(guard.png);
  if (!guard.info ||
      !Encode(guard.png, guard.info, width, height, rows, indices.data(), packed.data(), out) ||
      out.failed) {
    return {};
  }
  return bytes;
}

std::vector<std::uint8_t> EncodePng(const Page& page) {
  return EncodeIndexedPng(ScreenWidth, ScreenHeight, [&page](int y, std::uint8_t* indices) {
    std::copy(page.Row(y), page.Row(y) + ScreenWidth, indices);
  });
}

std::string WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "cannot create " + path + ": " + std::strerror(errno);
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fclose(file) == 0 && written;
  if (!written) return "cannot write " + path;
  return {};
}

std::string WritePng(const std::string& path, const Page& page) {
  const std::vector<std::uint8_t> bytes = EncodePng(page);
  if (bytes.empty()) return "cannot encode the PNG of " + path;
  return WriteFileBytes(path, bytes);
}

std::string ReadPng(const std::string& path, Page& page) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return "cannot read " + path + ": " + image.message;
  if (image.width != ScreenWidth || image.height != ScreenHeight) {
    png_image_free(&image);
    return path + " is not 640 x 350";
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
    return "cannot read " + path + ": " + image.message;
  auto read = std::make_unique<Page>();
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      int index = IndexOfColour(&rgb[3 * (static_cast<std::size_t>(y) * ScreenWidth + x)]);
      if (index < 0)
        return path + " has a colour outside the palette at (" + std::to_string(x) + ", " +
               std::to_string(y) + ")";
      read->Set(x, y, static_cast<std::uint8_t>(index));
    }
  }
  page = *read;
  return {};
}

}  // namespace hosts
