/*
 * Carries the text typed for one slot from its echo on the screen into the function set. While
 * typing goes on, the echo is drawn and erased above the form's row. A commit makes the form the
 * chosen one, parses the text by the slot's kind, stores an accepted value, and then redraws from
 * the updated set and slot table. The set, the table and the entry belong to the caller and are
 * changed in place.
 */
#include "editor/constant_entry.h"

#include "editor/editor_internal.h"
#include "editor/entry_parsing.h"
#include "editor/template_display.h"
#include "graphics/formula_display.h"

namespace editor {

namespace {

// The slot that slot number 4 of the Trigonometric form edits is TrigName1; slot 11 edits
// TrigName2.
constexpr int FirstTrigSlot = 4;

// The slots of a form share one row: its first slot's Y.
int RowY(const SlotTable& table, SlotRef slot) {
  return table.At({slot.Function, slot.Form, 1}).Y;
}

void MoveToEcho(platform::Painter& painter, const SlotTable& table, SlotRef slot) {
  painter.MoveTo(table.At(slot).X, RowY(table, slot) - EchoRise);
}

void MoveBackFromEcho(platform::Painter& painter, const SlotTable& table, SlotRef slot) {
  painter.MoveTo(table.At(slot).X, RowY(table, slot));
}

// Store by the slot's label: "b0" and "c0" to Coef[0], "cN" to Coef[N], "pN" to PowerNum[N]
// over PowerDen[N]; values are rounded to the nearest Real48.
void StoreCoefficient(document::FormBlock& block, const SlotDescriptor& slot, double value) {
  // Rounding on storing makes the value in memory the one a file gives back, so saving and reading
  // again does not change it. Bases come through here as well.
  block.Coef[static_cast<std::size_t>(slot.Index)] = document::ToReal48(value);
}

void StorePower(document::FormBlock& block, const SlotDescriptor& slot, double numerator,
                double denominator) {
  // Both halves are replaced together: 3/2 stores 3 in PowerNum and 2 in PowerDen at the same
  // index.
  const auto index = static_cast<std::size_t>(slot.Index);
  block.PowerNum[index] = document::ToReal48(numerator);
  block.PowerDen[index] = document::ToReal48(denominator);
}

}  // namespace

std::string_view PromptText(SlotKind kind) {
  switch (kind) {
    case SlotKind::Constant:
      return "Enter a number > -10000 and < 10000.";
    case SlotKind::Power:
      return "Enter a two digit fraction > -9 and < 9 such as 3/2.";
    case SlotKind::Base:
      return "Enter a number > 0 and < 20 or the symbol, e.";
    case SlotKind::TrigName:
      return "Enter one of: sin, cos, tan, ctn, sinh, cosh or tanh.";
    default:
      return {};
  }
}

void EchoEntry(const graphics::WorldCanvas& canvas, const SlotTable& table, SlotRef slot,
               const std::string& entry) {
  MoveToEcho(canvas.painter, table, slot);
  graphics::DrawSmallText(canvas, entry);
  MoveBackFromEcho(canvas.painter, table, slot);
}

void EraseLastCharacter(const graphics::WorldCanvas& canvas, const SlotTable& table, SlotRef slot,
                        std::string& entry) {
  const platform::ScopedDrawingState saved(canvas.painter);
  MoveToEcho(canvas.painter, table, slot);
  graphics::ApplyStyleInColour(canvas, platform::Colour::Black);
  // The whole entry is painted over while it still holds its last character; popping first would
  // leave that character on the screen. The caller then echoes the shorter text.
  graphics::DrawSmallText(canvas, entry);
  MoveBackFromEcho(canvas.painter, table, slot);
  if (!entry.empty()) entry.pop_back();
}

void ShowPrompt(const graphics::WorldCanvas& canvas, SlotKind kind, graphics::CommitResult result) {
  const platform::ScopedDrawingState saved(canvas.painter);
  graphics::ApplyStyleInColour(canvas, platform::Colour::White);
  graphics::ClearBand(canvas.painter, PromptY);
  canvas.painter.MoveTo(PromptX, PromptY);
  graphics::DrawNormalText(canvas.painter, PromptText(kind));
  // No move comes before this, so the words continue from where the prompt left the pen.
  if (result == graphics::CommitResult::Refused)
    graphics::DrawNormalText(canvas.painter, TryAgainText);
}

graphics::CommitResult CommitEntry(const graphics::WorldCanvas& canvas, SlotRef slot,
                                   std::string& entry, SlotTable& table,
                                   document::FunctionSet& set) {
  // Happens even for an empty or refused entry, and before the drawing calls, which take the form
  // from the set.
  set.ChosenForm[document::Index(slot.Function)] = slot.Form;
  // An empty entry is never validated, so it leaves the stored value alone.
  const graphics::CommitResult result = graphics::CommitResultOf(
      entry.empty(), !entry.empty() && ValidateEntry(entry, table, slot, set));
  // Slot 1 counts even when nothing was typed, because arriving there may have just changed the
  // chosen form and with it the formula.
  if (slot.Slot == 1 || result != graphics::CommitResult::Empty) {
    canvas.painter.MoveTo(FormulaLineX, FormulaLineY);
    graphics::DrawFormulaLine(canvas, slot.Function, set);
  }
  HighlightChosenForm(canvas, slot.Function, set, table);
  // Drawn after the highlighted form so that the selected slot ends up on top.
  DrawSlot(canvas, slot, table);
  ShowPrompt(canvas, table.At(slot).Letter, result);
  // Refused text is dropped too; the slot keeps its earlier value.
  entry.clear();
  return result;
}

bool ValidateEntry(const std::string& entry, SlotTable& table, SlotRef slot,
                   document::FunctionSet& set) {
  SlotDescriptor& descriptor = table.At(slot);
  document::FormBlock& block = set.Definition(slot.Function).Form(slot.Form);
  bool accepted = false;
  switch (descriptor.Letter) {
    case SlotKind::Constant: {
      const ParsedNumber number = ParseNumber(entry);
      accepted = number.Accepted;
      if (accepted) StoreCoefficient(block, descriptor, number.Value);
      break;
    }
    case SlotKind::Base: {
      const ParsedNumber number = ParseNumber(entry);
      // Both ends are excluded: 0 and 20 are refused, 19.5 is stored.
      accepted = number.Accepted && number.Value > 0 && number.Value < 20;
      if (accepted) StoreCoefficient(block, descriptor, number.Value);
      break;
    }
    case SlotKind::Power: {
      const ParsedFraction fraction = ParseFraction(entry);
      accepted = fraction.Accepted;
      if (accepted) StorePower(block, descriptor, fraction.Numerator, fraction.Denominator);
      break;
    }
    case SlotKind::TrigName:
      accepted = IsTrigName(entry);
      // Names are told apart by slot number: slot 4 writes TrigName1, the other name slot
      // TrigName2.
      if (accepted) (slot.Slot == FirstTrigSlot ? block.TrigName1 : block.TrigName2).Assign(entry);
      break;
    default:
      break;
  }
  // The display texts follow the block just on acceptance, so a refused entry leaves the old value
  // showing.
  if (accepted) FillSlotTexts(descriptor, slot.Slot, block);
  return accepted;
}

}  // namespace editor
