// WorldCanvas: what code that only draws is handed. The painter it draws with, the view that
// maps world points to pixels and sizes text, and the text style. The view and the layout are
// copies: a drawing step may change its own for a moment without changing anyone else's.
#pragma once

#include "graphics/screen_layout.h"
#include "graphics/view_mapping.h"
#include "platform/painter.h"

namespace graphics {

struct WorldCanvas {
  platform::Painter& painter;
  ViewMapping view;
  ScreenLayout layout;
};

}  // namespace graphics
