#include "hosts/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "hosts/png_writer_internal.h"

namespace hosts {

using platform::Page;
using platform::Palette;
using platform::ScreenHeight;
using platform::ScreenWidth;

namespace {

constexpr int BitsPerPixel = 4;

// The PNG is written here rather than through libpng and zlib: the rows of a screen are long
// runs of one byte and rows like the one above, which one deflate block of the fixed Huffman
// codes holds as matches at distance 1 and at one row's distance, found by looking only there,
// a row at a time.
// That takes a few instructions a byte where a general deflate takes tens; a plot comes out
// about a tenth larger than through zlib, a text screen about twice the size (11 kB). The
// pixels are the same; the bytes are not those of libpng.

// Big-endian 32-bit values, as PNG and zlib store them.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// A chunk: its length, type and data, then the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  PutWord(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutWord(out, static_cast<std::uint32_t>(crc));
}

// The Adler-32 sum of the zlib stream, kept up a row at a time: a row of n bytes r_k adds
// the sum of its bytes to a, and n times a (before them) plus the sum of (n - k) r_k to b. A
// row like the one before it adds what that one added.
class Adler32 {
 public:
  void AddRow(const std::uint8_t* row, std::size_t n, bool sameAsBefore) {
    if (!sameAsBefore) {
      // A row of a few thousand bytes cannot overflow the 32-bit sums.
      const auto count = static_cast<std::uint32_t>(n);
      std::uint32_t sum = 0, weighted = 0;
      for (std::uint32_t k = 0; k < count; ++k) {
        sum += row[k];
        weighted += (count - k) * row[k];
      }
      rowSum_ = sum;
      rowWeighted_ = weighted;
    }
    b_ = (b_ + n * a_ + rowWeighted_) % Base;
    a_ = (a_ + rowSum_) % Base;
  }
  std::uint32_t Value() const { return static_cast<std::uint32_t>((b_ << 16) | a_); }

 private:
  static constexpr std::uint64_t Base = 65521;
  std::uint64_t a_ = 1, b_ = 0;
  std::uint64_t rowSum_ = 0, rowWeighted_ = 0;
};

// Writes bits from the lowest up, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Put(std::uint32_t bits, int count) {
    buffer_ |= std::uint64_t{bits} << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(buffer_));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  void Finish() {
    if (filled_ > 0) out_.push_back(static_cast<std::uint8_t>(buffer_));
    buffer_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t buffer_ = 0;
  int filled_ = 0;
};

// A Huffman code as it is sent: its bits reversed, since it goes out from its highest bit.
struct Code {
  std::uint16_t bits = 0;
  std::uint8_t count = 0;
};

constexpr Code Reversed(std::uint32_t code, int count) {
  std::uint32_t reversed = 0;
  for (int i = 0; i < count; ++i) reversed |= ((code >> i) & 1u) << (count - 1 - i);
  return {static_cast<std::uint16_t>(reversed), static_cast<std::uint8_t>(count)};
}

// The fixed literal/length codes of the symbols 0 to 287.
constexpr std::array<Code, 288> FixedCodes = [] {
  std::array<Code, 288> codes{};
  for (std::uint32_t s = 0; s < codes.size(); ++s) {
    codes[s] = s < 144   ? Reversed(0x30 + s, 8)
               : s < 256 ? Reversed(0x190 + s - 144, 9)
               : s < 280 ? Reversed(s - 256, 7)
                         : Reversed(0xC0 + s - 280, 8);
  }
  return codes;
}();

void PutSymbol(BitWriter& bits, int symbol) {
  const Code code = FixedCodes[static_cast<std::size_t>(symbol)];
  bits.Put(code.bits, code.count);
}

int HighestBit(std::uint32_t v) {
  return 31 - __builtin_clz(v);
}

// A match of 3 to 258 bytes at a distance of 1 to 32768. A length or distance code stands for
// a range starting at a power of two (split in four or in two), the extra bits say where in it.
void PutMatch(BitWriter& bits, int length, int distance) {
  const auto l = static_cast<std::uint32_t>(length - 3);
  if (length == 258) {
    PutSymbol(bits, 285);
  } else if (l < 8) {
    PutSymbol(bits, 257 + static_cast<int>(l));
  } else {
    const int extra = HighestBit(l) - 2;
    PutSymbol(bits, 257 + 4 * extra + 4 + static_cast<int>((l >> extra) & 3));
    bits.Put(l & ((1u << extra) - 1), extra);
  }
  const auto d = static_cast<std::uint32_t>(distance - 1);
  if (d < 4) {
    bits.Put(Reversed(d, 5).bits, 5);
  } else {
    const int extra = HighestBit(d) - 1;
    bits.Put(Reversed(static_cast<std::uint32_t>(2 * extra + 2) + ((d >> extra) & 1), 5).bits, 5);
    bits.Put(d & ((1u << extra) - 1), extra);
  }
}

