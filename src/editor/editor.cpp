/*
 * Runs the keyboard-driven screens on which a user edits the constants of F, G and X, or picks how
 * H combines F and G. EditFunction enters graphics mode, runs one of two loops and leaves graphics
 * mode again. The constants loop gathers typed characters in one entry text, and arrows, Enter and
 * Escape commit it through CommitEntry before anything moves or ends. Both loops write straight
 * into the caller's set, so leaving with Escape does not undo what was stored. After each handled
 * key the spoken description is brought up to date.
 */
#include "editor/editor.h"

#include <algorithm>
#include <cstdint>

#include "editor/constant_entry.h"
#include "editor/editor_internal.h"
#include "editor/editor_words.h"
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

constexpr int CombinationX = 100;
constexpr int CombinationHeadingY = 105;
constexpr int CombinationFormulaX = 70;
constexpr int HFormulaFY = 28;
constexpr int HFormulaGY = 70;
constexpr int InstructionX = 10;
constexpr int InstructionY = 70;

// Combination 1 lands at y = 133 and combination 8 at y = 329.
constexpr int CombinationY(int combination) {
  return 28 * combination + CombinationHeadingY;
}

int LowerCaseLetter(int key) {
  return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
}

// The line of the set's combination at (100, 28 c + 105), in the current colour and style.
void DrawCombinationLine(platform::Painter& painter, const document::FunctionSet& set) {
  const std::string_view text = graphics::CombinationLabel(set.Combination);
  if (text.empty()) return;
  painter.MoveTo(CombinationX, CombinationY(document::Number(set.Combination)));
  graphics::DrawNormalText(painter, text);
}

// The line of the set's combination in white; colour and text style restored afterwards.
void HighlightCombination(const graphics::WorldCanvas& canvas, const document::FunctionSet& set) {
  const platform::ScopedDrawingState saved(canvas.painter);
  graphics::ApplyStyleInColour(canvas, platform::Colour::White);
  DrawCombinationLine(canvas.painter, set);
}

// The formula lines of F and G, the heading and the eight combination lines.
void DrawCombinationScreen(const graphics::WorldCanvas& canvas, const document::FunctionSet& set) {
  canvas.painter.MoveTo(CombinationFormulaX, HFormulaFY);
  graphics::DrawFormulaLine(canvas, document::Function::F, set);
  canvas.painter.MoveTo(CombinationFormulaX, HFormulaGY);
  graphics::DrawFormulaLine(canvas, document::Function::G, set);
  canvas.painter.MoveTo(CombinationFormulaX, CombinationHeadingY);
  graphics::DrawNormalText(canvas.painter, CombinationInstruction);
  // DrawCombinationLine takes its line from the set, so a copy is stepped through the numbers and
  // the caller's choice stays untouched.
  document::FunctionSet copy = set;
  for (int c = 1; c <= document::CombinationCount; ++c) {
    copy.Combination = document::CombinationNumber(c);
    DrawCombinationLine(canvas.painter, copy);
  }
  // Comes last, to paint the current choice in white over the line the loop has already drawn.
  HighlightCombination(canvas, set);
}

// The editor's first screen for the function; the view and layout copies are left in the
// editor text style, in the function's colour.
void SetUpEditorScreen(platform::Painter& painter, graphics::ViewMapping& view,
                       graphics::ScreenLayout& layout, document::Function function,
                       const document::FunctionSet& set, SlotTable& table) {
  const platform::Colour colour = graphics::FunctionColour(function);
  OpenEditorScreen(painter, view, layout, colour, graphics::Clearing::Clear);
  const graphics::WorldCanvas canvas{painter, view, layout};
  if (function == document::Function::H) {
    DrawCombinationScreen(canvas, set);
  } else {
    painter.MoveTo(FormulaLineX, FormulaLineY);
    graphics::DrawFormulaLine(canvas, function, set);
    painter.MoveTo(InstructionX, InstructionY);
    graphics::DrawNormalText(painter, ConstantsInstruction);
    DrawAllTemplates(canvas, function, set, table);
    HighlightChosenForm(canvas, function, set, table);
  }
  // Drawing the screen may leave another colour or style behind; opening again with Keep sets them
  // back without wiping what was drawn.
  OpenEditorScreen(painter, view, layout, colour, graphics::Clearing::Keep);
}

