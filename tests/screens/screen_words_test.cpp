// What the screens of this folder say in words, on a headless machine.
#include <gtest/gtest.h>

#include <string>

#include "document/file_list.h"
#include "screens/file_manager.h"
#include "screens/file_manager_internal.h"
#include "screens/math_patterns.h"
#include "screens/terms_pages.h"
#include "screens/text_pages.h"
#include "screens/title_screen.h"
#include "support/test_machine.h"

namespace screens {
namespace {

using testsupport::Folder;
using testsupport::TestMachine;
using testsupport::Words;

// Entries are filled from 1, the same base as the index that the file manager test starts with.
document::FileNameList ThreeFiles() {
  document::FileNameList list;
  document::ClearFileNameList(list);
  list.Entries[1] = document::ListEntryOf("DEFAULT.TPW");
  list.Entries[2] = document::ListEntryOf("QUAD.TPW");
  list.Entries[3] = document::ListEntryOf("STANDARD.TPW");
  return list;
}

TEST(ScreenWords, TheFileManagerSaysItsTextAndTheHighlightedFile) {
  const document::FileNameList list = ThreeFiles();
  const char* const options =
      "Next, select an option by entering its number:\n"
      "Create: 1 Delete: 2 Rename: 3 Load: 4\n"
      "Main menu: 5 Quit: 6\n";
  struct Case {
    const char* keys;
    const char* selected;
  };
  // Each case gets a fresh machine and starts with index 1, so no keys leaves DEFAULT highlighted
  // and one step right gives QUAD. The last case makes more moves than there are files and must
  // still end on a listed one, STANDARD.
  const Case cases[] = {
      {"", "DEFAULT"},
      {"{right}", "QUAD"},
      {"{right}{right}{right}{down}", "STANDARD"},
  };
  for (const Case& c : cases) {
    TestMachine rig{Folder::Memory};
    int index = 1;
    // The first script runs before the words are captured and the second lets the call finish;
    // here 6 is the Quit entry of the options, which ends the selection whatever is highlighted.
    const Words said =
        rig.WordsAfter(c.keys, "6", [&] { SelectFileAndOption(rig.machine, list, index); });
    EXPECT_EQ(said.description, "First, select a file by using the arrow keys:\nselected: " +
                                    std::string(c.selected) + "\nDEFAULT QUAD STANDARD\n" + options)
        << c.keys;
    EXPECT_NE(said.keys.find("2: delete the highlighted file\n"), std::string::npos);
  }
}

TEST(ScreenWords, TheNamePromptSaysItsTextAndWhyANameWasRefused) {
  TestMachine rig{Folder::Memory};
  // A name starting with a digit breaks the letter rule, so the words captured are those of the
  // second prompt, with the reason and "Try again." NEW is then accepted and lets the call return.
  const Words said = rig.WordsAfter("9{enter}", "NEW{enter}", [&] { AskNewName(rig.machine); });
  EXPECT_EQ(said.description,
            "Enter new file name:\n"
            "The name must be eight characters or less.\n"
            "The first character must be a letter.\n"
            "The remaining characters must be letters or numbers.\n"
            "Try again.\n");
  EXPECT_NE(said.keys.find("Enter: take the name\n"), std::string::npos);
}

TEST(ScreenWords, TextPagesSayTheirLinesWithoutLeadersAndGlyphs) {
  TestMachine rig{Folder::Memory};
  // The blank after \x07 also ends the hex escape. The spoken form drops the indent and the empty
  // line, turns the bell code into a dash and the row of dots into a colon.
  rig.memory.PutText("PW_INTRO.TXT", "  HEADING\r\n\x07 a point .......... 3\r\n\r\nend\r\n");
  const Words said =
      rig.WordsAfter("", "{enter}", [&] { ShowTextFile(rig.machine, "PW_INTRO.TXT"); });
  EXPECT_EQ(said.description, "HEADING\n- a point: 3\nend\nTo continue, press the enter key.\n");
  EXPECT_EQ(said.keys, "Enter: continue\n");
  TestMachine terms{Folder::Memory};
  // The first Enter leaves page 1, so the description compared is that of page 2. Its opening 35
  // characters are enough to tell which page is speaking.
  const Words termsSaid =
      terms.WordsAfter("{enter}", "{enter}", [&] { ShowTermsPages(terms.machine); });
  EXPECT_EQ(termsSaid.description.substr(0, 35), "The introduction (A in the main men");
}

TEST(ScreenWords, PatternsAndTitleSayOneSentence) {
  TestMachine rig{Folder::Memory};
  // The busy Enter stops the patterns after the figure in progress; the Enter in the second script
  // then lets the call return.
  const Words said = rig.WordsAfter("{busy}{enter}", "{enter}", [&] {
    ShowMathPatterns(rig.machine, testsupport::StandardView());
  });
  EXPECT_EQ(said.description, PatternsDescription);
  EXPECT_EQ(said.keys, PatternsKeys);
  TestMachine title{Folder::Memory};
  // The title needs no key script because it ends by the clock, so its description is read from
  // the machine after the call has returned.
  ShowTitleScreen(title.machine, testsupport::StandardView());
  EXPECT_EQ(title.machine.said.Description(), TitleDescription);
}

}  // namespace
}  // namespace screens