// How many of the first `n` bytes of `here` (at most 258) equal those of `there`; compared
// eight at a time.
int MatchLength(const std::uint8_t* here, const std::uint8_t* there, std::size_t n) {
  const std::size_t end = std::min<std::size_t>(n, 258);
  std::size_t i = 0;
  for (; i + 8 <= end; i += 8) {
    std::uint64_t a, b;
    std::memcpy(&a, here + i, 8);
    std::memcpy(&b, there + i, 8);
    // The first byte that differs: the lowest set bit, the bytes being little-endian.
    if (a != b) return static_cast<int>(i) + __builtin_ctzll(a ^ b) / 8;
  }
  while (i < end && here[i] == there[i]) ++i;
  return static_cast<int>(i);
}

// Hands the filtered row y, `rowBytes` bytes with its filter byte, to the encoder.
using FilteredRows = std::function<void(int y, std::uint8_t* row)>;

// The zlib stream of `height` filtered rows: one final block of fixed codes. Its matches reach
// back one byte or one row and end with their row, so the row and the one above it are all the
// memory it needs.
std::vector<std::uint8_t> Deflate(std::size_t rowBytes, int height, const FilteredRows& rows) {
  std::vector<std::uint8_t> out = {0x78, 0x01};  // deflate, 32 KiB window, fastest
  out.reserve(8 * 1024);
  BitWriter bits(out);
  bits.Put(1, 1);  // the final block
  bits.Put(1, 2);  // of fixed codes
  Adler32 sum;
  // The row above, then the row: a byte's distance back may reach into the row above.
  std::vector<std::uint8_t> buffer(2 * rowBytes);
  std::uint8_t* const row = buffer.data() + rowBytes;
  const std::size_t up = rowBytes;
  const bool upInReach = up <= 32768;
  for (int y = 0; y < height; ++y) {
    rows(y, row);
    const bool sameAsAbove = y > 0 && std::memcmp(row, row - up, rowBytes) == 0;
    sum.AddRow(row, rowBytes, sameAsAbove);
    if (sameAsAbove && upInReach) {
      // The whole row is one match with the row above, in pieces of at most 258 bytes and at
      // least 3.
      for (std::size_t left = rowBytes; left > 0;) {
        const std::size_t length =
            left > 258 && left < 261 ? left - 3 : std::min<std::size_t>(left, 258);
        if (length < 3) {
          for (std::size_t k = rowBytes - left; k < rowBytes; ++k) PutSymbol(bits, row[k]);
          break;
        }
        PutMatch(bits, static_cast<int>(length), static_cast<int>(up));
        left -= length;
      }
      continue;
    }
    for (std::size_t at = 0; at < rowBytes;) {
      const std::size_t left = rowBytes - at;
      const int run = y > 0 || at > 0 ? MatchLength(row + at, row + at - 1, left) : 0;
      const int above =
          y > 0 && upInReach && run < 258 ? MatchLength(row + at, row + at - up, left) : 0;
      const int length = std::max(run, above);
      if (length < 3) {
        PutSymbol(bits, row[at]);
        ++at;
      } else {
        PutMatch(bits, length, above > run ? static_cast<int>(up) : 1);
        at += static_cast<std::size_t>(length);
      }
    }
    std::memcpy(buffer.data(), row, rowBytes);
  }
  PutSymbol(bits, 256);
  bits.Finish();
  PutWord(out, sum.Value());
  return out;
}

// Two pixels a byte, the left one in the high nibble.
void PackRow(const std::uint8_t* pixels, int width, std::uint8_t* packed) {
  const int pairs = width / 2;
  for (int i = 0; i < pairs; ++i) {
    packed[i] = static_cast<std::uint8_t>(((pixels[2 * i] & 15) << 4) | (pixels[2 * i + 1] & 15));
  }
  if (width % 2 != 0) packed[pairs] = static_cast<std::uint8_t>((pixels[width - 1] & 15) << 4);
}

// The smoothed pictures have too many colours for a palette: they go through libpng, a row at
// a time, so that a large picture never needs all its rows at once.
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

