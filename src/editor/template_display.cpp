#include "editor/template_display.h"

#include "editor/formula_text.h"
#include "graphics/graphics_mode.h"
#include "platform/machine.h"

namespace editor {

namespace {

bool IsFormKind(int form) {
  return form >= document::Polynomial && form <= document::Logarithmic;
}

// The drawing of one form row: texts in normal size and slots placed at the current position.
class RowDrawer {
 public:
  RowDrawer(platform::Machine& machine, const graphics::ViewMapping& view,
            const graphics::ScreenLayout& layout, int function, int form,
            const document::FunctionSet& set, SlotTable& table)
      : machine_(machine),
        view_(view),
        layout_(layout),
        function_(function),
        form_(form),
        set_(set),
        table_(table) {}

  void Text(std::string_view text) { DrawNormalText(machine_, text); }
  void Slot(char letter, int digit, int slot) {
    PlaceSlot(machine_, view_, layout_, letter, static_cast<char>('0' + digit), function_, form_,
              slot, set_, table_);
  }
  void Up(int pixels) { machine_.painter.MoveBy(0, -pixels); }

 private:
  platform::Machine& machine_;
  const graphics::ViewMapping& view_;
  const graphics::ScreenLayout& layout_;
  int function_;
  int form_;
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
  row.Up(RaisePixels);
  row.Text("(");
  row.Slot(SlotConstant, 3, 5);
  row.Text("x");
  row.Slot(SlotPower, 1, 6);
  row.Text(" + ");
  row.Slot(SlotConstant, 4, 7);
  row.Text(")");
  row.Up(-RaisePixels);
  row.Text("}");
  row.Slot(SlotPower, 2, 8);
}

void DrawLogarithmicTemplate(RowDrawer& row) {
  DrawSumStart(row);
  row.Text(" log");
  row.Up(-RaisePixels);
  row.Slot(SlotBase, 0, 4);
  row.Up(RaisePixels);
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

void OpenEditorScreen(platform::Machine& machine, graphics::ViewMapping& view,
                      graphics::ScreenLayout& layout, int colour, bool clear) {
  if (clear) {
    machine.painter.SetDrawPage(1);
    graphics::ClearGraphicsPage(machine);
    machine.painter.SetShowPage(1);
  }
  machine.painter.SetColour(colour);
  machine.painter.SetLineThickness(1);
  graphics::ResetView(view);
  graphics::DefaultTextStyle(layout);
  layout.HorizontalJustify = 0;
  layout.VerticalJustify = 1;
  layout.FontNumber = 2;
  layout.TextScale = EditorTextScale;
  layout.TextColour = static_cast<std::int16_t>(colour);
  graphics::ApplyTextStyle(machine, view, layout);
}

void ApplyStyleInColour(platform::Machine& machine, const graphics::ViewMapping& view,
                        graphics::ScreenLayout layout, int colour) {
  layout.TextColour = static_cast<std::int16_t>(colour);
  graphics::ApplyTextStyle(machine, view, layout);
}

void DrawNormalText(platform::Machine& machine, std::string_view text) {
  machine.painter.Text(text);
}

void DrawSmallText(platform::Machine& machine, const graphics::ViewMapping& view,
                   const graphics::ScreenLayout& layout, std::string_view text) {
  const int colour = machine.painter.Colour();
  graphics::ScreenLayout small = layout;
  small.TextScale = layout.TextScale * SmallTextFactor;
  ApplyStyleInColour(machine, view, small, colour);
  machine.painter.Text(text);
  ApplyStyleInColour(machine, view, layout, colour);
}

void FillSlot(platform::Machine& machine, const graphics::ViewMapping& view,
              const graphics::ScreenLayout& layout, char letter, char digit, int function, int form,
              int slot, const document::FunctionSet& set, SlotTable& table) {
  SlotDescriptor& d = table.At(function, form, slot);
  d.Letter = letter;
  d.Digit = digit;
  d.Index = static_cast<std::int16_t>(digit - '0');
  d.Label = {letter, digit};
  const platform::Point at = machine.painter.Position();
  d.X = static_cast<std::int16_t>(at.x);
  d.Y = static_cast<std::int16_t>(at.y);
  FillSlotTexts(d, slot, set.Definitions[static_cast<std::size_t>(function)].Form(form));
  DrawSlot(machine, view, layout, function, form, slot, table);
}

void PlaceSlot(platform::Machine& machine, const graphics::ViewMapping& view,
               const graphics::ScreenLayout& layout, char letter, char digit, int function,
               int form, int slot, const document::FunctionSet& set, SlotTable& table) {
  const int rise = letter == SlotPower ? RaisePixels : 0;
  machine.painter.MoveBy(0, -rise);
  FillSlot(machine, view, layout, letter, digit, function, form, slot, set, table);
  machine.painter.MoveBy(0, rise);
}

void DrawSlot(platform::Machine& machine, const graphics::ViewMapping& view,
              const graphics::ScreenLayout& layout, int function, int form, int slot,
              const SlotTable& table) {
  const SlotDescriptor& d = table.At(function, form, slot);
  machine.painter.MoveTo(d.X, d.Y);
  switch (d.Letter) {
    case SlotConstant:
      DrawSmallText(machine, view, layout, d.ValueText);
      break;
    case SlotBase:
      if (d.ValueText == "e") {
        DrawNormalText(machine, d.ValueText);
      } else {
        DrawSmallText(machine, view, layout, d.ValueText);
      }
      break;
    case SlotPower:
      DrawSmallText(machine, view, layout, d.NumeratorText);
      DrawNormalText(machine, "/");
      DrawSmallText(machine, view, layout, d.DenominatorText);
      break;
    case SlotTrigName:
      DrawNormalText(machine, d.ValueText);
      break;
    default:
      break;
  }
}

void DrawSlotWhite(platform::Machine& machine, const graphics::ViewMapping& view,
                   const graphics::ScreenLayout& layout, int function, int form, int slot,
                   const SlotTable& table) {
  const int colour = machine.painter.Colour();
  ApplyStyleInColour(machine, view, layout, White);
  DrawSlot(machine, view, layout, function, form, slot, table);
  ApplyStyleInColour(machine, view, layout, colour);
}

void ClearBand(platform::Machine& machine, int y) {
  machine.painter.SetViewport({0, y - 28, graphics::ScreenMaxX, y + 14}, true);
  machine.painter.ClearViewport();
  machine.painter.SetViewport({0, 0, graphics::ScreenMaxX, graphics::ScreenMaxY}, true);
  machine.painter.MoveTo(0, 0);
}

void DrawTemplate(platform::Machine& machine, const graphics::ViewMapping& view,
                  const graphics::ScreenLayout& layout, int function,
                  const document::FunctionSet& set, SlotTable& table) {
  const int form = set.ChosenForm[static_cast<std::size_t>(function)];
  if (!IsFormKind(form)) return;
  ClearBand(machine, FormRowY(form));
  machine.painter.MoveTo(FormRowX, FormRowY(form));
  RowDrawer row(machine, view, layout, function, form, set, table);
  row.Text(FunctionLabel(function));
  row.Text("{");
  switch (form) {
    case document::Polynomial:
      DrawPolynomialTemplate(row);
      break;
    case document::BinomialProduct:
      DrawBinomialProductTemplate(row);
      break;
    case document::Trigonometric:
      DrawTrigonometricTemplate(row);
      break;
    case document::Exponential:
      DrawExponentialTemplate(row);
      break;
    default:
      DrawLogarithmicTemplate(row);
      break;
  }
}

void DrawAllTemplates(platform::Machine& machine, const graphics::ViewMapping& view,
                      const graphics::ScreenLayout& layout, int function,
                      const document::FunctionSet& set, SlotTable& table) {
  document::FunctionSet copy = set;
  for (int form = document::Polynomial; form <= document::Logarithmic; ++form) {
    copy.ChosenForm[static_cast<std::size_t>(function)] = static_cast<std::int16_t>(form);
    DrawTemplate(machine, view, layout, function, copy, table);
  }
}

void HighlightChosenForm(platform::Machine& machine, const graphics::ViewMapping& view,
                         const graphics::ScreenLayout& layout, int function,
                         const document::FunctionSet& set, SlotTable& table) {
  const int colour = machine.painter.Colour();
  ApplyStyleInColour(machine, view, layout, White);
  DrawTemplate(machine, view, layout, function, set, table);
  ApplyStyleInColour(machine, view, layout, colour);
}

}  // namespace editor
