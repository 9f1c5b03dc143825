/*
 * Checks the two terms pages at two levels: first the text that TermsPageLine returns for a page
 * and line number, then the console screen that ShowTermsPages builds from those lines. The second
 * test uses TermsPageLine itself as the expected text, so wording and layout are pinned by the
 * first test alone. Screen snapshots are requested from within the key script, which fixes the
 * moment at which each page is captured.
 */
#include "screens/terms_pages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screens/terms_pages_internal.h"
#include "support/test_machine.h"

namespace screens {
namespace {

const std::string Prompt = std::string(29, ' ') + "To continue, press the enter key.";

// An empty line counts as blank too, since the search finds nothing in it either.
bool Blank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

struct PlanCase {
  int page;
  std::set<int> emptyLines;
};

TEST(TermsPageLine, FollowsTheLinePlanOfBothPages) {
  const PlanCase plans[] = {
      {1, {1, 4, 6, 10, 15, 17, 19, 22, 23}},
      {2, {1, 8, 14, 21, 22, 23}},
  };
  // A line must be blank exactly when its number is in the plan, so text that moves by one line
  // fails at both its old and its new place.
  for (const PlanCase& plan : plans) {
    for (int n = 1; n <= TermsPageLineCount; ++n) {
      const std::string_view line = TermsPageLine(plan.page, n);
      EXPECT_LE(line.size(), static_cast<std::size_t>(TermsLineLength)) << plan.page << ":" << n;
      EXPECT_EQ(Blank(line), plan.emptyLines.count(n) == 1) << plan.page << ":" << n;
    }
    EXPECT_EQ(TermsPageLine(plan.page, 24), Prompt);
  }
  EXPECT_NE(TermsPageLine(1, 2).find("Tesmar Plotwell (TPW) version 1.0"), std::string_view::npos);
  // The notice line stands under the name line, indented the same way.
  EXPECT_EQ(TermsPageLine(1, 3).find_first_not_of(' '), TermsPageLine(1, 2).find_first_not_of(' '));
  // Page and line numbers outside the plan give an empty line instead of failing.
  EXPECT_EQ(TermsPageLine(0, 2), "");
  EXPECT_EQ(TermsPageLine(3, 2), "");
  EXPECT_EQ(TermsPageLine(1, 0), "");
  EXPECT_EQ(TermsPageLine(2, 25), "");
}

std::string Row(const std::string& text, int row) {
  // A row takes 81 characters in the snapshot, 80 cells and one separator, so row 2 starts at
  // offset 81.
  return text.substr((row - 1) * 81, 80);
}

TEST(ShowTermsPages, ShowsBothPagesInWhiteOnBlueAndOnlyEnterAdvances) {
  testsupport::TestMachine t(testsupport::Folder::Memory);
  // Each {text t} stands before an Enter so that the page is captured while it is still waiting.
  // "a" and "b" must be read without leaving page 1.
  t.Type("ab{text t}{enter}{text t}{enter}");
  ShowTermsPages(t.machine);
  EXPECT_FALSE(t.host.KeysLeft());

  // Reads: "a", "b" and Enter on page 1, Enter on page 2.
  ASSERT_EQ(t.host.KeysRead(), 4u);
  ASSERT_EQ(t.host.texts.size(), 2u);
  const std::string& first = t.host.texts[0];
  for (int n = 1; n <= 24; ++n) {
    const std::string expected = "        " + std::string(TermsPageLine(1, n));
    EXPECT_EQ(Row(first, n), expected + std::string(80 - expected.size(), ' ')) << n;
  }
  EXPECT_EQ(Row(first, 25).substr(0, 3), "ab ");  // echoed on line 25

  const std::string& second = t.host.texts[1];
  for (int n = 1; n <= 25; ++n) {
    // Row 25 must be empty here: the "ab" echoed on page 1 may not survive the change of page.
    const std::string expected =
        n <= 24 ? "        " + std::string(TermsPageLine(2, n)) : std::string();
    EXPECT_EQ(Row(second, n), expected + std::string(80 - expected.size(), ' ')) << n;
  }
  for (const auto& [column, row] : {std::pair{1, 1}, std::pair{9, 10}, std::pair{80, 25}}) {
    const platform::Cell& cell = t.machine.console.CellAt(column, row);
    EXPECT_EQ(cell.background, 1);
    EXPECT_EQ(cell.textColour, 15);
  }
}

}  // namespace
}  // namespace screens
