/*
 * Resets slot descriptors and turns the values of a form block into the texts a slot shows,
 * choosing the source by the slot's kind.
 */
#include "editor/slot_table.h"

#include "graphics/format_number.h"

namespace editor {

void BlankSlotTable(SlotTable& table) {
  for (auto& function : table.Slots)
    for (auto& form : function)
      for (auto& slot : form) slot = SlotDescriptor{};
}

int SlotCount(document::FormKind form) {
  // These match the slots in the rows of template_display.cpp and must stay within MaxSlots.
  constexpr std::array<int, document::FormCount> counts{12, 13, 16, 8, 8};
  return counts[document::Index(form)];
}

void FillSlotTexts(SlotDescriptor& slot, int slotNumber, const document::FormBlock& block) {
  const auto index = static_cast<std::size_t>(slot.Index);
  // All three are emptied first, so no text of an earlier kind stays behind.
  slot.ValueText.clear();
  slot.NumeratorText.clear();
  slot.DenominatorText.clear();
  switch (slot.Letter) {
    case SlotKind::Base:
      slot.ValueText = graphics::FormatNumber(block.Coef[0]);
      if (slot.ValueText == "2.718") slot.ValueText = "e";
      break;
    case SlotKind::Constant:
      slot.ValueText = graphics::FormatNumber(block.Coef[index]);
      break;
    case SlotKind::Power:
      slot.NumeratorText = graphics::FormatNumber(block.PowerNum[index]);
      slot.DenominatorText = graphics::FormatNumber(block.PowerDen[index]);
      break;
    case SlotKind::TrigName:
      // The names are slots 4 and 11 of their row, so 6 separates them.
      slot.ValueText =
          std::string(slotNumber < 6 ? block.TrigName1.View() : block.TrigName2.View());
      break;
    default:
      break;
  }
}

}  // namespace editor
