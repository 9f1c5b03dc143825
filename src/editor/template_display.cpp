#include "editor/template_display.h"

#include "graphics/formula_display.h"
#include "graphics/formula_text.h"
#include "graphics/graphics_mode.h"
#include "platform/painter.h"

namespace editor {

namespace {

// The drawing of one form row: texts in normal size and slots placed at the current position.
class RowDrawer {
 public:
  RowDrawer(const graphics::WorldCanvas& canvas, document::Function function,
            document::FormKind form, const document::FunctionSet& set, SlotTable& table)
      : canvas_(canvas), function_(function), form_(form), set_(set), table_(table) {}

  void Text(std::string_view text) { graphics::DrawNormalText(canvas_.painter, text); }
  void Slot(char letter, int digit, int slot) {
    PlaceSlot(canvas_, letter, static_cast<char>('0' + digit), {function_, form_, slot}, set_,
              table_);
  }
  void Up(int pixels) { canvas_.painter.MoveBy(0, -pixels); }

 private:
  const graphics::WorldCanvas& canvas_;
  document::Function function_;
  document::FormKind form_;
  const document::FunctionSet& set_;
  SlotTable& table_;
};

void DrawPolynomialTemplate(RowDrawer& row) {
  for (int j = 1; j <= 5; ++j) {
    const int d = 6 - j;
    row.Slot(SlotConstant, d, 2 * j - 1);
    row.Text("x");
    row.Slot(SlotPower, d, 2 * j);
    row.Text(" + ");
  }
  row.Slot(SlotConstant, 0, 11);
  row.Text("}");
  row.Slot(SlotPower, 0, 12);
}

void DrawBinomialProductTemplate(RowDrawer& row) {
  for (int j = 0; j <= 2; ++j) {
    const int a = 2 * j + 1;
    const int b = 2 * j + 2;
    row.Text("(");
    row.Slot(SlotConstant, a, 4 * j + 1);
    row.Text("x");
    row.Slot(SlotPower, a, 4 * j + 2);
    row.Text(" + ");
    row.Slot(SlotConstant, b, 4 * j + 3);
    row.Text(")");
    row.Slot(SlotPower, b, 4 * j + 4);
    row.Text(" ");
  }
  row.Text("}");
  row.Slot(SlotPower, 7, 13);
}

void DrawTrigonometricTemplate(RowDrawer& row) {
  row.Slot(SlotConstant, 1, 1);
  row.Text(" + ");
  row.Slot(SlotConstant, 2, 2);
  row.Text("x");
  row.Slot(SlotPower, 0, 3);
  row.Slot(SlotTrigName, 0, 4);
  row.Slot(SlotPower, 1, 5);
  row.Text("(");
  row.Slot(SlotConstant, 3, 6);
  row.Text("x");
  row.Slot(SlotPower, 2, 7);
  row.Text(" + ");
  row.Slot(SlotConstant, 4, 8);
  row.Text(") + ");
  row.Slot(SlotConstant, 5, 9);
  row.Text("x");
  row.Slot(SlotPower, 3, 10);
  row.Slot(SlotTrigName, 0, 11);
  row.Slot(SlotPower, 4, 12);
  row.Text("(");
  row.Slot(SlotConstant, 6, 13);
  row.Text("x");
  row.Slot(SlotPower, 5, 14);
  row.Text(" + ");
  row.Slot(SlotConstant, 7, 15);
  row.Text(")}");
  row.Slot(SlotPower, 6, 16);
}

// The common start of the Exponential and Logarithmic rows: c1 + c2 x^p0.
void DrawSumStart(RowDrawer& row) {
  row.Slot(SlotConstant, 1, 1);
  row.Text(" + ");
  row.Slot(SlotConstant, 2, 2);
  row.Text("x");
  row.Slot(SlotPower, 0, 3);
}

void DrawExponentialTemplate(RowDrawer& row) {
  DrawSumStart(row);
  row.Slot(SlotBase, 0, 4);
  row.Up(graphics::RaisePixels);
  row.Text("(");
  row.Slot(SlotConstant, 3, 5);
  row.Text("x");
  row.Slot(SlotPower, 1, 6);
  row.Text(" + ");
  row.Slot(SlotConstant, 4, 7);
  row.Text(")");
  row.Up(-graphics::RaisePixels);
  row.Text("}");
  row.Slot(SlotPower, 2, 8);
}

void DrawLogarithmicTemplate(RowDrawer& row) {
  DrawSumStart(row);
  row.Text(" log");
  row.Up(-graphics::RaisePixels);
  row.Slot(SlotBase, 0, 4);
  row.Up(graphics::RaisePixels);
  row.Text("(");
  row.Slot(SlotConstant, 3, 5);
  row.Text("x");
  row.Slot(SlotPower, 1, 6);
  row.Text(" + ");
  row.Slot(SlotConstant, 4, 7);
  row.Text(")}");
  row.Slot(SlotPower, 2, 8);
}

}  // namespace

void OpenEditorScreen(platform::Painter& painter, graphics::ViewMapping& view,
                      graphics::ScreenLayout& layout, platform::Colour colour, bool clear) {
  if (clear) {
    painter.SetDrawPage(1);
    graphics::ClearGraphicsPage(painter);
    painter.SetShowPage(1);
  }
  graphics::UseFormulaStyle(painter, view, layout, colour);
}

void FillSlot(const graphics::WorldCanvas& canvas, char letter, char digit, SlotRef slot,
              const document::FunctionSet& set, SlotTable& table) {
  SlotDescriptor& d = table.At(slot);
  d.Letter = letter;
  d.Digit = digit;
  d.Index = static_cast<std::int16_t>(digit - '0');
  d.Label = {letter, digit};
  const platform::Point at = canvas.painter.Position();
  d.X = static_cast<std::int16_t>(at.x);
  d.Y = static_cast<std::int16_t>(at.y);
  FillSlotTexts(d, slot.Slot, set.Definition(slot.Function).Form(slot.Form));
  DrawSlot(canvas, slot, table);
}

void PlaceSlot(const graphics::WorldCanvas& canvas, char letter, char digit, SlotRef slot,
               const document::FunctionSet& set, SlotTable& table) {
  const int rise = letter == SlotPower ? graphics::RaisePixels : 0;
  canvas.painter.MoveBy(0, -rise);
  FillSlot(canvas, letter, digit, slot, set, table);
  canvas.painter.MoveBy(0, rise);
}

void DrawSlot(const graphics::WorldCanvas& canvas, SlotRef slot, const SlotTable& table) {
  const SlotDescriptor& d = table.At(slot);
  canvas.painter.MoveTo(d.X, d.Y);
  switch (d.Letter) {
    case SlotConstant:
      graphics::DrawSmallText(canvas, d.ValueText);
      break;
    case SlotBase:
      if (d.ValueText == "e") {
        graphics::DrawNormalText(canvas.painter, d.ValueText);
      } else {
        graphics::DrawSmallText(canvas, d.ValueText);
      }
      break;
    case SlotPower:
      graphics::DrawSmallText(canvas, d.NumeratorText);
      graphics::DrawNormalText(canvas.painter, "/");
      graphics::DrawSmallText(canvas, d.DenominatorText);
      break;
    case SlotTrigName:
      graphics::DrawNormalText(canvas.painter, d.ValueText);
      break;
    default:
      break;
  }
}

void DrawSlotWhite(const graphics::WorldCanvas& canvas, SlotRef slot, const SlotTable& table) {
  const platform::ScopedDrawingState saved(canvas.painter);
  graphics::ApplyStyleInColour(canvas, platform::Colour::White);
  DrawSlot(canvas, slot, table);
}

void DrawTemplate(const graphics::WorldCanvas& canvas, document::Function function,
                  const document::FunctionSet& set, SlotTable& table) {
  const document::FormKind form = set.Chosen(function);
  if (!document::IsFormKind(form)) return;
  graphics::ClearBand(canvas.painter, FormRowY(form));
  canvas.painter.MoveTo(FormRowX, FormRowY(form));
  RowDrawer row(canvas, function, form, set, table);
  row.Text(graphics::FunctionLabel(function));
  row.Text("{");
  switch (form) {
    case document::FormKind::Polynomial:
      DrawPolynomialTemplate(row);
      break;
    case document::FormKind::BinomialProduct:
      DrawBinomialProductTemplate(row);
      break;
    case document::FormKind::Trigonometric:
      DrawTrigonometricTemplate(row);
      break;
    case document::FormKind::Exponential:
      DrawExponentialTemplate(row);
      break;
    default:
      DrawLogarithmicTemplate(row);
      break;
  }
}

void DrawAllTemplates(const graphics::WorldCanvas& canvas, document::Function function,
                      const document::FunctionSet& set, SlotTable& table) {
  document::FunctionSet copy = set;
  for (int n = 1; n <= document::FormCount; ++n) {
    copy.ChosenForm[document::Index(function)] = document::FormNumber(n);
    DrawTemplate(canvas, function, copy, table);
  }
}

void HighlightChosenForm(const graphics::WorldCanvas& canvas, document::Function function,
                         const document::FunctionSet& set, SlotTable& table) {
  const platform::ScopedDrawingState saved(canvas.painter);
  graphics::ApplyStyleInColour(canvas, platform::Colour::White);
  DrawTemplate(canvas, function, set, table);
}

}  // namespace editor
