// The way back from a written PNG to a page, which the tests use to look at what was written
// (see png_writer.h).
#pragma once

#include <string>

#include "platform/page.h"
#include "platform/result.h"

namespace hosts {

// Reads a PNG file into `page`; the page is unchanged when it fails.
platform::Status ReadPng(const std::string& path, platform::Page& page);

}  // namespace hosts
