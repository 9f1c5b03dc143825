#include "editor/editor.h"

#include <array>

#include "editor/constant_entry.h"
#include "editor/entry_parsing.h"
#include "editor/formula_display.h"
#include "editor/template_display.h"
#include "graphics/format_number.h"
#include "graphics/graphics_mode.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace editor {

namespace {

constexpr int CombinationCount = 8;
constexpr int CombinationX = 100;
constexpr int CombinationHeadingY = 105;
constexpr int CombinationFormulaX = 70;
constexpr int HFormulaFY = 28;
constexpr int HFormulaGY = 70;
constexpr int InstructionX = 10;
constexpr int InstructionY = 70;

constexpr int CombinationY(int combination) {
  return 28 * combination + CombinationHeadingY;
}

int LowerCaseLetter(int key) {
  return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
}

// The state of the F, G, X editor loop, with the operations that its keys run.
class ConstantsEditor {
 public:
  ConstantsEditor(platform::Machine& machine, graphics::ViewMapping view,
                  graphics::ScreenLayout layout, int function, document::FunctionSet& set,
                  SlotTable& table)
      : machine_(machine),
        view_(view),
        layout_(layout),
        function_(function),
        set_(set),
        table_(table) {}

  void EditFunctionConstants();

 private:
  CommitResult Commit() {
    return CommitEntry(machine_, view_, layout_, function_, entryText_, table_, slot_, form_, set_);
  }
  void ChangeForm(bool upward);
  void MoveSlot(bool left);
  void FinishKey(bool escape);

  platform::Machine& machine_;
  graphics::ViewMapping view_;
  graphics::ScreenLayout layout_;
  int function_;
  document::FunctionSet& set_;
  SlotTable& table_;
  int form_ = document::Polynomial;
  int slot_ = 1;
  bool done_ = false;
  std::string entryText_;
};

void ConstantsEditor::EditFunctionConstants() {
  auto& chosen = set_.ChosenForm[static_cast<std::size_t>(function_)];
  // A set read from a file may hold a form number outside 1 to 5: the editor starts on the
  // first form then.
  if (chosen < document::Polynomial || chosen > document::Logarithmic)
    chosen = document::Polynomial;
  form_ = chosen;
  SetUpEditorScreen(machine_, view_, layout_, function_, set_, table_);
  // Re-storing slot 1 as its display text rounds it to what the screen shows.
  const auto first = static_cast<std::size_t>(table_.At(function_, form_, 1).Index);
  entryText_ = graphics::FormatNumber(
      set_.Definitions[static_cast<std::size_t>(function_)].Form(form_).Coef[first]);
  Commit();
  while (!done_) {
    const int key = LowerCaseLetter(machine_.keyboard.ReadKey());
    if (key == platform::KeyExtended) {
      switch (machine_.keyboard.ReadKey()) {
        case platform::KeyUp:
          ChangeForm(true);
          break;
        case platform::KeyDown:
          ChangeForm(false);
          break;
        case platform::KeyLeft:
          MoveSlot(true);
          break;
        case platform::KeyRight:
          MoveSlot(false);
          break;
        default:
          break;
      }
    } else if (key == platform::KeyBackspace) {
      EraseLastCharacter(machine_, view_, layout_, table_, form_, slot_, function_, entryText_);
    } else if (key == platform::KeyEnter) {
      FinishKey(false);
    } else if (key == platform::KeyEscape) {
      FinishKey(true);
    } else {
      TypeCharacter(entryText_, key);
    }
    NormaliseEntry(entryText_);
    EchoEntry(machine_, view_, layout_, table_, form_, slot_, function_, entryText_);
  }
}

void ConstantsEditor::ChangeForm(bool upward) {
  const CommitResult result = Commit();
  if (!MovePermitted(result.Accepted, result.Empty, upward, !upward, document::FormCount, form_))
    return;
  DrawTemplate(machine_, view_, layout_, function_, set_, table_);
  form_ += upward ? -1 : 1;
  slot_ = 1;
  Commit();
}

void ConstantsEditor::MoveSlot(bool left) {
  const int count = SlotCount(form_);
  if (entryText_.empty() && slot_ > 1) {
    DrawSlotWhite(machine_, view_, layout_, function_, form_, slot_, table_);
    if (left && slot_ > 1) --slot_;
    if (!left && slot_ < count) ++slot_;
    DrawSlot(machine_, view_, layout_, function_, form_, slot_, table_);
    ShowPrompt(machine_, view_, layout_, table_.At(function_, form_, slot_).Letter, true, false);
    return;
  }
  const CommitResult result = Commit();
  if (!MovePermitted(result.Accepted, result.Empty, left, !left, count, slot_)) return;
  slot_ += left ? -1 : 1;
  Commit();
}

void ConstantsEditor::FinishKey(bool escape) {
  const bool nothingTyped = entryText_.empty();
  Commit();
  done_ = escape || nothingTyped;
}

void EditCombination(platform::Machine& machine, graphics::ViewMapping view,
                     graphics::ScreenLayout layout, document::FunctionSet& set, SlotTable& table) {
  SetUpEditorScreen(machine, view, layout, document::FunctionH, set, table);
  // A number outside 1 to 8 read from a file is moved into the range by the first arrow key.
  int c = set.Combination < 1
              ? 1
              : (set.Combination > CombinationCount ? CombinationCount : set.Combination);
  bool done = false;
  while (!done) {
    const int key = machine.keyboard.ReadKey();
    if (key == platform::KeyExtended) {
      const int code = machine.keyboard.ReadKey();
      if (code == platform::KeyUp && c > 1) --c;
      if (code == platform::KeyDown && c < CombinationCount) ++c;
    } else if (key == platform::KeyEnter || key == platform::KeyEscape) {
      done = true;
    } else {
      continue;
    }
    OpenEditorScreen(machine, view, layout, machine.painter.Colour(), false);
    DrawCombinationLine(machine, set);
    set.Combination = static_cast<std::int16_t>(c);
    HighlightCombination(machine, view, layout, set);
  }
}

}  // namespace