// The state of the F, G, X editor loop, with the operations that its keys run.
class ConstantsEditor {
 public:
  ConstantsEditor(platform::Machine& machine, graphics::ViewMapping view,
                  graphics::ScreenLayout layout, document::Function function,
                  document::FunctionSet& set, SlotTable& table)
      : machine_(machine), view_(view), layout_(layout), set_(set), table_(table) {
    slot_.Function = function;
  }

  void EditFunctionConstants();

 private:
  graphics::CommitResult Commit() {
    const graphics::CommitResult result = CommitEntry(Canvas(), slot_, entryText_, table_, set_);
    // The note repeats in the spoken description what the prompt shows, so it is set on every
    // commit and a later good entry clears it.
    note_ = result == graphics::CommitResult::Refused ? PromptNote::TryAgain : PromptNote::None;
    return result;
  }
  void Say() {
    machine_.said.SetDescription(DescribeConstantsEditor(set_, table_, slot_, note_));
    machine_.said.SetKeys(ConstantsEditorKeys);
  }
  graphics::WorldCanvas Canvas() { return {machine_.painter, view_, layout_}; }
  void ChangeForm(Step step);
  void MoveSlot(Step step);
  // Enter ends the editor only when nothing was typed, Escape always.
  enum class Finish : std::uint8_t { Enter, Escape };
  void FinishKey(Finish key);

  platform::Machine& machine_;
  // Own copies, adjusted by SetUpEditorScreen; the canvas is built from them for each drawing
  // call.
  graphics::ViewMapping view_;
  graphics::ScreenLayout layout_;
  // Refers to the caller's set, so each accepted entry takes effect there at once.
  document::FunctionSet& set_;
  SlotTable& table_;
  SlotRef slot_;
  bool done_ = false;
  PromptNote note_ = PromptNote::None;
  // Text typed for the selected slot and not yet committed. Commit empties it.
  std::string entryText_;
};

void ConstantsEditor::EditFunctionConstants() {
  auto& chosen = set_.ChosenForm[document::Index(slot_.Function)];
  // A set read from a file may hold a form number that names no form: the editor starts on the
  // first form then.
  if (!document::IsFormKind(chosen)) chosen = document::FormKind::Polynomial;
  // The chosen form must name a form by now, because the slot table and the form's block are
  // looked up with it.
  slot_.Form = chosen;
  SetUpEditorScreen(machine_.painter, view_, layout_, slot_.Function, set_, table_);
  // Re-storing slot 1 as its display text rounds it to what the screen shows.
  const auto first = static_cast<std::size_t>(table_.At(slot_).Index);
  // Taken from the coefficient behind slot 1 and put through the ordinary commit, which also draws
  // the formula line, the highlight and the first prompt.
  entryText_ = graphics::FormatNumber(set_.Definition(slot_.Function).Form(slot_.Form).Coef[first]);
  Commit();
  Say();
  while (!done_) {
    const int key = LowerCaseLetter(machine_.keyboard.ReadKey());
    if (key == platform::KeyExtended) {
      // The second code of an extended key is read raw; lower-casing it would alter codes that
      // fall between 'A' and 'Z'.
      switch (machine_.keyboard.ReadKey()) {
        case platform::KeyUp:
          ChangeForm(Step::Back);
          break;
        case platform::KeyDown:
          ChangeForm(Step::Forward);
          break;
        case platform::KeyLeft:
          MoveSlot(Step::Back);
          break;
        case platform::KeyRight:
          MoveSlot(Step::Forward);
          break;
        default:
          break;
      }
    } else if (key == platform::KeyBackspace) {
      EraseLastCharacter(Canvas(), table_, slot_, entryText_);
    } else if (key == platform::KeyEnter) {
      FinishKey(Finish::Enter);
    } else if (key == platform::KeyEscape) {
      FinishKey(Finish::Escape);
    } else {
      TypeCharacter(entryText_, key);
    }
    graphics::NormaliseEntry(entryText_);
    // Runs after the key was handled, so it uses the slot selected now. After a commit the entry
    // is empty and nothing old is echoed at the new slot.
    EchoEntry(Canvas(), table_, slot_, entryText_);
    Say();
  }
}

int Stepped(int n, Step step) {
  // Does no range check; callers ask MovePermitted first.
  return step == Step::Back ? n - 1 : n + 1;
}

