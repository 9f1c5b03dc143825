// What the screens of this folder say in words, on a headless machine.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/file_list.h"
#include "hosts/headless_host.h"
#include "hosts/key_script.h"
#include "platform/machine.h"
#include "screens/file_manager.h"
#include "screens/file_manager_internal.h"
#include "screens/math_patterns.h"
#include "screens/screen_test_support.h"
#include "screens/terms_pages.h"
#include "screens/text_pages.h"
#include "screens/title_screen.h"
#include "support/test_machine.h"

namespace screens {
namespace {

// The keys of `script` (busy keys after {busy}), then what the screen says at the next wait;
// the keys of `after` end the screen.
struct WordsRig {
  hosts::HeadlessHost host;
  testing::MemoryFileSystem files;
  platform::Machine machine{host, files};
  std::string description;
  std::string keys;

  void Run(const std::string& script, const std::string& after,
           const std::function<void()>& screen) {
    Keys(script);
    host.AddAction([this](platform::ShownScreen& s) {
      description = s.Said().Description();
      keys = s.Said().Keys();
    });
    Keys(after);
    screen();
  }
  void Keys(const std::string& script) { testsupport::Type(host, script); }
};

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
  const Case cases[] = {
      {"", "DEFAULT"},
      {"{right}", "QUAD"},
      {"{right}{right}{right}{down}", "STANDARD"},
  };
  for (const Case& c : cases) {
    WordsRig rig;
    int index = 1;
    rig.Run(c.keys, "6", [&] { SelectFileAndOption(rig.machine, list, index); });
    EXPECT_EQ(rig.description, "First, select a file by using the arrow keys:\nselected: " +
                                   std::string(c.selected) + "\nDEFAULT QUAD STANDARD\n" + options)
        << c.keys;
    EXPECT_NE(rig.keys.find("2: delete the highlighted file\n"), std::string::npos);
  }
}

TEST(ScreenWords, TheNamePromptSaysItsTextAndWhyANameWasRefused) {
  WordsRig rig;
  rig.Run("9{enter}", "NEW{enter}", [&] { AskNewName(rig.machine); });
  EXPECT_EQ(rig.description,
            "Enter new file name:\n"
            "The name must be eight characters or less.\n"
            "The first character must be a letter.\n"
            "The remaining characters must be letters or numbers.\n"
            "Try again.\n");
  EXPECT_NE(rig.keys.find("Enter: take the name\n"), std::string::npos);
}

TEST(ScreenWords, TextPagesSayTheirLinesWithoutLeadersAndGlyphs) {
  WordsRig rig;
  rig.files.Add("PW_INTRO.TXT", "  HEADING\r\n\x07 a point .......... 3\r\n\r\nend\r\n");
  rig.Run("", "{enter}", [&] { ShowTextFile(rig.machine, "PW_INTRO.TXT"); });
  EXPECT_EQ(rig.description, "HEADING\n- a point: 3\nend\nTo continue, press the enter key.\n");
  EXPECT_EQ(rig.keys, "Enter: continue\n");
  WordsRig terms;
  terms.Run("{enter}", "{enter}", [&] { ShowTermsPages(terms.machine); });
  EXPECT_EQ(terms.description.substr(0, 35), "The introduction (A in the main men");
}

TEST(ScreenWords, PatternsAndTitleSayOneSentence) {
  WordsRig rig;
  rig.Run("{busy}{enter}", "{enter}",
          [&] { ShowMathPatterns(rig.machine, testing::StandardView()); });
  EXPECT_EQ(rig.description, PatternsDescription);
  EXPECT_EQ(rig.keys, PatternsKeys);
  WordsRig title;
  ShowTitleScreen(title.machine, testing::StandardView());
  EXPECT_EQ(title.machine.said.Description(), TitleDescription);
}

}  // namespace
}  // namespace screens
