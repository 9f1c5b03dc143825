/*
 * Carries out the texts and vertical moves that WriteFormula produces as painter calls, starting
 * at the painter's current position. DrawFormula sets the function's colour, clears the band if
 * asked and then runs the writer. Text sizes come from the canvas's layout, so UseFormulaStyle has
 * to fill that layout first if the formula style is wanted.
 */
#include "graphics/formula_display.h"

#include "graphics/formula_text.h"
#include "graphics/graphics_mode.h"

namespace graphics {

namespace {

// Keeps only a reference, so the canvas must outlive the writer.
class ScreenFormulaWriter final : public FormulaWriter {
 public:
  explicit ScreenFormulaWriter(const WorldCanvas& canvas) : canvas_(canvas) {}
  void Normal(std::string_view text) override { DrawNormalText(canvas_.painter, text); }
  void Small(std::string_view text) override { DrawSmallText(canvas_, text); }
  // Screen rows count downwards, so moving up 7 pixels subtracts 7 from y.
  void MoveUp(int pixels) override { canvas_.painter.MoveBy(0, -pixels); }

 private:
  const WorldCanvas& canvas_;
};

}  // namespace

void UseFormulaStyle(platform::Painter& painter, ViewMapping& view, ScreenLayout& layout,
                     platform::Colour colour) {
  painter.SetColour(colour);
  painter.SetLineThickness(1);
  // The view is reset before ApplyTextStyle, which computes the character size from the view's
  // area height.
  ResetView(view);
  // The defaults go in first because the lines below replace several of them; called later, it
  // would bring back centred text at 1.4.
  DefaultTextStyle(layout);
  layout.HorizontalJustify = platform::HorizontalAlign::Left;
  layout.VerticalJustify = platform::VerticalAlign::Centre;
  layout.Font = platform::FontFace::Small;
  layout.TextScale = FormulaTextScale;
  layout.TextColour = colour;
  ApplyTextStyle(painter, view, layout);
}

void ApplyStyleInColour(const WorldCanvas& canvas, platform::Colour colour) {
  // Works on a copy, so the caller's layout keeps its own colour.
  ScreenLayout layout = canvas.layout;
  layout.TextColour = colour;
  ApplyTextStyle(canvas.painter, canvas.view, layout);
}

void DrawNormalText(platform::Painter& painter, std::string_view text) {
  painter.Text(text);
}

void DrawSmallText(const WorldCanvas& canvas, std::string_view text) {
  const platform::ScopedDrawingState saved(canvas.painter);
  WorldCanvas small = canvas;
  // In the formula style this gives 1.5 * 0.75 = 1.125.
  small.layout.TextScale = canvas.layout.TextScale * SmallTextFactor;
  // Applying a style also sets the colour, so the painter's current colour is passed on; the
  // layout's own could differ from the function's.
  ApplyStyleInColour(small, canvas.painter.DrawingColour());
  canvas.painter.Text(text);
}

void ClearBand(platform::Painter& painter, int y) {
  // For y = 100 the strip runs from 72 to 114.
  painter.SetViewport({0, y - 28, ScreenMaxX, y + 14}, platform::Clipping::On);
  painter.ClearViewport();
  painter.SetViewport({0, 0, ScreenMaxX, ScreenMaxY}, platform::Clipping::On);
  painter.MoveTo(0, 0);
}

void DrawFormula(const WorldCanvas& canvas, document::Function function,
                 const document::FunctionSet& set, Clearing clearing) {
  const platform::ScopedDrawingState saved(canvas.painter);
  ApplyStyleInColour(canvas, FunctionColour(function));
  if (clearing == Clearing::Clear) {
    // ClearBand leaves the position at (0, 0), so the starting point is kept and restored before
    // anything is written.
    const platform::Point at = canvas.painter.Position();
    ClearBand(canvas.painter, at.y);
    canvas.painter.MoveTo(at.x, at.y);
  }
  ScreenFormulaWriter writer(canvas);
  WriteFormula(writer, function, set);
}

void DrawFormulaLine(const WorldCanvas& canvas, document::Function function,
                     const document::FunctionSet& set) {
  DrawFormula(canvas, function, set, Clearing::Clear);
}

void DrawXFormula(const WorldCanvas& canvas, const document::FunctionSet& set) {
  DrawFormula(canvas, document::Function::X, set, Clearing::Keep);
}

}  // namespace graphics
