#include "editor/constant_entry.h"

#include "editor/entry_parsing.h"
#include "editor/formula_display.h"
#include "editor/template_display.h"
#include "platform/machine.h"

namespace editor {

namespace {

// The slot that slot number 4 of the Trigonometric form edits is TrigName1; slot 11 edits
// TrigName2.
constexpr int FirstTrigSlot = 4;

document::FormBlock& BlockOf(document::FunctionSet& set, int function, int form) {
  return set.Definitions[static_cast<std::size_t>(function)].Form(form);
}

void MoveToEcho(platform::Machine& machine, const SlotTable& table, int form, int slot,
                int function) {
  machine.painter.MoveTo(table.At(function, form, slot).X,
                         table.At(function, form, 1).Y - EchoRise);
}

void MoveBackFromEcho(platform::Machine& machine, const SlotTable& table, int form, int slot,
                      int function) {
  machine.painter.MoveTo(table.At(function, form, slot).X, table.At(function, form, 1).Y);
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

void EchoEntry(platform::Machine& machine, const graphics::ViewMapping& view,
               const graphics::ScreenLayout& layout, const SlotTable& table, int form, int slot,
               int function, const std::string& entry) {
  MoveToEcho(machine, table, form, slot, function);
  DrawSmallText(machine, view, layout, entry);
  MoveBackFromEcho(machine, table, form, slot, function);
}

void EraseLastCharacter(platform::Machine& machine, const graphics::ViewMapping& view,
                        const graphics::ScreenLayout& layout, const SlotTable& table, int form,
                        int slot, int function, std::string& entry) {
  const int colour = machine.painter.Colour();
  MoveToEcho(machine, table, form, slot, function);
  ApplyStyleInColour(machine, view, layout, Black);
  DrawSmallText(machine, view, layout, entry);
  ApplyStyleInColour(machine, view, layout, colour);
  MoveBackFromEcho(machine, table, form, slot, function);
  if (!entry.empty()) entry.pop_back();
}

void ShowPrompt(platform::Machine& machine, const graphics::ViewMapping& view,
                const graphics::ScreenLayout& layout, char kind, bool empty, bool accepted) {
  const int colour = machine.painter.Colour();
  ApplyStyleInColour(machine, view, layout, White);
  ClearBand(machine, PromptY);
  machine.painter.MoveTo(PromptX, PromptY);
  DrawNormalText(machine, PromptText(kind));
  if (!empty && !accepted) DrawNormalText(machine, TryAgainText);
  ApplyStyleInColour(machine, view, layout, colour);
}

CommitResult CommitEntry(platform::Machine& machine, const graphics::ViewMapping& view,
                         const graphics::ScreenLayout& layout, int function, std::string& entry,
                         SlotTable& table, int slot, int form, document::FunctionSet& set) {
  set.ChosenForm[static_cast<std::size_t>(function)] = static_cast<std::int16_t>(form);
  CommitResult result;
  result.Empty = entry.empty();
  if (!result.Empty) result.Accepted = ValidateEntry(entry, table, slot, form, set, function);
  if (slot == 1 || !result.Empty) {
    machine.painter.MoveTo(FormulaLineX, FormulaLineY);
    DrawFormulaLine(machine, view, layout, function, set);
  }
  HighlightChosenForm(machine, view, layout, function, set, table);
  DrawSlot(machine, view, layout, function, form, slot, table);
  ShowPrompt(machine, view, layout, table.At(function, form, slot).Letter, result.Empty,
             result.Accepted);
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
