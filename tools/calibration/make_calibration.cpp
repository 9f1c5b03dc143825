// Writes the calibration file data/PWCAL.DAT that the program ships with.
//
// The window shows the 640 x 350 screen stretched to a 4:3 picture, so a pixel is 4/640 of the
// picture's height-units wide and 3/350 high: (3 / 350) / (4 / 640) = 480 / 350 times taller
// than wide. A layout unit looks square when its height in pixels times the pixel height equals
// its width in pixels times the pixel width:
//   |PixelsPerUnitY| = PixelsPerUnitX * (4 / 640) / (3 / 350) = PixelsPerUnitX * 350 / 480.
// PixelsPerUnitX keeps the uncalibrated 639 / 25, so the layout fills the screen's width; the
// 17 layout units of the height then take 17 * 18.64 = 317 of the 350 rows.
// The rest of the record is the standard mapping with its derived fields, as the calibration
// command writes it.
#include <cstdio>
#include <fstream>

#include "graphics/view_mapping.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  graphics::ViewMapping view;
  view.PixelsPerUnitX = 639.0 / 25.0;
  view.PixelsPerUnitY = -(639.0 / 25.0) * 350.0 / 480.0;
  graphics::ResetView(view);
  const auto bytes = graphics::EncodeViewMapping(view);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
