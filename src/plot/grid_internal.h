// The steps of the coordinate frames that the tests reach on their own (see grid.h).
#pragma once

#include "graphics/world_canvas.h"

namespace plot {

// The label of angle q x 45 degrees past the upward ray (the view is already turned), centred
// on its anchor, with a bar over its n that makes it read as pi.
void DrawAngleLabel(graphics::WorldCanvas canvas, int q);

}  // namespace plot
