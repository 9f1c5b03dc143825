/*
 * Draws the five formula templates on a test screen, compares the slot table this fills with known
 * labels, positions and value texts, and counts coloured pixels for what the table cannot show.
 * The order of calls matters: graphics mode, a blank table and the opened screen come first, then
 * DrawAllTemplates, which writes a descriptor for each slot. Values are turned into texts at that
 * point, so a test changes the set before it. The redrawing calls come last and take the same
 * table.
 */
#include "editor/template_display.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "editor/editor_internal.h"
#include "editor/editor_rig.h"
#include "graphics/formula_display.h"
#include "graphics/graphics_mode.h"

namespace editor {
namespace {

// The slot labels of each form in drawing order.
const std::array<std::vector<std::string>, 5> FormLabels{{
    {"c5", "p5", "c4", "p4", "c3", "p3", "c2", "p2", "c1", "p1", "c0", "p0"},
    {"c1", "p1", "c2", "p2", "c3", "p3", "c4", "p4", "c5", "p5", "c6", "p6", "p7"},
    {"c1", "c2", "p0", "t0", "p1", "c3", "p2", "c4", "c5", "p3", "t0", "p4", "c6", "p5", "c7",
     "p6"},
    {"c1", "c2", "p0", "b0", "c3", "p1", "c4", "p2"},
    {"c1", "c2", "p0", "b0", "c3", "p1", "c4", "p2"},
}};

struct TemplateRig : EditorRig {
  SlotTable table;
  TemplateRig() {
    graphics::EnterGraphicsMode(machine);
    // Entries that drawing does not write can then be recognised by comparing them with
    // SlotDescriptor{}.
    BlankSlotTable(table);
    OpenEditorScreen(machine.painter, view, layout, graphics::FunctionColour(document::Function::F),
                     graphics::Clearing::Clear);
  }
  // Forms and slots count from 1 but the function from 0, so Slot(1, 1, 1) is the first slot of
  // G's first form.
  const SlotDescriptor& Slot(int form, int slot, int function = 0) const {
    return table.At({static_cast<document::Function>(function), document::FormNumber(form), slot});
  }
};

TEST(OpenEditorScreen, SetsTheEditorTextStyleAndResetsTheView) {
  EditorRig rig;
  graphics::EnterGraphicsMode(rig.machine);
  graphics::ViewMapping view = rig.view;
  // Both values differ from the expected 1 and 0, so the checks fail if the view is left as it
  // was.
  view.Zoom = 3;
  view.Rotation = 45;
  graphics::ScreenLayout layout{};
  OpenEditorScreen(rig.machine.painter, view, layout, platform::Colour::LightBlue,
                   graphics::Clearing::Clear);
  EXPECT_EQ(layout.HorizontalJustify, platform::HorizontalAlign::Left);
  EXPECT_EQ(layout.VerticalJustify, platform::VerticalAlign::Centre);
  EXPECT_EQ(layout.Font, platform::FontFace::Small);
  EXPECT_EQ(layout.TextScale, 1.5);
  EXPECT_EQ(layout.TextColour, platform::Colour::LightBlue);
  EXPECT_EQ(view.Zoom, 1);
  EXPECT_EQ(view.Rotation, 0);
  EXPECT_EQ(rig.machine.painter.DrawingColour(), platform::Colour::LightBlue);
  EXPECT_EQ(rig.machine.painter.DrawPage(), 1);
}

TEST(DrawAllTemplates, FillsEverySlotOfEveryFormInDrawingOrderAndNoOthers) {
  TemplateRig rig;
  // All five forms are drawn whichever is chosen; a choice of 3 shows that drawing does not leave
  // another form selected.
  rig.set.ChosenForm[0] = document::FormNumber(3);
  DrawAllTemplates(rig.Canvas(), document::Function::F, rig.set, rig.table);
  EXPECT_EQ(rig.set.ChosenForm[0], document::FormNumber(3));
  for (int form = 1; form <= 5; ++form) {
    const auto& labels = FormLabels[static_cast<std::size_t>(form - 1)];
    // This has to stop the test: the loop below indexes labels by slot up to SlotCount, and a
    // larger count would read past the end of the vector.
    ASSERT_EQ(SlotCount(document::FormNumber(form)), static_cast<int>(labels.size()));
    for (int slot = 1; slot <= MaxSlots; ++slot) {
      const SlotDescriptor& d = rig.Slot(form, slot);
      // Form 4, for example, has 8 slots, so its entries from 9 on must still be blank.
      if (slot > SlotCount(document::FormNumber(form))) {
        EXPECT_EQ(d, SlotDescriptor{}) << form << " " << slot;
        continue;
      }
      EXPECT_EQ(d.Label, labels[static_cast<std::size_t>(slot - 1)]) << form << " " << slot;
      EXPECT_EQ(d.Index, d.Digit - '0');
      if (slot > 1) {
        // X grows strictly even from a coefficient to its raised power, so slot order is also
        // reading order from left to right.
        EXPECT_GT(d.X, rig.Slot(form, slot - 1).X) << form << " " << slot;
      }
    }
    EXPECT_EQ(rig.Slot(form, 1).Y, FormRowY(document::FormNumber(form)));
    EXPECT_GT(rig.Slot(form, 1).X, FormRowX);
  }
  // G and X are untouched.
  EXPECT_EQ(rig.Slot(1, 1, 1), SlotDescriptor{});
}

// Screen y grows downwards, so raising subtracts and lowering adds. Each level is 7 pixels: a
// power inside an exponent is 7 + 7 = 14 above the row.
TEST(DrawAllTemplates, RaisesPowersAndLowersTheLogarithmBase) {
  TemplateRig rig;
  DrawAllTemplates(rig.Canvas(), document::Function::F, rig.set, rig.table);
  EXPECT_EQ(rig.Slot(1, 2).Y, FormRowY(document::FormNumber(1)) - 7);   // p5
  EXPECT_EQ(rig.Slot(4, 4).Y, FormRowY(document::FormNumber(4)));       // b0 on the line
  EXPECT_EQ(rig.Slot(4, 5).Y, FormRowY(document::FormNumber(4)) - 7);   // c3 in the exponent
  EXPECT_EQ(rig.Slot(4, 6).Y, FormRowY(document::FormNumber(4)) - 14);  // p1 inside the exponent
  EXPECT_EQ(rig.Slot(4, 8).Y, FormRowY(document::FormNumber(4)) - 7);  // p2 back on the raised line
  EXPECT_EQ(rig.Slot(5, 4).Y, FormRowY(document::FormNumber(5)) + 7);  // base as a subscript
  EXPECT_EQ(rig.Slot(5, 5).Y, FormRowY(document::FormNumber(5)));
}

TEST(FillSlot, ShowsTheValuesOfTheSetAsTheirDisplayTexts) {
  TemplateRig rig;
  document::FormBlock& trig = rig.set.Definitions[0].Form(document::FormNumber(3));
  trig.TrigName1.Assign("tanh");
  trig.TrigName2.Assign("ctn");
  trig.PowerNum[0] = -1;
  trig.PowerDen[0] = 2;
  trig.Coef[1] = -9999.999;
  rig.set.Definitions[0].Form(document::FormNumber(4)).Coef[0] = 2.718;
  rig.set.Definitions[0].Form(document::FormNumber(5)).Coef[0] = 10;
  DrawAllTemplates(rig.Canvas(), document::Function::F, rig.set, rig.table);

  EXPECT_EQ(rig.Slot(3, 4).ValueText, "tanh");
  EXPECT_EQ(rig.Slot(3, 11).ValueText, "ctn");
  // Both trig names carry the label t0, so only the slot number, 4 or 11, tells which of the two
  // is meant.
  EXPECT_EQ(rig.Slot(3, 11).Label, "t0");
  // A power is split into two texts with the sign on the numerator, and its ValueText stays empty.
  EXPECT_EQ(rig.Slot(3, 3).NumeratorText, "-1");
  EXPECT_EQ(rig.Slot(3, 3).DenominatorText, "2");
  EXPECT_EQ(rig.Slot(3, 3).ValueText, "");
  EXPECT_EQ(rig.Slot(3, 1).ValueText, "-9999.999");
  EXPECT_EQ(rig.Slot(1, 12).NumeratorText, "1");  // standard p0 = 1/1
  EXPECT_EQ(rig.Slot(1, 12).DenominatorText, "1");
  EXPECT_EQ(rig.Slot(4, 4).ValueText, "e");  // exactly 2.718 shows as e too
  EXPECT_EQ(rig.Slot(5, 4).ValueText, "10");
}

TEST(DrawSlot, WritesTheBaseEInNormalSizeAndOtherTextsSmall) {
  TemplateRig rig;
  // Width of the pixels one descriptor draws, on a cleared row.
  const auto widthOf = [&](SlotKind letter, const char* text) {
    // Each call draws at the same place, so text from the call before would otherwise widen the
    // measurement.
    graphics::ClearBand(rig.machine.painter, 200);
    // DrawSlot takes what it draws from the table, so filling in one entry is enough and
    // DrawAllTemplates is not needed first.
    SlotDescriptor& d = rig.table.At(SlotOf(4, 4));
    d.Letter = letter;
    d.ValueText = text;
    d.X = 300;
    d.Y = 200;
    DrawSlot(rig.Canvas(), SlotOf(4, 4), rig.table);
    // These start values cross over: if nothing is drawn the result is -1 - 999 + 1 = -999, which
    // the check that smallE is positive catches.
    int left = 999, right = -1;
    for (int x = 280; x < 400; ++x)
      if (rig.Count(platform::Colour::Yellow, 172, 214, x, x) > 0) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    return right - left + 1;
  };
  const int baseE = widthOf(SlotKind::Base, "e");
  const int smallE = widthOf(SlotKind::Constant, "e");
  EXPECT_GT(smallE, 0);
  EXPECT_GT(baseE, smallE);
  // The larger size depends on the text as well as the kind: a base of 10 is as narrow as a
  // constant 10.
  EXPECT_EQ(widthOf(SlotKind::Base, "10"), widthOf(SlotKind::Constant, "10"));
  // A trig name is drawn in the same size as the base e.
  EXPECT_EQ(widthOf(SlotKind::TrigName, "e"), baseE);
}

TEST(DrawSlotWhite, PaintsTheSlotWhiteAndKeepsTheColour) {
  TemplateRig rig;
  DrawAllTemplates(rig.Canvas(), document::Function::F, rig.set, rig.table);
  const SlotDescriptor& c1 = rig.Slot(1, 9);
  // There must be no white here beforehand, or the count after DrawSlotWhite would prove nothing.
  EXPECT_EQ(rig.Count(platform::Colour::White, c1.Y - 10, c1.Y + 10, c1.X, c1.X + 8), 0);
  DrawSlotWhite(rig.Canvas(), SlotOf(1, 9), rig.table);
  EXPECT_GT(rig.Count(platform::Colour::White, c1.Y - 10, c1.Y + 10, c1.X, c1.X + 8), 0);
  EXPECT_EQ(rig.machine.painter.DrawingColour(), platform::Colour::Yellow);
}

TEST(HighlightChosenForm, RedrawsOnlyTheChosenRowInWhite) {
  TemplateRig rig;
  rig.set.ChosenForm[0] = document::FormNumber(2);
  DrawAllTemplates(rig.Canvas(), document::Function::F, rig.set, rig.table);
  HighlightChosenForm(rig.Canvas(), document::Function::F, rig.set, rig.table);
  EXPECT_EQ(rig.machine.painter.DrawingColour(), platform::Colour::Yellow);
  for (int form = 1; form <= 5; ++form) {
    const int y = FormRowY(document::FormNumber(form));
    const int white = rig.Count(platform::Colour::White, y - 14, y + 10);
    const int yellow = rig.Count(platform::Colour::Yellow, y - 14, y + 10);
    if (form == 2) {
      EXPECT_GT(white, 0);
      // White has to cover the very pixels drawn before; a shift by one pixel would leave some
      // yellow showing.
      EXPECT_EQ(yellow, 0);
    } else {
      EXPECT_EQ(white, 0) << form;
      EXPECT_GT(yellow, 0) << form;
    }
  }
}

}  // namespace
}  // namespace editor