// Every local of this frame is trivially destructible, so libpng's longjmp on an error
// leaves nothing behind but the png structures, which the caller's guard frees; the row
// buffer is the caller's.
bool EncodeRgb(png_structp png, png_infop info, int width, int height, const RgbRows& rows,
               png_byte* row, Output& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_compression_buffer_size(png, 64 * 1024);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    rows(y, row);
    png_write_row(png, row);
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

// The PNG of `height` rows of `width` palette pixels, each row handed over filtered and packed.
std::vector<std::uint8_t> EncodePackedRows(int width, int height, const FilteredRows& rows) {
  // Each row: the filter byte (0, none), then its pixels packed.
  const std::size_t rowBytes = 1 + (static_cast<std::size_t>(width) + 1) / 2;
  const std::vector<std::uint8_t> stream = Deflate(rowBytes, height, rows);
  std::vector<std::uint8_t> header;
  PutWord(header, static_cast<std::uint32_t>(width));
  PutWord(header, static_cast<std::uint32_t>(height));
  // 4 bits a pixel, a palette, deflate, no filtering choice, not interlaced.
  header.insert(header.end(), {BitsPerPixel, 3, 0, 0, 0});
  std::vector<std::uint8_t> palette;
  for (const platform::Rgb& c : Palette) palette.insert(palette.end(), {c.r, c.g, c.b});
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(bytes, "IHDR", header);
  PutChunk(bytes, "PLTE", palette);
  PutChunk(bytes, "IDAT", stream);
  PutChunk(bytes, "IEND", {});
  return bytes;
}

}  // namespace

platform::Result<std::vector<std::uint8_t>> EncodeIndexedPng(int width, int height,
                                                             const IndexedRows& rows) {
  if (width <= 0 || height <= 0) return platform::Failure{"cannot encode an empty PNG"};
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width));
  return EncodePackedRows(width, height,
                          [&rows, width, pixels = indices.data()](int y, std::uint8_t* row) {
                            rows(y, pixels);
                            row[0] = 0;
                            PackRow(pixels, width, row + 1);
                          });
}

platform::Result<std::vector<std::uint8_t>> EncodeRgbPng(int width, int height,
                                                         const RgbRows& rows) {
  if (width <= 0 || height <= 0) return platform::Failure{"cannot encode an empty PNG"};
  std::vector<std::uint8_t> bytes;
  std::vector<png_byte> row(3 * static_cast<std::size_t>(width));
  Output out{&bytes, false};
  WriteGuard guard;
  guard.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (guard.png) guard.info = png_create_info_struct(guard.png);
  if (!guard.info || !EncodeRgb(guard.png, guard.info, width, height, rows, row.data(), out) ||
      out.failed) {
    return platform::Failure{"cannot encode the PNG"};
  }
  return bytes;
}

// A page's rows are packed from the page itself.
platform::Result<std::vector<std::uint8_t>> EncodePng(const Page& page) {
  return EncodePackedRows(ScreenWidth, ScreenHeight, [&page](int y, std::uint8_t* row) {
    row[0] = 0;
    PackRow(page.Row(y), ScreenWidth, row + 1);
  });
}

platform::Status WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return platform::Status::Fail("cannot create " + path + ": " + std::strerror(errno));
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fclose(file) == 0 && written;
  if (!written) return platform::Status::Fail("cannot write " + path);
  return platform::Status::Ok();
}

platform::Status WritePng(const std::string& path, const Page& page) {
  const platform::Result<std::vector<std::uint8_t>> bytes = EncodePng(page);
  if (!bytes) return platform::Status::Fail(bytes.Error().Reason + " of " + path);
  return WriteFileBytes(path, bytes.Value());
}

platform::Status ReadPng(const std::string& path, Page& page) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return platform::Status::Fail("cannot read " + path + ": " + image.message);
  if (image.width != ScreenWidth || image.height != ScreenHeight) {
    png_image_free(&image);
    return platform::Status::Fail(path + " is not 640 x 350");
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
    return platform::Status::Fail("cannot read " + path + ": " + image.message);
  auto read = std::make_unique<Page>();
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      int index = IndexOfColour(&rgb[3 * (static_cast<std::size_t>(y) * ScreenWidth + x)]);
      if (index < 0)
        return platform::Status::Fail(path + " has a colour outside the palette at (" +
                                      std::to_string(x) + ", " + std::to_string(y) + ")");
      read->Set(x, y, static_cast<std::uint8_t>(index));
    }
  }
  page = *read;
  return platform::Status::Ok();
}

}  // namespace hosts
