/*
 * Calls the entry functions directly, without the key loop, on a slot table filled by drawing the
 * five forms of F. ValidateEntry turns typed text into a stored value, CommitEntry wraps that with
 * the choice of form, the prompt and the formula line, and EchoEntry and EraseLastCharacter handle
 * the text while it is typed. Results are read from the function set, the slot descriptors and the
 * pixels on the screen. The table-driven tests build a new rig for each case, so a value stored by
 * one case cannot reach the next.
 */
#include "editor/constant_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/real48.h"
#include "editor/editor_internal.h"
#include "editor/editor_rig.h"
#include "editor/template_display.h"
#include "graphics/formula_display.h"
#include "graphics/graphics_mode.h"

namespace editor {
namespace {

using document::FormBlock;

// The editor screen of F with all five forms drawn, so every descriptor is filled.
struct EntryRig : EditorRig {
  SlotTable table;
  // The order matters: graphics mode comes before the first drawing, and the table is blanked
  // before DrawAllTemplates, because the drawing itself fills in the descriptors that the tests
  // look up.
  EntryRig() {
    graphics::EnterGraphicsMode(machine);
    BlankSlotTable(table);
    OpenEditorScreen(machine.painter, view, layout, graphics::FunctionColour(document::Function::F),
                     graphics::Clearing::Clear);
    DrawAllTemplates(Canvas(), document::Function::F, set, table);
  }
  // Index 0 is F, matching the function that SlotOf puts in its references; both must change
  // together to test another function.
  FormBlock& Block(int form) { return set.Definitions[0].Form(document::FormNumber(form)); }
};

// A slot number is a position along the drawn form, not an array index. In form 1, slot 3 stores
// into Coef[4], slot 11 into Coef[0] and slot 12 into PowerNum[0] and PowerDen[0].
TEST(ValidateEntry, StoresAcceptedValuesByTheSlotsLabel) {
  struct Case {
    int form, slot;
    const char* entry;
    std::function<bool(const FormBlock&)> stored;
  };
  // Values such as 19.9 and 0.1 have no exact binary form, so the expected number goes through
  // ToReal48 to get the same rounding as the stored one; 5, -2.5 and 0.5 are exact and compare
  // directly. Fractions are stored reduced with the sign on top: 6/-4 becomes -3 over 2.
  const std::vector<Case> cases{
      {1, 3, "5", [](const FormBlock& b) { return b.Coef[4] == 5; }},
      {1, 11, "-2.5", [](const FormBlock& b) { return b.Coef[0] == -2.5; }},
      {1, 12, "6/-4", [](const FormBlock& b) { return b.PowerNum[0] == -3 && b.PowerDen[0] == 2; }},
      {2, 13, "-6/-4", [](const FormBlock& b) { return b.PowerNum[7] == 3 && b.PowerDen[7] == 2; }},
      {2, 2, "0", [](const FormBlock& b) { return b.PowerNum[1] == 0 && b.PowerDen[1] == 1; }},
      {4, 4, "19.9", [](const FormBlock& b) { return b.Coef[0] == document::ToReal48(19.9); }},
      {4, 4, "0.5", [](const FormBlock& b) { return b.Coef[0] == 0.5; }},
      {5, 4, "1", [](const FormBlock& b) { return b.Coef[0] == 1; }},
      {5, 4, "e", [](const FormBlock& b) { return b.Coef[0] == document::ToReal48(2.7182818); }},
      {3, 4, "tanh",
       [](const FormBlock& b) {
         // Checking both names shows that slot 4 replaces only the first and leaves the standard
         // "cos" as the second; the next case does the reverse.
         return b.TrigName1.View() == "tanh" && b.TrigName2.View() == "cos";
       }},
      {3, 11, "ctn",
       [](const FormBlock& b) {
         return b.TrigName1.View() == "sin" && b.TrigName2.View() == "ctn";
       }},
      {3, 15, "0.1", [](const FormBlock& b) { return b.Coef[7] == document::ToReal48(0.1); }},
  };
  for (const Case& c : cases) {
    EntryRig rig;
    EXPECT_TRUE(ValidateEntry(c.entry, rig.table, SlotOf(c.form, c.slot), rig.set))
        << c.form << "/" << c.slot << " " << c.entry;
    EXPECT_TRUE(c.stored(rig.Block(c.form))) << c.form << "/" << c.slot << " " << c.entry;
  }
}

TEST(ValidateEntry, RejectsWithoutChangingTheSetOrTheDescriptor) {
  struct Case {
    int form, slot;
    const char* entry;
  };
  // Slot 4 of form 4 takes values strictly between 0 and 20, so both bounds fail here while 0.5
  // and 19.9 pass above. Whether text fits depends on the slot: "e" is refused for an exponent,
  // and "sin" is refused in slot 1 of form 3 although slot 4 takes names.
  const std::vector<Case> cases{
      {4, 4, "0"},   {4, 4, "20"},     {4, 4, "-1"},    {4, 4, "25"},  {1, 3, "5s"},
      {1, 3, "0."},  {1, 3, "-0."},    {1, 3, "10000"}, {1, 2, "3/0"}, {1, 2, "1.5"},
      {3, 4, "sec"}, {3, 11, "sinus"}, {3, 1, "sin"},   {1, 2, "e"},
  };
  for (const Case& c : cases) {
    EntryRig rig;
    const document::FunctionSet before = rig.set;
    // This has to be a copy: a reference into the table would be compared with itself after the
    // call and could not show a change.
    const SlotDescriptor descriptor = rig.table.At(SlotOf(c.form, c.slot));
    EXPECT_FALSE(ValidateEntry(c.entry, rig.table, SlotOf(c.form, c.slot), rig.set))
        << c.form << "/" << c.slot << " " << c.entry;
    EXPECT_EQ(rig.set, before) << c.entry;
    EXPECT_EQ(rig.table.At(SlotOf(c.form, c.slot)), descriptor) << c.entry;
  }
}

// The slot texts come from the stored value, not from what was typed: -8/6 shows as -4 over 3, and
// 1.23456 is rounded to 1.235. The letter e is kept as text in slot 4 of form 4, but slot 1 of the
// same form shows it as 2.718.
TEST(ValidateEntry, RefreshesTheSlotTextsFromTheStoredValue) {
  EntryRig rig;
  ASSERT_TRUE(ValidateEntry("e", rig.table, SlotOf(4, 4), rig.set));
  EXPECT_EQ(rig.table.At(SlotOf(4, 4)).ValueText, "e");
  ASSERT_TRUE(ValidateEntry("e", rig.table, SlotOf(4, 1), rig.set));
  EXPECT_EQ(rig.table.At(SlotOf(4, 1)).ValueText, "2.718");
  ASSERT_TRUE(ValidateEntry("-8/6", rig.table, SlotOf(4, 3), rig.set));
  EXPECT_EQ(rig.table.At(SlotOf(4, 3)).NumeratorText, "-4");
  EXPECT_EQ(rig.table.At(SlotOf(4, 3)).DenominatorText, "3");
  ASSERT_TRUE(ValidateEntry("1.23456", rig.table, SlotOf(4, 5), rig.set));
  EXPECT_EQ(rig.table.At(SlotOf(4, 5)).ValueText, "1.235");
}

// The form becomes the chosen one even when the entry is empty or rejected, and the drawing colour
// is left at F's yellow in all three outcomes.
TEST(CommitEntry, MakesTheFormChosenAndReportsEmptyAndAccepted) {
  struct Case {
    const char* entry;
    bool empty, accepted;
  };
  for (const Case& c : {Case{"", true, false}, Case{"7", false, true}, Case{"7x", false, false}}) {
    EntryRig rig;
    // CommitEntry empties the string it is given, also after a rejection, so it gets its own copy
    // and the next typing starts from nothing.
    std::string entry = c.entry;
    const graphics::CommitResult result =
        CommitEntry(rig.Canvas(), SlotOf(2, 3), entry, rig.table, rig.set);
    EXPECT_EQ(result == graphics::CommitResult::Empty, c.empty) << c.entry;
    EXPECT_EQ(result == graphics::CommitResult::Accepted, c.accepted) << c.entry;
    EXPECT_EQ(entry, "");
    EXPECT_EQ(rig.set.ChosenForm[0], document::FormKind::BinomialProduct);
    EXPECT_EQ(rig.machine.painter.DrawingColour(), platform::Colour::Yellow);
  }
}

TEST(CommitEntry, ShowsTryAgainOnlyAfterARejectedEntry) {
  // Gives the right end of the white prompt, or -1 if nothing white is there. A longer prompt ends
  // further right, which reveals the added words without reading text.
  const auto promptRight = [](const char* typed) {
    EntryRig rig;
    std::string entry = typed;
    CommitEntry(rig.Canvas(), SlotOf(1, 3), entry, rig.table, rig.set);
    return rig.RightEdge(platform::Colour::White, PromptY - 10, PromptY + 10);
  };
  const int empty = promptRight("");
  const int accepted = promptRight("5");
  const int rejected = promptRight("5s");
  // Rules out -1 for the empty case, so the equality below cannot hold merely because both prompts
  // are missing.
  EXPECT_GT(empty, PromptX + 200);
  EXPECT_EQ(accepted, empty);
  EXPECT_GT(rejected, empty + 60);
}

TEST(CommitEntry, RedrawsTheFormulaLineForSlotOneOrATypedEntry) {
  struct Case {
    int slot;
    const char* entry;
    bool redrawn;
  };
  for (const Case& c : {Case{1, "", true}, Case{3, "", false}, Case{3, "5", true}}) {
    EntryRig rig;
    // A grey line across row 5 serves as a marker: redrawing the formula line clears it. Yellow is
    // set again afterwards because the painter's colour is shared state.
    rig.machine.painter.SetColour(platform::Colour::LightGrey);
    rig.machine.painter.Line(0, 5, 639, 5);
    rig.machine.painter.SetColour(platform::Colour::Yellow);
    std::string entry = c.entry;
    CommitEntry(rig.Canvas(), SlotOf(1, c.slot), entry, rig.table, rig.set);
    EXPECT_EQ(rig.Count(platform::Colour::LightGrey, 5, 5) == 0, c.redrawn)
        << c.slot << " " << c.entry;
    EXPECT_EQ(rig.Count(platform::Colour::Yellow, 20, 36) > 0, c.redrawn)
        << c.slot << " " << c.entry;
  }
}

TEST(EchoEntry, DrawsAboveTheRowAndBackspaceErasesIt) {
  EntryRig rig;
  const SlotDescriptor& slot = rig.table.At(SlotOf(2, 5));
  // The height of the echo comes from slot 1 of the form, while its column comes from the slot
  // being edited.
  const int echoY = rig.table.At(SlotOf(2, 1)).Y - EchoRise;
  const auto echoPixels = [&] {
    return rig.Count(platform::Colour::Yellow, echoY - 6, echoY + 6, slot.X, slot.X + 60);
  };
  std::string entry = "-12";
  EchoEntry(rig.Canvas(), rig.table, SlotOf(2, 5), entry);
  EXPECT_GT(echoPixels(), 0);
  // The pen returns to the start of the slot on the form's row, not to the end of the echoed text.
  EXPECT_EQ(rig.machine.painter.Position().x, slot.X);
  EXPECT_EQ(rig.machine.painter.Position().y, FormRowY(document::FormKind::BinomialProduct));

  // Erasing removes the whole echo from the screen, not just its last character, so EchoEntry must
  // be called again to show the remaining "-1".
  EraseLastCharacter(rig.Canvas(), rig.table, SlotOf(2, 5), entry);
  EXPECT_EQ(entry, "-1");
  EXPECT_EQ(echoPixels(), 0);
  EXPECT_EQ(rig.machine.painter.DrawingColour(), platform::Colour::Yellow);
  EchoEntry(rig.Canvas(), rig.table, SlotOf(2, 5), entry);
  EXPECT_GT(echoPixels(), 0);

  std::string empty;
  // Backspace with nothing typed must leave the string empty; removing a character from an empty
  // string would be undefined.
  EraseLastCharacter(rig.Canvas(), rig.table, SlotOf(2, 5), empty);
  EXPECT_EQ(empty, "");
}

}  // namespace
}  // namespace editor