void EditFunction(platform::Machine& machine, bool& quitFlag, graphics::ViewMapping view,
                  graphics::ScreenLayout layout, int functionIndex, document::FunctionSet& set) {
  graphics::EnterGraphicsMode(machine);
  quitFlag = false;
  SlotTable table;
  BlankSlotTable(table);
  if (functionIndex == document::FunctionH) {
    EditCombination(machine, view, layout, set, table);
  } else if (functionIndex >= document::FunctionF && functionIndex <= document::FunctionX) {
    ConstantsEditor(machine, view, layout, functionIndex, set, table).EditFunctionConstants();
  }
  graphics::LeaveGraphicsMode(machine);
}

void SetUpEditorScreen(platform::Machine& machine, graphics::ViewMapping& view,
                       graphics::ScreenLayout& layout, int function, document::FunctionSet& set,
                       SlotTable& table) {
  const int colour = FunctionColour(function);
  OpenEditorScreen(machine, view, layout, colour, true);
  if (function == document::FunctionH) {
    DrawCombinationScreen(machine, view, layout, set);
  } else {
    machine.painter.MoveTo(FormulaLineX, FormulaLineY);
    DrawFormulaLine(machine, view, layout, function, set);
    machine.painter.MoveTo(InstructionX, InstructionY);
    DrawNormalText(machine, "Use arrow keys to select a function and constants:");
    DrawAllTemplates(machine, view, layout, function, set, table);
    HighlightChosenForm(machine, view, layout, function, set, table);
  }
  OpenEditorScreen(machine, view, layout, colour, false);
}

bool MovePermitted(bool accepted, bool empty, bool decrement, bool increment, int limit,
                   int current) {
  const bool rejected = !empty && !accepted;
  return !rejected && !(decrement && current - 1 < 1) && !(increment && current + 1 > limit);
}

std::string_view CombinationText(int combination) {
  constexpr std::array<std::string_view, CombinationCount> texts{
      "H(x) = F(x) + G(x)", "H(x) = F(x) - G(x)", "H(x) = G(x) - F(x)", "H(x) = F(x) * G(x)",
      "H(x) = F(x) / G(x)", "H(x) = G(x) / F(x)", "H(x) = F(G(x))",     "H(x) = G(F(x))"};
  if (combination < 1 || combination > CombinationCount) return {};
  return texts[static_cast<std::size_t>(combination - 1)];
}

void DrawCombinationLine(platform::Machine& machine, const document::FunctionSet& set) {
  const std::string_view text = CombinationText(set.Combination);
  if (text.empty()) return;
  machine.painter.MoveTo(CombinationX, CombinationY(set.Combination));
  DrawNormalText(machine, text);
}

void HighlightCombination(platform::Machine& machine, const graphics::ViewMapping& view,
                          const graphics::ScreenLayout& layout, const document::FunctionSet& set) {
  const int colour = machine.painter.Colour();
  ApplyStyleInColour(machine, view, layout, White);
  DrawCombinationLine(machine, set);
  ApplyStyleInColour(machine, view, layout, colour);
}

void DrawCombinationScreen(platform::Machine& machine, const graphics::ViewMapping& view,
                           const graphics::ScreenLayout& layout, const document::FunctionSet& set) {
  machine.painter.MoveTo(CombinationFormulaX, HFormulaFY);
  DrawFormulaLine(machine, view, layout, document::FunctionF, set);
  machine.painter.MoveTo(CombinationFormulaX, HFormulaGY);
  DrawFormulaLine(machine, view, layout, document::FunctionG, set);
  machine.painter.MoveTo(CombinationFormulaX, CombinationHeadingY);
  DrawNormalText(machine, "Select a function by using the arrow keys:");
  document::FunctionSet copy = set;
  for (int c = 1; c <= CombinationCount; ++c) {
    copy.Combination = static_cast<std::int16_t>(c);
    DrawCombinationLine(machine, copy);
  }
  HighlightCombination(machine, view, layout, set);
}

}  // namespace editor
