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

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/colour.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/page.h"

namespace platform {

enum class HorizontalAlign : std::uint8_t { Left, Centre, Right };
enum class VerticalAlign : std::uint8_t { Bottom, Centre, Top };
// Whether drawing is clipped to the viewport or only to the page.
enum class Clipping : std::uint8_t { Off, On };
// Empty fills with the background colour, Solid with the fill colour.
enum class FillPattern : std::uint8_t { Empty, Solid };

class Painter {
 public:
  explicit Painter(Display& display);

  // Back to the state graphics mode opens with: page 0 drawn on and shown, black background,
  // white drawing colour, 1-pixel lines, full-screen viewport with clipping, position (0, 0),
  // the bitmap font at 1/1 left/top, solid fill in white.
  void ResetState();

  // Pages.
  void SetDrawPage(int page);  // 0 or 1
  void SetShowPage(int page);
  int DrawPage() const;

  void SetBackground(Colour colour);
  void SetColour(Colour colour);
  Colour DrawingColour() const { return colour_; }
  Colour Background() const { return background_; }

  // Solid lines of 1 or 3 pixels (any other value is taken as 1).
  void SetLineThickness(int pixels);
  int LineThickness() const { return thickness_; }

  // Clears the whole page drawn on to the background colour and puts the current position at
  // the viewport's origin.
  void ClearPage();

  // Viewport: origin and clip rectangle in screen pixels; clearing paints it in the background
  // colour and moves the current position to its origin.
  // Setting it also moves the current position to its origin.
  void SetViewport(Rect area, Clipping clipping);
  void ClearViewport();
  Rect Viewport() const { return viewport_; }

  // Lines include both end pixels; a 3-pixel line is the 1-pixel line plus its neighbours on
  // each side across its major direction.
  void Line(int x1, int y1, int x2, int y2);
  // The line of the ends rounded to pixels (RoundToInt), as Line draws it, recorded with the
  // ends as given, so that a picture draws it where it was computed to lie.
  void PreciseLine(double x1, double y1, double x2, double y2);
  // The ink the page drawn on records from now on (recording.h): Text for a line that is part
  // of a text; the painter's own text is Text already.
  void SetInk(Ink ink) { Target().SetInk(ink); }
  void LineTo(int x, int y);  // from the current position, which moves to (x, y)
  void PutPixel(int x, int y, Colour colour);
  Colour GetPixel(int x, int y) const;  // black off the page

  // Current position.
  void MoveTo(int x, int y);
  void MoveBy(int dx, int dy);
  Point Position() const;

  // Text: always horizontal. Stroke fonts are scaled by the user size multX/divX across and
  // multY/divY down (a factor whose multiplier or divisor is not positive is taken as 1);
  // the bitmap font is never scaled.
  void SetFont(FontFace face);
  void SetCharSize(int multX, int divX, int multY, int divY);
  void SetTextAlign(HorizontalAlign h, VerticalAlign v);
  // Writes at the current position; left-aligned text advances it by its width.
  void Text(std::string_view text);
  void TextAt(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;
  // The box of the pixels that characters first to first + count - 1 of a text would ink, were
  // the whole text written at (x, y) in the current font, size and alignment (coordinates
  // relative to the viewport, clipping ignored); nothing when they ink no pixel.
  std::optional<Rect> TextBounds(int x, int y, std::string_view text, std::size_t first = 0,
                                 std::size_t count = std::string_view::npos) const;

  // Flood fill: the 4-connected region around (x, y) whose pixels are not `border` takes the
  // fill colour; a seed on the border colour, or outside the clip, fills nothing. The fill
  // stays inside the clip rectangle.
  void SetFill(FillPattern pattern, Colour colour);
  void FloodFill(int x, int y, Colour border);

  // What ScopedDrawingState saves and puts back.
  struct DrawingState {
    Colour colour;
    FontFace font;
    int multX, divX, multY, divY;
    HorizontalAlign alignH;
    VerticalAlign alignV;
    Rect viewport;
    Clipping clipping;
  };
  DrawingState SavedState() const;
  // Puts the state back as it was; unlike SetViewport, the current position stays.
  void RestoreState(const DrawingState& state);

 private:
  Page& Target() { return display_.PageAt(drawPage_); }
  const Page& Target() const { return display_.PageAt(drawPage_); }
  Rect ClipRect() const;
  // Where the font draws a text written at screen point (x, y) in the current alignment: the
  // left end of its first cell or baseline, and the row the font anchors on.
  struct TextAnchor {
    double left;
    double y;
  };
  TextAnchor AnchorOf(double x, double y, std::string_view text) const;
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
  Colour background_ = Colour::Black;
  Colour colour_ = Colour::White;
  int thickness_ = 1;
  Rect viewport_{};
  Clipping clipping_ = Clipping::On;
  Point position_{};
  FontFace font_ = FontFace::Bitmap8x8;
  int multX_ = 1, divX_ = 1, multY_ = 1, divY_ = 1;
  HorizontalAlign alignH_ = HorizontalAlign::Left;
  VerticalAlign alignV_ = VerticalAlign::Top;
  FillPattern fillPattern_ = FillPattern::Solid;
  Colour fillColour_ = Colour::White;
};

// Saves the painter's drawing colour, font and size, text alignment, viewport and clipping, and
// puts them back when it leaves scope, so that a drawing step changes them only for itself.
// The current position, line thickness, background, fill and pages are not saved.
class ScopedDrawingState {
 public:
  explicit ScopedDrawingState(Painter& painter) : painter_(painter), saved_(painter.SavedState()) {}
  ~ScopedDrawingState() { painter_.RestoreState(saved_); }
  ScopedDrawingState(const ScopedDrawingState&) = delete;
  ScopedDrawingState& operator=(const ScopedDrawingState&) = delete;

 private:
  Painter& painter_;
  Painter::DrawingState saved_;
};

}  // namespace platform
