// Painter: the raster services of the graphics screen. It owns the drawing state (page drawn
// on, page shown, colours, line thickness, viewport and clipping, current position, text style,
// fill style) and draws into the Display's pages. Coordinates are pixels relative to the
// viewport's origin; any int is safe: everything clips to the viewport (when clipping is on)
// and to the page. Every change to a pixel of the page shown is reported to the Display.
//
// Text anchors: the text's box is its advance width across and, down, the 8-pixel cell of
// font 0 or the capital height of a stroke font (from the baseline, the bottom row of the
// capitals, up). Left puts the box's left edge at x, right puts its right edge just before x
// (so left-justified text written at x ends where right-justified text at x begins), centre
// puts its middle at x. Top puts its top row at y, bottom its bottom row (for stroke fonts,
// the baseline) on y, centre its middle on y. Stroke text is drawn in 1-pixel strokes
// whatever the line thickness.
//
// Everything drawn is also recorded on the page drawn on (see recording.h), with the clip it
// was drawn in.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/display.h"
#include "platform/page.h"

namespace platform {

enum class HorizontalAlign { Left = 0, Centre = 1, Right = 2 };
enum class VerticalAlign { Bottom = 0, Centre = 1, Top = 2 };

class Painter {
 public:
  explicit Painter(Display& display);

  // Back to the state graphics mode opens with: page 0 drawn on and shown, background 0,
  // colour 15, 1-pixel lines, full-screen viewport with clipping, position (0, 0), font 0 at
  // 1/1 left/top, solid fill in colour 15.
  void ResetState();

  // Pages.
  void SetDrawPage(int page);  // 0 or 1
  void SetShowPage(int page);
  int DrawPage() const;

  // Colours: 0 to 15 (other values are taken modulo 16).
  void SetBackground(int colour);
  void SetColour(int colour);
  int Colour() const;
  int Background() const { return background_; }

  // Solid lines of 1 or 3 pixels (any other value is taken as 1).
  void SetLineThickness(int pixels);
  int LineThickness() const { return thickness_; }

  // Clears the whole page drawn on to the background colour and puts the current position at
  // the viewport's origin.
  void ClearPage();

  // Viewport: origin and clip rectangle in screen pixels; clearing paints it in the background
  // colour and moves the current position to its origin.
  // Setting it also moves the current position to its origin.
  void SetViewport(Rect area, bool clip);
  void ClearViewport();
  Rect Viewport() const { return viewport_; }

  // Lines include both end pixels; a 3-pixel line is the 1-pixel line plus its neighbours on
  // each side across its major direction.
  void Line(int x1, int y1, int x2, int y2);
  void LineTo(int x, int y);  // from the current position, which moves to (x, y)
  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;

  // Current position.
  void MoveTo(int x, int y);
  void MoveBy(int dx, int dy);
  Point Position() const;

  // Text: always horizontal. Stroke fonts are scaled by the user size multX/divX across and
  // multY/divY down (a factor whose multiplier or divisor is not positive is taken as 1);
  // the bitmap font 0 is never scaled. Font numbers other than 1 and 2 give font 0.
  void SetFont(int fontNumber);
  void SetCharSize(int multX, int divX, int multY, int divY);
  void SetTextAlign(HorizontalAlign h, VerticalAlign v);
  // Writes at the current position; left-aligned text advances it by its width.
  void Text(std::string_view text);
  void TextAt(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;

  // Flood fill: the 4-connected region around (x, y) whose pixels are not `border` takes the
  // fill colour; a seed on the border colour, or outside the clip, fills nothing. The fill
  // stays inside the clip rectangle. Pattern 0 fills with the background colour, every other
  // pattern is solid in the fill colour.
  void SetFill(int pattern, int colour);
  void FloodFill(int x, int y, int border);

 private:
  Page& Target() { return display_.PageAt(drawPage_); }
  const Page& Target() const { return display_.PageAt(drawPage_); }
  Rect ClipRect() const;
  // Reports a change to the display when the page drawn on is the page shown.
  void Changed();
  // Drawing in screen coordinates, already offset by the viewport origin. DrawLine draws no
  // recording and says whether it painted any pixel.
  bool DrawLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int thickness);
  void DrawText(std::int64_t x, std::int64_t y, std::string_view text);
  double ScaleX() const;
  double ScaleY() const;

  Display& display_;
  int drawPage_ = 0;
  int background_ = 0;
  int colour_ = 15;
  int thickness_ = 1;
  Rect viewport_{};
  bool clip_ = true;
  Point position_{};
  int font_ = 0;
  int multX_ = 1, divX_ = 1, multY_ = 1, divY_ = 1;
  HorizontalAlign alignH_ = HorizontalAlign::Left;
  VerticalAlign alignV_ = VerticalAlign::Top;
  int fillPattern_ = 1;
  int fillColour_ = 15;
};

}  // namespace platform
