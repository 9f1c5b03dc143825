// Coordinate frames: the rectangular border with ticks, grid lines and labels; the polar rings
// with radius and angle labels; the elliptical grid of confocal ellipses and half-hyperbolas.
// Everything is drawn in world coordinates on copies of the plot's canvas, at the values of
// grid_arithmetic.h. The loops test before each step whether a key is waiting (never reading
// it) and draw nothing more while one is, so the plot driver finds the key and skips its
// curves too.
#pragma once

#include "document/function_set.h"
#include "graphics/world_canvas.h"
#include "platform/colour.h"

namespace platform {
class Keyboard;
}

namespace plot {

// The frame of the set's coordinate system (nothing for a letter that names none). A view whose
// window is empty draws nothing either: it cannot be mapped.
void DrawGrid(const graphics::WorldCanvas& canvas, platform::Keyboard& keyboard,
              const document::FunctionSet& set, platform::Colour colour);

}  // namespace plot
