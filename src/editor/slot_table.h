// SlotTable: the function editor's record of every constant ("slot") drawn on its screen.
// Slots are numbered from 1 within a form, left to right in drawing order; a descriptor says
// what the slot holds (its kind and element number), the texts that show it and the screen
// position (pixels; Y is the centre line of the text) at which it was last drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "document/function_set.h"

namespace editor {

// What a slot holds: a constant, a power, the base of the Exponential and Logarithmic forms,
// or a trigonometric name; each is the letter of its slots' labels.
enum class SlotKind : char {
  Blank = 'a',
  Constant = 'c',
  Power = 'p',
  Base = 'b',
  TrigName = 't',
};

constexpr int MaxSlots = 17;

struct SlotDescriptor {
  SlotKind Letter = SlotKind::Blank;
  char Digit = 'z';
  std::int16_t Index = 0;  // element of Coef, PowerNum and PowerDen
  std::string Label;       // Letter followed by Digit, such as "c5"
  std::string ValueText;   // 'c', 'b' and 't' slots
  std::string NumeratorText;
  std::string DenominatorText;
  std::int16_t X = 0;
  std::int16_t Y = 0;
  bool operator==(const SlotDescriptor&) const = default;
};

// One slot of the editor screen: a function (F, G or X), one of its forms and the slot's number
// within the form, from 1.
struct SlotRef {
  document::Function Function = document::Function::F;
  document::FormKind Form = document::FormKind::Polynomial;
  int Slot = 1;
  bool operator==(const SlotRef&) const = default;
};

// Descriptors by function, form kind and slot number (1 to 17).
struct SlotTable {
  std::array<std::array<std::array<SlotDescriptor, MaxSlots>, document::FormCount>,
             document::FunctionCount>
      Slots{};

  SlotDescriptor& At(SlotRef ref) {
    return Slots[document::Index(ref.Function)][document::Index(ref.Form)]
                [static_cast<std::size_t>(ref.Slot - 1)];
  }
  const SlotDescriptor& At(SlotRef ref) const {
    return Slots[document::Index(ref.Function)][document::Index(ref.Form)]
                [static_cast<std::size_t>(ref.Slot - 1)];
  }
};

// Sets every descriptor of the table to the blank state.
void BlankSlotTable(SlotTable& table);

// Number of slots of each form kind.
int SlotCount(document::FormKind form);

// Sets the texts of a descriptor whose Letter and Index are set from the values of `block`,
// as they are shown: a base whose text is "2.718" shows as "e"; slot numbers below 6 of a
// trigonometric slot show TrigName1, the others TrigName2.
void FillSlotTexts(SlotDescriptor& slot, int slotNumber, const document::FormBlock& block);

// Centre line of the row on which the form is drawn: 112 to 280.
constexpr int FormRowY(document::FormKind form) {
  return 42 * document::Number(form) + 70;
}
constexpr int FormRowX = 40;

}  // namespace editor
