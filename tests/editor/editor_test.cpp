/*
 * Runs the whole editor through EditFunction with scripted keys and checks the function set it
 * leaves behind. Functions 0 to 2 edit the forms of one function, while 3 chooses the combination.
 * Keys and snapshots are queued before Edit, which returns only when a key leaves the editor.
 * Screen checks therefore use a page saved during the run.
 */
#include "editor/editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/real48.h"
#include "editor/constant_entry.h"
#include "editor/editor_internal.h"
#include "editor/editor_rig.h"
#include "platform/program_exit.h"

namespace editor {
namespace {

using document::FormBlock;
using document::FunctionSet;

struct LoopRig : EditorRig {
  platform::Page page;  // the screen shown when Snapshot's turn came

  // Queues the capture among the keys, so its place between calls of Keys decides which screen is
  // saved. The action holds a pointer to this rig, which must stay alive and in place until Edit
  // is done.
  void Snapshot() {
    host.AddAction([this](platform::ShownScreen& s) { page = s.Picture(); });
  }
  // A script must end with a key that leaves the editor; otherwise the host throws ProgramExit
  // when the keys run out.
  void Edit(int function) {
    EditFunction(machine, view, static_cast<document::Function>(function), set);
  }
  FormBlock& Block(int function, int form) {
    return set.Definitions[static_cast<std::size_t>(function)].Form(document::FormNumber(form));
  }
  int Chosen(int function) const {
    return document::Number(set.ChosenForm[static_cast<std::size_t>(function)]);
  }
  int PageCount(platform::Colour colour, int top, int bottom) const {
    return testsupport::CountOf(page, colour, testsupport::Rows(top, bottom));
  }
};

// A move needs an entry that is empty or accepted, and a target from 1 to the limit. With limit 5,
// going forward from 4 is allowed and from 5 refused; going back from 1 is refused whatever the
// entry.
TEST(MovePermitted, RefusesARejectedEntryAndMovesPastTheEnds) {
  struct Case {
    bool accepted, empty, decrement, increment;
    int limit, current;
    bool permitted;
  };
  // The step passed is derived from decrement alone; increment only appears in the failure
  // message, so the two must be kept opposite.
  const std::vector<Case> cases{
      {false, true, false, true, 5, 1, true},   {true, false, false, true, 5, 4, true},
      {false, false, false, true, 5, 1, false}, {false, true, false, true, 5, 5, false},
      {false, true, true, false, 5, 1, false},  {false, true, true, false, 12, 2, true},
      {true, false, true, false, 5, 1, false},  {false, false, true, false, 5, 3, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MovePermitted(graphics::CommitResultOf(c.empty, c.accepted),
                            c.decrement ? Step::Back : Step::Forward, c.limit, c.current),
              c.permitted)
        << c.accepted << c.empty << c.decrement << c.increment << c.limit << c.current;
}

TEST(EditFunction, StoresTypedValuesAndMovesAsTheKeysSay) {
  struct Case {
    int function;
    const char* keys;
    std::function<bool(LoopRig&)> check;
  };
  // The explicit reference return type avoids copying the form block at each check.
  const auto f = [](LoopRig& r, int form) -> FormBlock& { return r.Block(0, form); };
  // The cursor starts on slot 1, c5. A rejected entry holds it: after "5s" and Right, 7 still goes
  // to Coef[4]. A second Right then moves on, since the entry is now empty, and 7 goes to
  // PowerNum[4]. Thirteen Rights stop at slot 12. Enter with text commits and stays, so a second
  // Enter is needed to leave. Down is held by a rejected entry too: "8," keeps form 2 and its
  // Coef[1] of 1.
  const std::vector<Case> cases{
      {0, "{right}{right}5{right}2{esc}",
       [&](LoopRig& r) { return f(r, 1).Coef[4] == 5 && f(r, 1).PowerNum[4] == 2; }},
      {0, "{right}{right}5s{right}7{esc}", [&](LoopRig& r) { return f(r, 1).Coef[4] == 7; }},
      {0, "{right}{right}5s{right}{right}7{esc}",
       [&](LoopRig& r) { return f(r, 1).Coef[4] == 0 && f(r, 1).PowerNum[4] == 7; }},
      {0, "{right}{right}{bs}5{bs}{bs}7{right}{esc}",
       [&](LoopRig& r) { return f(r, 1).Coef[4] == 7; }},
      {0, "{left}3{left}{esc}", [&](LoopRig& r) { return f(r, 1).Coef[5] == 3; }},
      {0, "9{up}{esc}", [&](LoopRig& r) { return f(r, 1).Coef[5] == 9 && r.Chosen(0) == 1; }},
      {0,
       "{right}{right}{right}{right}{right}{right}{right}{right}{right}{right}{right}{right}{right}"
       "4{esc}",
       [&](LoopRig& r) { return f(r, 1).PowerNum[0] == 4; }},
      {0, "5{enter}{enter}", [&](LoopRig& r) { return f(r, 1).Coef[5] == 5; }},
      {0, "5s{esc}", [&](LoopRig& r) { return f(r, 1).Coef[5] == 1; }},
      {0, "-.5{esc}", [&](LoopRig& r) { return f(r, 1).Coef[5] == -0.5; }},
      {0, ".{esc}", [&](LoopRig& r) { return f(r, 1).Coef[5] == 1; }},
      {0, "e{esc}", [&](LoopRig& r) { return f(r, 1).Coef[5] == document::ToReal48(2.7182818); }},
      {0, "{down}{down}{esc}", [](LoopRig& r) { return r.Chosen(0) == 3; }},
      {0, "{down}{down}{up}{esc}", [](LoopRig& r) { return r.Chosen(0) == 2; }},
      {0, "{up}{enter}", [](LoopRig& r) { return r.Chosen(0) == 1; }},
      {0, "{down}{down}{down}{down}{down}{down}{esc}", [](LoopRig& r) { return r.Chosen(0) == 5; }},
      {0, "{down}8,{down}{esc}",
       [&](LoopRig& r) { return r.Chosen(0) == 2 && f(r, 2).Coef[1] == 1; }},
      {0, "{down}{down}{right}{right}{right}TAN{esc}",
       [&](LoopRig& r) { return f(r, 3).TrigName1.View() == "tan"; }},
      {1, "{down}{down}{right}{right}{right}e{esc}",
       [](LoopRig& r) {
         // G starts on form 2, so two Downs reach form 4. Comparing the blocks of the other two
         // functions shows that editing G left them alike.
         return r.Chosen(1) == 4 && r.Block(1, 4).Coef[0] == document::ToReal48(2.7182818) &&
                r.Block(0, 4).Coef[0] == r.Block(2, 4).Coef[0];
       }},
      {2, "{down}{right}{right}{right}-6/4{esc}",
       [](LoopRig& r) {
         return r.Chosen(2) == 2 && r.Block(2, 2).PowerNum[2] == -3 &&
                r.Block(2, 2).PowerDen[2] == 2;
       }},
  };
  for (const Case& c : cases) {
    LoopRig rig;
    rig.Keys(c.keys);
    rig.Edit(c.function);
    EXPECT_TRUE(c.check(rig)) << c.function << " " << c.keys;
    // Leftover keys would mean that the editor left too early, which the stored values alone might
    // not reveal.
    EXPECT_FALSE(rig.host.KeysLeft()) << c.keys;
  }
}

// The script has no key to leave with. If the editor rightly stays after Enter, it asks for
// another key, and the host ends the run with its own status; a normal return is the failure.
TEST(EditFunction, StaysAfterEnterWithATypedEntry) {
  LoopRig rig;
  rig.Keys("5{enter}");
  try {
    rig.Edit(0);
    ADD_FAILURE() << "the editor left after committing an entry with Enter";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.status, hosts::KeysUsedUpStatus);
  }
  // The value is stored before the next key is awaited, so it survives the exception.
  EXPECT_EQ(rig.Block(0, 1).Coef[5], 5);
}

// Opening the editor commits slot 1 from its displayed text, so just entering and leaving rounds
// 1.23456 to the 1.235 shown. Constants beyond three decimals do not survive this in the first
// slot.
TEST(EditFunction, StartsByStoringSlotOneAsItIsShown) {
  LoopRig rig;
  rig.Block(0, 1).Coef[5] = document::ToReal48(1.23456);
  rig.Keys("{esc}");
  rig.Edit(0);
  EXPECT_EQ(rig.Block(0, 1).Coef[5], document::ToReal48(1.235));
}

// The starting commit also checks the range: 12345 is not below 10000, so it is refused and stays
// in the set unchanged, while the prompt grows by "Try again". The value 12 gives the normal
// prompt width to compare with.
TEST(EditFunction, ShowsTryAgainAtStartForAnOutOfRangeFirstConstant) {
  const auto promptRight = [](double c5) {
    LoopRig rig;
    rig.Block(0, 1).Coef[5] = c5;
    rig.Snapshot();
    rig.Keys("{esc}");
    rig.Edit(0);
    EXPECT_EQ(rig.Block(0, 1).Coef[5], c5);
    const testsupport::Box box = testsupport::BoxOf(rig.page, platform::Colour::White,
                                                    testsupport::Rows(PromptY - 10, PromptY + 10));
    return box.found ? box.right : -1;
  };
  EXPECT_GT(promptRight(12345), promptRight(12) + 60);
}

// Form numbers run from 1 to 5. The 7 is treated as form 1, which a single Down then turns into 2.
TEST(EditFunction, StartsOnTheFirstFormWhenTheChosenFormIsInvalid) {
  LoopRig rig;
  rig.set.ChosenForm[0] = document::FormNumber(7);
  rig.Keys("{down}{esc}");
  rig.Edit(0);
  EXPECT_EQ(rig.Chosen(0), 2);
}

TEST(EditFunction, DrawsTheScreenOfTheFunctionInItsColour) {
  struct Case {
    int function;
    platform::Colour colour;
  };
  for (const Case& c : {Case{0, platform::Colour::Yellow}, Case{1, platform::Colour::LightBlue},
                        Case{2, platform::Colour::LightRed}}) {
    LoopRig rig;
    // Choosing form 2 for each function lets the same row checks serve all three.
    rig.set.ChosenForm[static_cast<std::size_t>(c.function)] = document::FormKind::BinomialProduct;
    rig.Snapshot();
    rig.Keys("{esc}");
    rig.Edit(c.function);
    EXPECT_GT(rig.PageCount(c.colour, 18, 38), 0);  // formula line
    EXPECT_GT(rig.PageCount(c.colour, 62, 78), 0);  // instructions
    // Form 2 is left out because its row is mixed: white for the chosen form, with the selected
    // slot in the function's colour. The other rows must hold no white.
    for (const int form : {1, 3, 4, 5}) {
      EXPECT_GT(rig.PageCount(c.colour, FormRowY(document::FormNumber(form)) - 8,
                              FormRowY(document::FormNumber(form)) + 8),
                0);
      EXPECT_EQ(rig.PageCount(platform::Colour::White, FormRowY(document::FormNumber(form)) - 14,
                              FormRowY(document::FormNumber(form)) + 10),
                0);
    }
    EXPECT_GT(rig.PageCount(platform::Colour::White, FormRowY(document::FormNumber(2)) - 14,
                            FormRowY(document::FormNumber(2)) + 10),
              0);
    EXPECT_GT(rig.PageCount(c.colour, FormRowY(document::FormNumber(2)) - 8,
                            FormRowY(document::FormNumber(2)) + 8),
              0);  // selected slot
    EXPECT_GT(rig.PageCount(platform::Colour::White, PromptY - 8, PromptY + 8), 0);
    EXPECT_EQ(rig.PageCount(c.colour, PromptY - 8, PromptY + 8), 0);
  }
}

// Each arrow key changes the set at once, so Escape keeps the choice just as Enter does and
// cancels nothing. The line stops at 1 and 8, and other keys such as x, 5 and Left are ignored.
TEST(EditCombination, TheSetFollowsTheHighlightedLine) {
  struct Case {
    int start;
    const char* keys;
    int combination;
  };
  const std::vector<Case> cases{
      {1, "{down}{down}{down}{enter}", 4},
      {1, "{down}{down}{down}{esc}", 4},
      {1, "{up}{enter}", 1},
      {6, "{up}{esc}", 5},
      {1, "x5{left}{down}{esc}", 2},
      {1, "{down}{down}{down}{down}{down}{down}{down}{down}{down}{enter}", 8},
  };
  for (const Case& c : cases) {
    LoopRig rig;
    rig.set.Combination = document::CombinationNumber(c.start);
    const FunctionSet before = rig.set;
    rig.Keys(c.keys);
    rig.Edit(3);
    EXPECT_EQ(document::Number(rig.set.Combination), c.combination) << c.keys;
    // Putting the old combination back lets one comparison prove that nothing else in the set
    // changed.
    rig.set.Combination = before.Combination;
    EXPECT_EQ(rig.set, before) << c.keys;
  }
}

TEST(EditCombination, HighlightsTheChosenLineInWhite) {
  LoopRig rig;
  rig.Keys("{down}{down}{down}");
  rig.Snapshot();
  rig.Keys("{esc}");
  rig.Edit(3);
  for (int c = 1; c <= 8; ++c) {
    const int y = 28 * c + 105;
    EXPECT_EQ(rig.PageCount(platform::Colour::White, y - 8, y + 8) > 0, c == 4) << c;
    EXPECT_EQ(rig.PageCount(platform::Colour::LightMagenta, y - 8, y + 8) > 0, c != 4) << c;
  }
  EXPECT_GT(rig.PageCount(platform::Colour::Yellow, 18, 38), 0);         // F
  EXPECT_GT(rig.PageCount(platform::Colour::LightBlue, 60, 80), 0);      // G
  EXPECT_GT(rig.PageCount(platform::Colour::LightMagenta, 97, 113), 0);  // heading
}

}  // namespace
}  // namespace editor
