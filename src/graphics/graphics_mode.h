// Graphics mode and text styles. Every command that draws opens graphics mode itself, draws on
// the 640 x 350, 16-colour screen and leaves graphics mode before it returns to the text menu.
// A ScreenLayout becomes the painter's text style through ApplyTextStyle, sized by the view's
// plot area height (n / LayoutHeight with n = TextScale x AreaHeight, rounded).
#pragma once

#include "graphics/screen_layout.h"
#include "graphics/view_mapping.h"

namespace platform {
class Machine;
class Painter;
}  // namespace platform

namespace graphics {

// Opens graphics mode; when the display cannot be used, writes "Graphics Error:", the reason
// and "Program aborted..." on the console and ends the program with status 1.
void EnterGraphicsMode(platform::Machine& machine);
// Background 0, the page drawn on cleared, drawing colour 14.
void ClearGraphicsPage(platform::Painter& painter);
// Clears the page drawn on and returns to the 80 x 25 colour text console with the colours
// the console had at start (light grey on black).
void LeaveGraphicsMode(platform::Machine& machine);

// Centre/centre justification, scale 1.4, yellow, the bitmap font.
void DefaultTextStyle(ScreenLayout& layout);
// Makes the layout the painter's text style: justification, drawing colour, font and the user
// size TextScale x AreaHeight / 17.
void ApplyTextStyle(platform::Painter& painter, const ViewMapping& view,
                    const ScreenLayout& layout);

}  // namespace graphics
