#include "editor/constant_entry.h"

#include "editor/entry_parsing.h"
#include "editor/template_display.h"
#include "graphics/formula_display.h"

namespace editor {

namespace {

// The slot that slot number 4 of the Trigonometric form edits is TrigName1; slot 11 edits
// TrigName2.
constexpr int FirstTrigSlot = 4;

document::FormBlock& BlockOf(document::FunctionSet& set, int function, int form) {
  return set.Definitions[static_cast<std::size_t>(function)].Form(form);
}

void MoveToEcho(platform::Painter& painter, const SlotTable& table, int form, int slot,
                int function) {
  painter.MoveTo(table.At(function, form, slot).X, table.At(function, form, 1).Y - EchoRise);
}

void MoveBackFromEcho(platform::Painter& painter, const SlotTable& table, int form, int slot,
                      int function) {
  painter.MoveTo(table.At(function, form, slot).X, table.At(function, form, 1).Y);
}

}  // namespace

std::string_view PromptText(char kind) {
  switch (kind) {
    case SlotConstant:
      return "Enter a number > -10000 and < 10000.";
    case SlotPower:
      return "Enter a two digit fraction > -9 and < 9 such as 3/2.";
    case SlotBase:
      return "Enter a number > 0 and < 20 or the symbol, e.";
    case SlotTrigName:
      return "Enter one of: sin, cos, tan, ctn, sinh, cosh or tanh.";
    default:
      return {};
  }
}

void EchoEntry(const graphics::WorldCanvas& canvas, const SlotTable& table, int form, int slot,
               int function, const std::string& entry) {
  MoveToEcho(canvas.painter, table, form, slot, function);
  graphics::DrawSmallText(canvas, entry);
  MoveBackFromEcho(canvas.painter, table, form, slot, function);
}

void EraseLastCharacter(const graphics::WorldCanvas& canvas, const SlotTable& table, int form,
                        int slot, int function, std::string& entry) {
  const platform::Colour colour = graphics::CurrentColour(canvas.painter);
  MoveToEcho(canvas.painter, table, form, slot, function);
  graphics::ApplyStyleInColour(canvas, platform::Colour::Black);
  graphics::DrawSmallText(canvas, entry);
  graphics::ApplyStyleInColour(canvas, colour);
  MoveBackFromEcho(canvas.painter, table, form, slot, function);
  if (!entry.empty()) entry.pop_back();
}

void ShowPrompt(const graphics::WorldCanvas& canvas, char kind, bool empty, bool accepted) {
  const platform::Colour colour = graphics::CurrentColour(canvas.painter);
  graphics::ApplyStyleInColour(canvas, platform::Colour::White);
  graphics::ClearBand(canvas.painter, PromptY);
  canvas.painter.MoveTo(PromptX, PromptY);
  graphics::DrawNormalText(canvas.painter, PromptText(kind));
  if (!empty && !accepted) graphics::DrawNormalText(canvas.painter, TryAgainText);
  graphics::ApplyStyleInColour(canvas, colour);
}

CommitResult CommitEntry(const graphics::WorldCanvas& canvas, int function, std::string& entry,
                         SlotTable& table, int slot, int form, document::FunctionSet& set) {
  set.ChosenForm[static_cast<std::size_t>(function)] = static_cast<std::int16_t>(form);
  CommitResult result;
  result.Empty = entry.empty();
  if (!result.Empty) result.Accepted = ValidateEntry(entry, table, slot, form, set, function);
  if (slot == 1 || !result.Empty) {
    canvas.painter.MoveTo(FormulaLineX, FormulaLineY);
    graphics::DrawFormulaLine(canvas, function, set);
  }
  HighlightChosenForm(canvas, function, set, table);
  DrawSlot(canvas, function, form, slot, table);
  ShowPrompt(canvas, table.At(function, form, slot).Letter, result.Empty, result.Accepted);
  entry.clear();
  return result;
}

bool ValidateEntry(const std::string& entry, SlotTable& table, int slot, int form,
                   document::FunctionSet& set, int function) {
  SlotDescriptor& descriptor = table.At(function, form, slot);
  document::FormBlock& block = BlockOf(set, function, form);
  bool accepted = false;
  switch (descriptor.Letter) {
    case SlotConstant: {
      const ParsedNumber number = ParseNumber(entry);
      accepted = number.Accepted;
      if (accepted) StoreCoefficient(block, descriptor, number.Value);
      break;
    }
    case SlotBase: {
      const ParsedNumber number = ParseNumber(entry);
      accepted = number.Accepted && number.Value > 0 && number.Value < 20;
      if (accepted) StoreCoefficient(block, descriptor, number.Value);
      break;
    }
    case SlotPower: {
      const ParsedFraction fraction = ParseFraction(entry);
      accepted = fraction.Accepted;
      if (accepted) StorePower(block, descriptor, fraction.Numerator, fraction.Denominator);
      break;
    }
    case SlotTrigName:
      accepted = IsTrigName(entry);
      if (accepted) (slot == FirstTrigSlot ? block.TrigName1 : block.TrigName2).Assign(entry);
      break;
    default:
      break;
  }
  if (accepted) FillSlotTexts(descriptor, slot, block);
  return accepted;
}

void StoreCoefficient(document::FormBlock& block, const SlotDescriptor& slot, double value) {
  block.Coef[static_cast<std::size_t>(slot.Index)] = document::ToReal48(value);
}

void StorePower(document::FormBlock& block, const SlotDescriptor& slot, double numerator,
                double denominator) {
  const auto index = static_cast<std::size_t>(slot.Index);
  block.PowerNum[index] = document::ToReal48(numerator);
  block.PowerDen[index] = document::ToReal48(denominator);
}

}  // namespace editor
