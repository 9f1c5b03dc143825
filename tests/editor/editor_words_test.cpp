/*
 * Checks the description in words that the editor gives of its own screen, along with the list of
 * keys it offers. SaidAfter plays a script into a new rig, takes the words at the next wait and
 * lets the editor leave, so each expectation is the state after the last scripted key.
 */
#include "editor/editor_words.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor.h"
#include "editor/editor_rig.h"

namespace editor {
namespace {

// Runs the editor of `function` with the keys of `script`, and gives what the screen says in
// words at the wait that follows them; Escape then leaves.
std::string SaidAfter(int function, const std::string& script, std::string* keys = nullptr) {
  EditorRig rig;
  const testsupport::Words said = rig.WordsAfter(script, "{esc}{esc}", [&] {
    EditFunction(rig.machine, rig.view, static_cast<document::Function>(function), rig.set);
  });
  // The key list is optional; callers that check only the description leave the pointer null.
  if (keys) *keys = said.keys;
  return said.description;
}

TEST(EditorWords, SayFormulaFormSlotAndPrompt) {
  std::string keys;
  EXPECT_EQ(SaidAfter(0, "", &keys),
            "F(x) = x\n"
            "Use arrow keys to select a function and constants:\n"
            "form 1 of 5: Polynomial\n"
            "selected: c5 = 1\n"
            "Enter a number > -10000 and < 10000.\n");
  EXPECT_NE(keys.find("Left, Right: choose a constant"), std::string::npos) << keys;
  struct Case {
    int function;
    const char* keys;
    const char* line;  // one line the description holds
  };
  // The letter a can be typed but is no number, so Right stays on c5 and adds "Try again". A
  // following Left cannot move either, but its empty entry removes those words. In form 2, two
  // Rights lead from slot 1 to c2.
  const Case cases[] = {
      {0, "a{right}", "selected: c5 = 1\nEnter a number > -10000 and < 10000. Try again.\n"},
      {0, "a{right}{left}", "selected: c5 = 1\nEnter a number > -10000 and < 10000.\n"},
      {0, "3{right}", "F(x) = 3x\n"},
      {0, "{right}3/2{enter}", "F(x) = x^(3/2)\n"},
      {0, "{right}", "selected: p5 = 1/1\nEnter a two digit fraction > -9 and < 9 such as 3/2.\n"},
      {0, "{down}{right}{right}",
       "F(x) = (x + 2) (3x + 4) (5x)\nUse arrow keys to select a function and constants:\n"
       "form 2 of 5: Binomial product\nselected: c2 = 2\n"},
      {0, "{down}{down}{down}", "F(x) = e^x\n"},
      {1, "", "G(x) = (x + 2) (3x + 4) (5x)\n"},
  };
  for (const Case& c : cases) {
    // Searching for a piece of the description also checks that lines joined in one literal follow
    // each other directly.
    const std::string said = SaidAfter(c.function, c.keys);
    EXPECT_NE(said.find(c.line), std::string::npos) << c.keys << "\n" << said;
  }
}

TEST(EditorWords, SayTheCombinationChosen) {
  std::string keys;
  EXPECT_EQ(SaidAfter(3, "{down}", &keys),
            "F(x) = x\n"
            "G(x) = (x + 2) (3x + 4) (5x)\n"
            "Select a function by using the arrow keys:\n"
            "selected: H(x) = F(x) - G(x)\n"
            "H(x) = F(x) + G(x)\nH(x) = F(x) - G(x)\nH(x) = G(x) - F(x)\nH(x) = F(x) * G(x)\n"
            "H(x) = F(x) / G(x)\nH(x) = G(x) / F(x)\nH(x) = F(G(x))\nH(x) = G(F(x))\n");
  EXPECT_EQ(keys, CombinationEditorKeys);
  EXPECT_NE(SaidAfter(3, "{up}{up}").find("selected: H(x) = F(x) + G(x)\n"), std::string::npos);
}

}  // namespace
}  // namespace editor
