/*
 * Checks the PNG writer and reader by sending a detailed page to disk and back, and checks the
 * encoded bytes on their own at fixed offsets, without the reader. Files made directly with libpng
 * supply input that differs from the writer's palette images: another size, a colour outside the
 * palette, and RGB pixels that do match it. The fixture keeps the files in a temporary folder.
 */
#include "hosts/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "hosts/png_writer_internal.h"
#include "support/status_text.h"
#include "support/temp_folder.h"

namespace hosts {
namespace {

using platform::Page;
using platform::Palette;
using platform::Rgb;
using platform::ScreenHeight;
using platform::ScreenWidth;

class PngWriter : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Writes an RGB PNG of any size with one colour everywhere but one odd pixel.
  void WriteRgbPng(const std::string& path, int width, int height, Rgb odd) const {
    std::vector<png_byte> rgb(static_cast<std::size_t>(width) * height * 3, 0);
    // Pixels lie row by row at three bytes each, so 2 * width + 3 is the pixel (3, 2), the one the
    // tests look at. The image has to be at least 4 wide and 3 high, and Rgb has to begin with its
    // three colour bytes.
    std::memcpy(&rgb[3 * (2 * width + 3)], &odd, 3);
    png_image image;
    // libpng's simplified interface expects the structure zeroed and its version set before the
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows follow each other without gaps. A failed ASSERT
    // returns from this helper only, so the calling test would still go on.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr));
  }

  testsupport::TempFolder folder_{"plotwell-png"};
};

// Every colour, single pixels at both edges and the corners, and runs of every length.
std::unique_ptr<Page> DetailedPage() {
  auto page = std::make_unique<Page>();
  page->Fill(1);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if ((x * 7 + y * 3) % 11 == 0) page->Set(x, y, static_cast<std::uint8_t>((x + y) % 16));
  // Sixteen runs of 40 pixels fill row 100 exactly (16 * 40 = 640), one run for each index.
  for (int c = 0; c < 16; ++c)
    for (int x = 0; x < 40; ++x) page->Set(c * 40 + x, 100, static_cast<std::uint8_t>(c));
  // The corners come last because the pattern above also writes some of them, such as (0, 0).
  page->Set(0, 0, 15);
  page->Set(639, 0, 14);
  page->Set(0, 349, 13);
  page->Set(639, 349, 12);
  return page;
}

TEST_F(PngWriter, RoundTripsEveryPixelOfThePage) {
  auto page = DetailedPage();
  ASSERT_EQ(testsupport::ReasonOf(WritePng(Path("a.png"), *page)), "");

  auto read = std::make_unique<Page>();
  ASSERT_EQ(testsupport::ReasonOf(ReadPng(Path("a.png"), *read)), "");
  EXPECT_TRUE(read->Pixels() == page->Pixels());
}

TEST_F(PngWriter, WritesFourBitPaletteImageWithThePaletteInIndexOrder) {
  const std::vector<std::uint8_t> png = EncodePng(*DetailedPage()).Value();
  // The signature takes 8 bytes, the IHDR chunk 25 (length 4, type 4, data 13, checksum 4) and a
  // PLTE chunk of 16 entries 60 (12 + 48). IHDR data thus starts at 16, the PLTE length at 33, its
  // type at 37 and its entries at 41.
  ASSERT_GT(png.size(), 8u + 25 + 60);

  // IHDR is the first chunk: width, height, bit depth 4, colour type 3 (palette).
  const std::uint8_t* ihdr = &png[16];
  // PNG stores its numbers with the highest byte first.
  EXPECT_EQ((ihdr[0] << 24 | ihdr[1] << 16 | ihdr[2] << 8 | ihdr[3]), ScreenWidth);
  EXPECT_EQ((ihdr[4] << 24 | ihdr[5] << 16 | ihdr[6] << 8 | ihdr[7]), ScreenHeight);
  EXPECT_EQ(ihdr[8], 4);
  EXPECT_EQ(ihdr[9], 3);

  // PLTE follows: 16 entries of RGB, entry i the colour of index i.
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(&png[37]), 4), "PLTE");
  EXPECT_EQ((png[33] << 24 | png[34] << 16 | png[35] << 8 | png[36]), 48);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(png[41 + 3 * i], Palette[i].r) << i;
    EXPECT_EQ(png[42 + 3 * i], Palette[i].g) << i;
    EXPECT_EQ(png[43 + 3 * i], Palette[i].b) << i;
  }
}

TEST_F(PngWriter, ReportsTheFileWhenItCannotBeCreated) {
  const std::string error = testsupport::ReasonOf(WritePng(Path("missing/a.png"), Page{}));
  EXPECT_NE(error.find("missing/a.png"), std::string::npos) << error;
}

TEST_F(PngWriter, ReadLeavesThePageAloneWhenTheFileIsNoScreen) {
  std::ofstream(Path("text.png")) << "not a png";
  WriteRgbPng(Path("small.png"), 320, 200, {0, 0, 0});
  WriteRgbPng(Path("odd.png"), ScreenWidth, ScreenHeight, {1, 2, 3});
  WriteRgbPng(Path("good.png"), ScreenWidth, ScreenHeight, Palette[12]);

  struct Case {
    std::string file;
    std::string error;  // a part of the message
  };
  const Case cases[] = {
      {"absent.png", "cannot read"},
      {"text.png", "cannot read"},
      {"small.png", "is not 640 x 350"},
      {"odd.png", "outside the palette at (3, 2)"},
  };
  for (const Case& c : cases) {
    auto page = std::make_unique<Page>();
    // None of the pictures holds index 5, so finding it at (3, 2) afterwards shows that the failed
    // read left that pixel alone.
    page->Fill(5);
    const std::string error = testsupport::ReasonOf(ReadPng(Path(c.file), *page));
    EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
    EXPECT_EQ(page->At(3, 2), 5) << c.file;
  }

  // An RGB file of palette colours reads as indices.
  auto page = std::make_unique<Page>();
  ASSERT_EQ(testsupport::ReasonOf(ReadPng(Path("good.png"), *page)), "");
  EXPECT_EQ(page->At(3, 2), 12);
  EXPECT_EQ(page->At(4, 2), 0);
}

}  // namespace
}  // namespace hosts
