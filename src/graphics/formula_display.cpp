#include "graphics/formula_display.h"

#include "graphics/formula_text.h"
#include "graphics/graphics_mode.h"

namespace graphics {

namespace {

class ScreenFormulaWriter final : public FormulaWriter {
 public:
  explicit ScreenFormulaWriter(const WorldCanvas& canvas) : canvas_(canvas) {}
  void Normal(std::string_view text) override { DrawNormalText(canvas_.painter, text); }
  void Small(std::string_view text) override { DrawSmallText(canvas_, text); }
  void MoveUp(int pixels) override { canvas_.painter.MoveBy(0, -pixels); }

 private:
  const WorldCanvas& canvas_;
};

void DrawFormula(const WorldCanvas& canvas, document::Function function,
                 const document::FunctionSet& set, bool clear) {
  const platform::Colour colour = CurrentColour(canvas.painter);
  ApplyStyleInColour(canvas, FunctionColour(function));
  if (clear) {
    const platform::Point at = canvas.painter.Position();
    ClearBand(canvas.painter, at.y);
    canvas.painter.MoveTo(at.x, at.y);
  }
  ScreenFormulaWriter writer(canvas);
  WriteFormula(writer, function, set);
  ApplyStyleInColour(canvas, colour);
}

}  // namespace

void UseFormulaStyle(platform::Painter& painter, ViewMapping& view, ScreenLayout& layout,
                     platform::Colour colour) {
  painter.SetColour(platform::Index(colour));
  painter.SetLineThickness(1);
  ResetView(view);
  DefaultTextStyle(layout);
  layout.HorizontalJustify = 0;
  layout.VerticalJustify = 1;
  layout.FontNumber = 2;
  layout.TextScale = FormulaTextScale;
  layout.TextColour = colour;
  ApplyTextStyle(painter, view, layout);
}

void ApplyStyleInColour(const WorldCanvas& canvas, platform::Colour colour) {
  ScreenLayout layout = canvas.layout;
  layout.TextColour = colour;
  ApplyTextStyle(canvas.painter, canvas.view, layout);
}

platform::Colour CurrentColour(const platform::Painter& painter) {
  return platform::ColourOfIndex(painter.Colour());
}

void DrawNormalText(platform::Painter& painter, std::string_view text) {
  painter.Text(text);
}

void DrawSmallText(const WorldCanvas& canvas, std::string_view text) {
  const platform::Colour colour = CurrentColour(canvas.painter);
  WorldCanvas small = canvas;
  small.layout.TextScale = canvas.layout.TextScale * SmallTextFactor;
  ApplyStyleInColour(small, colour);
  canvas.painter.Text(text);
  ApplyStyleInColour(canvas, colour);
}

void ClearBand(platform::Painter& painter, int y) {
  painter.SetViewport({0, y - 28, ScreenMaxX, y + 14}, true);
  painter.ClearViewport();
  painter.SetViewport({0, 0, ScreenMaxX, ScreenMaxY}, true);
  painter.MoveTo(0, 0);
}

void DrawFormulaLine(const WorldCanvas& canvas, document::Function function,
                     const document::FunctionSet& set) {
  DrawFormula(canvas, function, set, true);
}

void DrawXFormula(const WorldCanvas& canvas, const document::FunctionSet& set) {
  DrawFormula(canvas, document::Function::X, set, false);
}

}  // namespace graphics
