// Whether two 640 x 350 screenshots hold the same pixels, whatever their bytes: status 0 when
// they do, 1 when they differ (with the first pixel that differs), 2 when one cannot be read.
//   compare_same_pixels A.png B.png
#include <cstdio>

#include "hosts/png_writer_internal.h"
#include "platform/page.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: compare_same_pixels A.png B.png\n");
    return 2;
  }
  platform::Page a, b;
  for (const auto& [path, page] : {std::pair{argv[1], &a}, std::pair{argv[2], &b}}) {
    if (const platform::Status read = hosts::ReadPng(path, *page); !read) {
      std::fprintf(stderr, "compare_same_pixels: %s\n", read.Error().Reason.c_str());
      return 2;
    }
  }
  for (int y = 0; y < platform::ScreenHeight; ++y) {
    for (int x = 0; x < platform::ScreenWidth; ++x) {
      if (a.At(x, y) != b.At(x, y)) {
        std::printf("first differing pixel (%d, %d): %d against %d\n", x, y, a.At(x, y),
                    b.At(x, y));
        return 1;
      }
    }
  }
  return 0;
}
