// The function editor through the whole program: Enter on the start-up highlight opens F's
// editor, "G", "E" and "H" the others; "J" saves the set to DEFAULT.TPW, "q" quits.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "document/real48.h"
#include "e2e/replay_support.h"
#include "hosts/png_writer_internal.h"
#include "support/status_text.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using e2e::ReplayDir;

// Record offsets of function i, form k: constant j, power numerator and denominator j.
std::size_t CoefAt(int i, int k, int j) {
  // Forms count from 1 and constants from 0. A form takes 203 bytes and a function five forms,
  // 1015 bytes, so CoefAt(1, 4, 0) is 1015 + 609 = 1624.
  return static_cast<std::size_t>(i * 1015 + (k - 1) * 203 + 6 * j);
}
std::size_t PowerNumAt(int i, int k, int j) {
  // Ten 6-byte reals fill 60 bytes, so j must stay within 0 to 9; a j of 10 would land in the next
  // group.
  return CoefAt(i, k, j) + 60;
}
std::size_t PowerDenAt(int i, int k, int j) {
  return CoefAt(i, k, j) + 120;
}
// The 16-bit form numbers follow three function records, 3 * 1015 = 3045, at two bytes per
// function; the combination comes after them at 3051.
constexpr std::size_t ChosenFormAt = 3045;
constexpr std::size_t CombinationAt = 3051;

double RealAt(const Bytes& file, std::size_t offset) {
  return document::DecodeReal48(&file[offset]);
}
int IntAt(const Bytes& file, std::size_t offset) {
  // The low byte comes first, and the cast makes 0xFFFF read as -1.
  return static_cast<std::int16_t>(file[offset] | (file[offset + 1] << 8));
}

// The offsets at which two files differ.
std::vector<std::size_t> Differences(const Bytes& a, const Bytes& b) {
  std::vector<std::size_t> out;
  // Bytes beyond the shorter file are not compared, so a difference in length has to be checked
  // separately.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) out.push_back(i);
  return out;
}

// Runs the keys in a folder of its own, saves and quits, then keeps the saved set beside the
// standard one as the baseline.
struct EditorRun {
  ReplayDir dir;
  Bytes saved;
  Bytes standard;
  void Run(const std::string& keys) {
    ASSERT_EQ(dir.Run(keys + "Jq"), 0) << keys << "\n" << dir.LastErrors();
    saved = dir.ReadBytes("DEFAULT.TPW");
    standard = dir.ReadBytes("STANDARD.TPW");
    ASSERT_EQ(saved.size(), 3119u);
  }
};

// Rightmost white pixel on the prompt line of a screenshot.
int PromptRightEdge(const ReplayDir& dir, const std::string& shot) {
  platform::Page page;
  EXPECT_EQ(testsupport::ReasonOf(hosts::ReadPng((dir / shot).string(), page)), "");
  // Stays -1 when the line holds no white pixel.
  int right = -1;
  for (int y = 318; y <= 338; ++y)
    for (int x = 0; x < platform::ScreenWidth; ++x)
      if (page.At(x, y) == 15) right = std::max(right, x);
  return right;
}

TEST(EditorFile, ATypedConstantIsSavedAndNothingElseChanges) {
  EditorRun run;
  run.Run("{enter}{right}{right}5{right}{esc}");
  EXPECT_EQ(RealAt(run.saved, CoefAt(0, 1, 4)), 5);
  const auto five = document::EncodeReal48(5);
  EXPECT_EQ(Bytes(run.saved.begin() + CoefAt(0, 1, 4), run.saved.begin() + CoefAt(0, 1, 4) + 6),
            Bytes(five.begin(), five.end()));
  // Only the six bytes of constant 4, offsets 24 to 29, may differ.
  for (const std::size_t offset : Differences(run.saved, run.standard)) {
    EXPECT_GE(offset, CoefAt(0, 1, 4));
    EXPECT_LT(offset, CoefAt(0, 1, 5));
  }
}

TEST(EditorFile, ARejectedEntryShowsTryAgainAndASecondRightMoves) {
  EditorRun run;
  // The first Right refuses "5s" and the second moves on with the old constant kept, so the 7 goes
  // into the power's numerator.
  run.Run("{enter}{right}{right}{shot plain.png}5s{right}{shot try.png}{right}7{esc}");
  EXPECT_GT(PromptRightEdge(run.dir, "try.png"), PromptRightEdge(run.dir, "plain.png") + 60);
  EXPECT_EQ(RealAt(run.saved, CoefAt(0, 1, 4)), RealAt(run.standard, CoefAt(0, 1, 4)));
  EXPECT_EQ(RealAt(run.saved, PowerNumAt(0, 1, 4)), 7);
  EXPECT_EQ(RealAt(run.saved, PowerDenAt(0, 1, 4)), 1);
}

TEST(EditorFile, UpAndDownChooseTheFormAtOnce) {
  struct Case {
    const char* keys;
    int form;
  };
  for (const Case& c :
       {Case{"{enter}{down}{down}{esc}", 3}, Case{"{enter}{down}{down}{up}{enter}", 2},
        Case{"{enter}{up}{esc}", 1}, Case{"E{down}{down}{down}{down}{down}{esc}", 5}}) {
    EditorRun run;
    run.Run(c.keys);
    // E is function 2, so its form number lies 2 * 2 = 4 bytes further on.
    const std::size_t at = ChosenFormAt + (c.keys[0] == 'E' ? 4 : 0);
    EXPECT_EQ(IntAt(run.saved, at), c.form) << c.keys;
  }
}

TEST(EditorFile, TheHEditorLeavesTheLastHighlightedCombination) {
  for (const char* keys : {"H{down}{down}{down}{enter}", "H{down}{down}{down}{esc}"}) {
    EditorRun run;
    run.Run(keys);
    EXPECT_EQ(IntAt(run.saved, CombinationAt), 4) << keys;
    const auto diff = Differences(run.saved, run.standard);
    // A small combination number changes only the low byte of its integer.
    ASSERT_EQ(diff.size(), 1u);
    EXPECT_EQ(diff[0], CombinationAt);
  }
}

TEST(EditorFile, TheLetterEInABaseStoresTheNearestReal48ToE) {
  EditorRun run;
  run.Run("G{down}{down}{right}{right}{right}e{esc}");
  const std::size_t base = CoefAt(1, 4, 0);
  const Bytes typed(run.saved.begin() + base, run.saved.begin() + base + 6);
  const Bytes standard(run.standard.begin() + base, run.standard.begin() + base + 6);
  EXPECT_EQ(standard, (Bytes{0x82, 0x13, 0x3A, 0x54, 0xF8, 0x2D}));
  // The second byte is the lowest of the mantissa, so 0x13 and 0x14 are neighbouring Real48
  // values; the typed letter gives 2.7182818 rounded to that format.
  EXPECT_EQ(typed, (Bytes{0x82, 0x14, 0x3A, 0x54, 0xF8, 0x2D}));
  EXPECT_EQ(RealAt(run.saved, base), document::ToReal48(2.7182818));
  EXPECT_EQ(IntAt(run.saved, ChosenFormAt + 2), 4);
}

TEST(EditorFile, OpeningEveryEditorAndLeavingChangesNothing) {
  EditorRun run;
  run.Run("{enter}{esc}G{enter}E{esc}H{enter}");
  // Comparing whole files also catches a value that was merely encoded again on leaving.
  EXPECT_EQ(run.saved, run.standard);
}

}  // namespace
