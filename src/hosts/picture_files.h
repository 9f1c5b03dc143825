// PictureFiles: the pictures the window writes when asked (F12): PLOTnnnn.PNG (1280 x 960) and
// PLOTnnnn.SVG, and PLOTnnnn.PDF too when asked for, all of one number nnnn from 0001 to 9999,
// in one folder. Each file is created anew and exclusively: never through a symbolic link,
// never over a file that exists, so a number taken by anyone between the look and the write
// moves on to the next. A failed write leaves none of that number's files behind.
// The notice says what happened in a line a user can read ("PLOT0001.PNG and PLOT0001.SVG
// written", or "No picture written: " and what failed).
#pragma once

#include <string>

#include "hosts/picture_writer.h"
#include "platform/page.h"
#include "platform/result.h"

namespace hosts {

// What F12 writes: the PNG and the SVG, the PDF too when asked for, in one style; the PDF on
// its paper.
struct NumberedPictures {
  bool withPdf = false;
  PictureStyle style = PictureStyle::Screen;
  PaperSize paper = PaperSize::Picture;
};

// The notice of what was written; a failure's reason is the notice of what failed.
platform::Result<std::string> WriteNumberedPictures(const std::string& folder,
                                                    const platform::Page& page,
                                                    const NumberedPictures& what);

}  // namespace hosts
