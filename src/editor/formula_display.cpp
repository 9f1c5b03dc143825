/*
 * Draws a formula by handing WriteFormula a writer that turns its texts and moves into painter
 * calls. DrawFormula notes the current colour, sets the style in the function's colour, clears the
 * row if asked, writes from the caller's position and sets the style again in the noted colour.
 * The colour must be read before the first style change, or it would be lost.
 */
#include "editor/formula_display.h"

#include "editor/formula_text.h"
#include "editor/slot_table.h"
#include "editor/template_display.h"
#include "platform/machine.h"

namespace editor {

namespace {

// Holds references, so it must not outlive the machine, view and layout it was built from.
class ScreenFormulaWriter final : public FormulaWriter {
 public:
  ScreenFormulaWriter(platform::Machine& machine, const graphics::ViewMapping& view,
                      const graphics::ScreenLayout& layout)
      : machine_(machine), view_(view), layout_(layout) {}
  void Normal(std::string_view text) override { DrawNormalText(machine_, text); }
  void Small(std::string_view text) override { DrawSmallText(machine_, view_, layout_, text); }
  // Screen rows count downwards, hence the minus.
  void MoveUp(int pixels) override { machine_.painter.MoveBy(0, -pixels); }

 private:
  platform::Machine& machine_;
  const graphics::ViewMapping& view_;
  const graphics::ScreenLayout& layout_;
};

void DrawFormula(platform::Machine& machine, const graphics::ViewMapping& view,
                 const graphics::ScreenLayout& layout, int function,
                 const document::FunctionSet& set, bool clear) {
  const int colour = machine.painter.Colour();
  ApplyStyleInColour(machine, view, layout, FunctionColour(function));
  if (clear) {
    // Noted and set again after the clearing, so that the formula starts where the caller left the
    // pen.
    const platform::Point at = machine.painter.Position();
    ClearBand(machine, at.y);
    machine.painter.MoveTo(at.x, at.y);
  }
  ScreenFormulaWriter writer(machine, view, layout);
  WriteFormula(writer, function, set);
  ApplyStyleInColour(machine, view, layout, colour);
}

}  // namespace

void DrawFormulaLine(platform::Machine& machine, const graphics::ViewMapping& view,
                     const graphics::ScreenLayout& layout, int functionIndex,
                     const document::FunctionSet& set) {
  DrawFormula(machine, view, layout, functionIndex, set, true);
}

void DrawXFormula(platform::Machine& machine, const graphics::ViewMapping& view,
                  const graphics::ScreenLayout& layout, const document::FunctionSet& set) {
  DrawFormula(machine, view, layout, document::FunctionX, set, false);
}

}  // namespace editor