void ConstantsEditor::ChangeForm(Step step) {
  // Typed text is stored before the form changes, and a refused entry keeps the user on the
  // current form.
  const graphics::CommitResult result = Commit();
  if (!MovePermitted(result, step, document::FormCount, document::Number(slot_.Form))) return;
  // Must come before slot_.Form changes: the set still names the form being left, and this redraws
  // it without the highlight.
  DrawTemplate(Canvas(), slot_.Function, set_, table_);
  slot_.Form = document::FormNumber(Stepped(document::Number(slot_.Form), step));
  slot_.Slot = 1;
  // The entry is empty here, so this stores no value. It makes the new form the chosen one,
  // redraws the formula line because the slot is 1, and shows the prompt.
  Commit();
}

void ConstantsEditor::MoveSlot(Step step) {
  const int count = SlotCount(slot_.Form);
  // With nothing typed, a move from a later slot needs no commit: the old slot is redrawn in
  // white, the new one as selected. From slot 1 the longer path below is taken, which also redraws
  // the formula line.
  if (entryText_.empty() && slot_.Slot > 1) {
    DrawSlotWhite(Canvas(), slot_, table_);
    if (step == Step::Back && slot_.Slot > 1) --slot_.Slot;
    // At the last slot the number stays put and the same slot is selected again.
    if (step == Step::Forward && slot_.Slot < count) ++slot_.Slot;
    DrawSlot(Canvas(), slot_, table_);
    ShowPrompt(Canvas(), table_.At(slot_).Letter, {});
    note_ = PromptNote::None;
    return;
  }
  const graphics::CommitResult result = Commit();
  if (!MovePermitted(result, step, count, slot_.Slot)) return;
  slot_.Slot = Stepped(slot_.Slot, step);
  Commit();
}

void ConstantsEditor::FinishKey(Finish key) {
  // Has to be read before Commit, which empties the entry. Enter after typing 5 thus stores it and
  // stays in the editor, while a second Enter leaves.
  const bool nothingTyped = entryText_.empty();
  Commit();
  done_ = key == Finish::Escape || nothingTyped;
}

void EditCombination(platform::Machine& machine, graphics::ViewMapping view,
                     graphics::ScreenLayout layout, document::FunctionSet& set, SlotTable& table) {
  SetUpEditorScreen(machine.painter, view, layout, document::Function::H, set, table);
  // A number outside 1 to 8 read from a file is moved into the range by the first arrow key.
  int c = std::clamp(document::Number(set.Combination), 1, document::CombinationCount);
  bool done = false;
  machine.said.SetKeys(CombinationEditorKeys);
  machine.said.SetDescription(DescribeCombinationEditor(set));
  while (!done) {
    const int key = machine.keyboard.ReadKey();
    if (key == platform::KeyExtended) {
      const int code = machine.keyboard.ReadKey();
      if (code == platform::KeyUp && c > 1) --c;
      if (code == platform::KeyDown && c < document::CombinationCount) ++c;
    } else if (key == platform::KeyEnter || key == platform::KeyEscape) {
      done = true;
    } else {
      // Keys without a meaning here skip the redraw and the new description.
      continue;
    }
    OpenEditorScreen(machine.painter, view, layout, machine.painter.DrawingColour(),
                     graphics::Clearing::Keep);
    // The set still holds the old number, so this paints the old line back in the normal colour
    // before the new one turns white. Going from 3 to 4 redraws y = 189, then highlights y = 217.
    DrawCombinationLine(machine.painter, set);
    // Enter and Escape pass through here as well, so the stored number is within 1 to 8 once the
    // loop ends.
    set.Combination = document::CombinationNumber(c);
    HighlightCombination({machine.painter, view, layout}, set);
    machine.said.SetDescription(DescribeCombinationEditor(set));
  }
}

}  // namespace

void EditFunction(platform::Machine& machine, graphics::ViewMapping view,
                  document::Function function, document::FunctionSet& set) {
  graphics::EnterGraphicsMode(machine);
  graphics::ScreenLayout layout;
  SlotTable table;
  // The table has to be blank before either editor receives it; the constants screen then passes
  // it on to the template drawing.
  BlankSlotTable(table);
  if (function == document::Function::H) {
    EditCombination(machine, view, layout, set, table);
  } else {
    ConstantsEditor(machine, view, layout, function, set, table).EditFunctionConstants();
  }
  graphics::LeaveGraphicsMode(machine);
}

bool MovePermitted(graphics::CommitResult result, Step step, int limit, int current) {
  // Just a refused entry blocks a move; an empty one does not. With a limit of 5, stepping back
  // from 1 or forward from 5 is turned down, so the selection does not wrap around.
  if (result == graphics::CommitResult::Refused) return false;
  return step == Step::Back ? current - 1 >= 1 : current + 1 <= limit;
}

}  // namespace editor
