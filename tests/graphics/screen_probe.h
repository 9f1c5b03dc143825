// A headless machine in graphics mode, with the pixel probes of tests/support for the page it
// draws on.
#pragma once

#include "graphics/graphics_mode.h"
#include "hosts/headless_host.h"
#include "platform/machine.h"
#include "platform/page.h"
#include "support/pixel_box.h"

namespace screen_probe {

struct HeadlessScreen {
  hosts::HeadlessHost host;
  platform::DiskFileSystem fs;
  platform::Machine machine{host, fs};

  HeadlessScreen() {
    graphics::EnterGraphicsMode(machine);
    graphics::ClearGraphicsPage(machine.painter);
  }
  const platform::Page& Page() const { return machine.display.PageAt(machine.painter.DrawPage()); }
};

using testsupport::Around;
using testsupport::Box;
using testsupport::BoxOf;
using testsupport::CountOf;
using testsupport::WholePage;

}  // namespace screen_probe
