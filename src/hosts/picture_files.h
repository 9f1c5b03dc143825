// PictureFiles: the pictures the window writes when asked (F12): PLOTnnnn.PNG (1280 x 960) and
// PLOTnnnn.SVG, and PLOTnnnn.PDF too when asked for, all of one number nnnn from 0001 to 9999,
// in one folder. Each file is created anew and exclusively: never through a symbolic link,
// never over a file that exists, so a number taken by anyone between the look and the write
// moves on to the next. A failed write leaves none of that number's files behind.
// The notice says what happened in a line a user can read ("PLOT0001.PNG and PLOT0001.SVG
// written", or what failed).
#pragma once

#include <string>

#include "platform/page.h"

namespace hosts {

struct PicturesWritten {
  bool ok = false;
  std::string notice;
};

PicturesWritten WriteNumberedPictures(const std::string& folder, const platform::Page& page,
                                      bool withPdf);

}  // namespace hosts
