#include "editor/editor.h"

#include <array>

#include "editor/constant_entry.h"
#include "editor/entry_parsing.h"
#include "editor/template_display.h"
#include "graphics/format_number.h"
#include "graphics/formula_display.h"
#include "graphics/formula_text.h"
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
    return CommitEntry(Canvas(), function_, entryText_, table_, slot_, form_, set_);
  }
  graphics::WorldCanvas Canvas() { return {machine_.painter, view_, layout_}; }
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
      EraseLastCharacter(Canvas(), table_, form_, slot_, function_, entryText_);
    } else if (key == platform::KeyEnter) {
      FinishKey(false);
    } else if (key == platform::KeyEscape) {
      FinishKey(true);
    } else {
      TypeCharacter(entryText_, key);
    }
    graphics::NormaliseEntry(entryText_);
    EchoEntry(Canvas(), table_, form_, slot_, function_, entryText_);
  }
}

void ConstantsEditor::ChangeForm(bool upward) {
  const CommitResult result = Commit();
  if (!MovePermitted(result.Accepted, result.Empty, upward, !upward, document::FormCount, form_))
    return;
  DrawTemplate(Canvas(), function_, set_, table_);
  form_ += upward ? -1 : 1;
  slot_ = 1;
  Commit();
}

void ConstantsEditor::MoveSlot(bool left) {
  const int count = SlotCount(form_);
  if (entryText_.empty() && slot_ > 1) {
    DrawSlotWhite(Canvas(), function_, form_, slot_, table_);
    if (left && slot_ > 1) --slot_;
    if (!left && slot_ < count) ++slot_;
    DrawSlot(Canvas(), function_, form_, slot_, table_);
    ShowPrompt(Canvas(), table_.At(function_, form_, slot_).Letter, true, false);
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
    OpenEditorScreen(machine, view, layout, graphics::CurrentColour(machine.painter), false);
    DrawCombinationLine(machine.painter, set);
    set.Combination = static_cast<std::int16_t>(c);
    HighlightCombination({machine.painter, view, layout}, set);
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
  const platform::Colour colour = graphics::FunctionColour(function);
  OpenEditorScreen(machine, view, layout, colour, true);
  const graphics::WorldCanvas canvas{machine.painter, view, layout};
  if (function == document::FunctionH) {
    DrawCombinationScreen(canvas, set);
  } else {
    machine.painter.MoveTo(FormulaLineX, FormulaLineY);
    graphics::DrawFormulaLine(canvas, function, set);
    machine.painter.MoveTo(InstructionX, InstructionY);
    graphics::DrawNormalText(machine.painter, "Use arrow keys to select a function and constants:");
    DrawAllTemplates(canvas, function, set, table);
    HighlightChosenForm(canvas, function, set, table);
  }
  OpenEditorScreen(machine, view, layout, colour, false);
}

bool MovePermitted(bool accepted, bool empty, bool decrement, bool increment, int limit,
                   int current) {
  const bool rejected = !empty && !accepted;
  return !rejected && !(decrement && current - 1 < 1) && !(increment && current + 1 > limit);
}

void DrawCombinationLine(platform::Painter& painter, const document::FunctionSet& set) {
  const std::string_view text = graphics::CombinationLabel(set.Combination);
  if (text.empty()) return;
  painter.MoveTo(CombinationX, CombinationY(set.Combination));
  graphics::DrawNormalText(painter, text);
}

void HighlightCombination(const graphics::WorldCanvas& canvas, const document::FunctionSet& set) {
  const platform::Colour colour = graphics::CurrentColour(canvas.painter);
  graphics::ApplyStyleInColour(canvas, platform::Colour::White);
  DrawCombinationLine(canvas.painter, set);
  graphics::ApplyStyleInColour(canvas, colour);
}

void DrawCombinationScreen(const graphics::WorldCanvas& canvas, const document::FunctionSet& set) {
  canvas.painter.MoveTo(CombinationFormulaX, HFormulaFY);
  graphics::DrawFormulaLine(canvas, document::FunctionF, set);
  canvas.painter.MoveTo(CombinationFormulaX, HFormulaGY);
  graphics::DrawFormulaLine(canvas, document::FunctionG, set);
  canvas.painter.MoveTo(CombinationFormulaX, CombinationHeadingY);
  graphics::DrawNormalText(canvas.painter, "Select a function by using the arrow keys:");
  document::FunctionSet copy = set;
  for (int c = 1; c <= CombinationCount; ++c) {
    copy.Combination = static_cast<std::int16_t>(c);
    DrawCombinationLine(canvas.painter, copy);
  }
  HighlightCombination(canvas, set);
}

}  // namespace editor
