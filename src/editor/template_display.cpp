/*
 * Draws the form templates from tables of pieces and records where each slot landed. DrawTemplate
 * walks a row with the pen; for a slot, PlaceSlot and FillSlot write the descriptor from the set
 * and the pen's position, and DrawSlot draws from that descriptor. A slot can therefore be redrawn
 * alone later, but not before its row has been drawn once. The pen's position carries the layout
 * from piece to piece.
 */
#include "editor/template_display.h"

#include <span>
#include <string_view>

#include "editor/editor_internal.h"
#include "graphics/formula_display.h"
#include "graphics/formula_text.h"
#include "graphics/graphics_mode.h"
#include "platform/painter.h"

namespace editor {

namespace {

// One piece of a form row, drawn at the current position: a text in normal size, the next slot
// (numbered from 1 along the row) with its kind and digit, or a move of the pen up by Rise
// pixels (down when negative).
struct Piece {
  std::string_view Text{};
  // Blank marks a piece that is no slot: a pen move if Rise is not 0, otherwise a text.
  SlotKind Kind = SlotKind::Blank;
  char Digit = '0';
  int Rise = 0;
};

// The table's words: T a text, C and P a constant and a power slot with their digit, Base and
// Name the base and trigonometric-name slots (digit 0), Raise and Lower the pen's moves.
constexpr Piece T(std::string_view text) {
  return {.Text = text};
}
constexpr Piece C(int digit) {
  return {.Kind = SlotKind::Constant, .Digit = static_cast<char>('0' + digit)};
}
constexpr Piece P(int digit) {
  return {.Kind = SlotKind::Power, .Digit = static_cast<char>('0' + digit)};
}
constexpr Piece Base{.Kind = SlotKind::Base};
constexpr Piece Name{.Kind = SlotKind::TrigName};
constexpr Piece Raise{.Rise = graphics::RaisePixels};
constexpr Piece Lower{.Rise = -graphics::RaisePixels};

// The five rows, each after the function's label and "{".
constexpr Piece Polynomial[] = {
    C(5), T("x"), P(5), T(" + "), C(4), T("x"), P(4), T(" + "), C(3), T("x"), P(3), T(" + "),
    C(2), T("x"), P(2), T(" + "), C(1), T("x"), P(1), T(" + "), C(0), T("}"), P(0),
};
constexpr Piece BinomialProduct[] = {
    T("("), C(1),   T("x"),   P(1),     T(" + "), C(2),   T(")"), P(2),   T(" "), T("("),
    C(3),   T("x"), P(3),     T(" + "), C(4),     T(")"), P(4),   T(" "), T("("), C(5),
    T("x"), P(5),   T(" + "), C(6),     T(")"),   P(6),   T(" "), T("}"), P(7),
};
// The names fall on slots 4 and 11, by which FillSlotTexts tells them apart. A slot added to a row
// shifts the numbers after it, and SlotCount must follow.
constexpr Piece Trigonometric[] = {
    C(1),   T(" + "), C(2),     T("x"), P(0),      Name,     P(1),   T("("),  C(3),
    T("x"), P(2),     T(" + "), C(4),   T(") + "), C(5),     T("x"), P(3),    Name,
    P(4),   T("("),   C(6),     T("x"), P(5),      T(" + "), C(7),   T(")}"), P(6),
};
// Raise lifts the whole exponent and Lower brings the pen back before the brace. The power P(1)
// inside it goes up a further step of its own.
constexpr Piece Exponential[] = {
    C(1),   T(" + "), C(2),     T("x"), P(0),   Base,  Raise,  T("("), C(3),
    T("x"), P(1),     T(" + "), C(4),   T(")"), Lower, T("}"), P(2),
};
// The pen goes down first here, so that the base stands as a subscript of the logarithm.
constexpr Piece Logarithmic[] = {
    C(1),   T(" + "), C(2),   T("x"), P(0),     T(" log"), Lower,   Base, Raise,
    T("("), C(3),     T("x"), P(1),   T(" + "), C(4),      T(")}"), P(2),
};

std::span<const Piece> RowOf(document::FormKind form) {
  switch (form) {
    case document::FormKind::Polynomial:
      return Polynomial;
    case document::FormKind::BinomialProduct:
      return BinomialProduct;
    case document::FormKind::Trigonometric:
      return Trigonometric;
    case document::FormKind::Exponential:
      return Exponential;
    default:
      return Logarithmic;
  }
}

// FillSlot, raised 7 pixels for a power.
void PlaceSlot(const graphics::WorldCanvas& canvas, SlotKind letter, char digit, SlotRef slot,
               const document::FunctionSet& set, SlotTable& table) {
  // The pen rises before FillSlot so that the recorded Y is the raised one, and DrawSlot can later
  // redraw the power in place. Afterwards the pen returns to the row's line, past the text just
  // drawn.
  const int rise = letter == SlotKind::Power ? graphics::RaisePixels : 0;
  canvas.painter.MoveBy(0, -rise);
  FillSlot(canvas, letter, digit, slot, set, table);
  canvas.painter.MoveBy(0, rise);
}

}  // namespace

void OpenEditorScreen(platform::Painter& painter, graphics::ViewMapping& view,
                      graphics::ScreenLayout& layout, platform::Colour colour,
                      graphics::Clearing clearing) {
  // Page 1 is emptied before it is shown. Without clearing, the pages stay as they are and the
  // style alone is set.
  if (clearing == graphics::Clearing::Clear) {
    painter.SetDrawPage(1);
    graphics::ClearGraphicsPage(painter);
    painter.SetShowPage(1);
  }
  graphics::UseFormulaStyle(painter, view, layout, colour);
}

void FillSlot(const graphics::WorldCanvas& canvas, SlotKind letter, char digit, SlotRef slot,
              const document::FunctionSet& set, SlotTable& table) {
  SlotDescriptor& d = table.At(slot);
  d.Letter = letter;
  d.Digit = digit;
  d.Index = static_cast<std::int16_t>(digit - '0');
  d.Label = {static_cast<char>(letter), digit};
  const platform::Point at = canvas.painter.Position();
  d.X = static_cast<std::int16_t>(at.x);
  d.Y = static_cast<std::int16_t>(at.y);
  // Letter and Index must be set by now, as the texts depend on them; DrawSlot then needs the
  // texts and the position.
  FillSlotTexts(d, slot.Slot, set.Definition(slot.Function).Form(slot.Form));
  DrawSlot(canvas, slot, table);
}

void DrawSlot(const graphics::WorldCanvas& canvas, SlotRef slot, const SlotTable& table) {
  const SlotDescriptor& d = table.At(slot);
  // Starts from the stored position, not from where the pen happens to be. A blank slot moves the
  // pen and draws nothing.
  canvas.painter.MoveTo(d.X, d.Y);
  switch (d.Letter) {
    case SlotKind::Constant:
      graphics::DrawSmallText(canvas, d.ValueText);
      break;
    case SlotKind::Base:
      // The letter is drawn in normal size like the "x" of the row, a number in small size.
      if (d.ValueText == "e") {
        graphics::DrawNormalText(canvas.painter, d.ValueText);
      } else {
        graphics::DrawSmallText(canvas, d.ValueText);
      }
      break;
    case SlotKind::Power:
      graphics::DrawSmallText(canvas, d.NumeratorText);
      graphics::DrawNormalText(canvas.painter, "/");
      graphics::DrawSmallText(canvas, d.DenominatorText);
      break;
    case SlotKind::TrigName:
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
  // The whole row is cleared and redrawn because a longer value pushes the slots to its right
  // along, and their stored X must follow.
  graphics::ClearBand(canvas.painter, FormRowY(form));
  canvas.painter.MoveTo(FormRowX, FormRowY(form));
  graphics::DrawNormalText(canvas.painter, graphics::FunctionLabel(function));
  graphics::DrawNormalText(canvas.painter, "{");
  int slot = 0;
  for (const Piece& piece : RowOf(form)) {
    if (piece.Kind != SlotKind::Blank) {
      // Counted up before use, so the first slot is 1, as SlotTable::At expects.
      PlaceSlot(canvas, piece.Kind, piece.Digit, {function, form, ++slot}, set, table);
    } else if (piece.Rise != 0) {
      canvas.painter.MoveBy(0, -piece.Rise);
    } else {
      graphics::DrawNormalText(canvas.painter, piece.Text);
    }
  }
}

void DrawAllTemplates(const graphics::WorldCanvas& canvas, document::Function function,
                      const document::FunctionSet& set, SlotTable& table) {
  // The forms are chosen in turn in a copy, which leaves the caller's choice alone. Afterwards the
  // table holds the slots of all five rows of this function.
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
  // The table is not const here because this redraw fills the row's descriptors again.
  DrawTemplate(canvas, function, set, table);
}

}  // namespace editor
