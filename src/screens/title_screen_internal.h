// The rose of the title screen and the patterns, drawn on its own by the tests (see
// title_screen.h).
#pragma once

#include "graphics/view_mapping.h"
#include "platform/colour.h"
#include "screens/title_screen.h"

namespace platform {
class Machine;
}

namespace screens {

// The closed curve r = B + C cos(N t), t from 0 to 2 pi, in the coordinates of Kind, turned by
// Rotation degrees about the origin.
struct RoseShape {
  double Rotation = 0;
  double B = 0;
  double C = 1;
  int N = 1;
  int Kind = FirstPolarRoseKind;
};

// The rose outlined in `lineColour` with lines `thickness` pixels wide, its lobes flood-filled
// alternately in `fillColour` and in a second random colour (2 to 14), bounded by the outline.
// The generator is seeded from the clock for the second colour.
struct RoseStyle {
  platform::Colour LineColour = platform::Colour::Blue;
  platform::Colour FillColour = platform::Colour::Yellow;
  int Thickness = 1;
};
void DrawRose(platform::Machine& machine, const graphics::ViewMapping& view, const RoseShape& rose,
              const RoseStyle& style);

}  // namespace screens
