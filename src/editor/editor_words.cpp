/*
 * Turns the state of the two editors into lines of plain text. In the constants editor's text the
 * formula line comes from the set, while the selected slot's label and value come from the slot
 * table, so the table must already be filled for that slot. The combination editor's text needs
 * the set alone.
 */
#include "editor/editor_words.h"

#include <array>

#include "editor/constant_entry.h"
#include "graphics/formula_text.h"
#include "graphics/formula_words.h"
#include "platform/screen_words.h"

namespace editor {

namespace {

std::string SlotValue(const SlotDescriptor& slot) {
  // A power keeps its texts in two fields and leaves ValueText empty, so 3 over 2 reads "3/2".
  if (slot.Letter == SlotKind::Power) return slot.NumeratorText + "/" + slot.DenominatorText;
  return slot.ValueText;
}

}  // namespace

std::string_view FormName(document::FormKind form) {
  constexpr std::array<std::string_view, document::FormCount> names{
      "Polynomial", "Binomial product", "Trigonometric", "Exponential", "Logarithmic"};
  // The check must come before the lookup, as a number that names no form has no entry here.
  if (!document::IsFormKind(form)) return {};
  return names[document::Index(form)];
}

std::string DescribeConstantsEditor(const document::FunctionSet& set, const SlotTable& table,
                                    SlotRef slot, PromptNote note) {
  const SlotDescriptor& selected = table.At(slot);
  std::string text = graphics::FormulaWords(slot.Function, set) + "\n";
  text += std::string(ConstantsInstruction) + "\n";
  text += "form " + std::to_string(document::Number(slot.Form)) + " of " +
          std::to_string(document::FormCount) + ": " + std::string(FormName(slot.Form)) + "\n";
  text += "selected: " + selected.Label + " = " + SlotValue(selected) + "\n";
  std::string prompt(PromptText(selected.Letter));
  // Added before the leader dots are taken out, so the call below gets prompt and note together.
  if (note == PromptNote::TryAgain) prompt += TryAgainText;
  text += platform::WithoutLeaderDots(prompt) + "\n";
  return text;
}

std::string DescribeCombinationEditor(const document::FunctionSet& set) {
  std::string text = graphics::FormulaWords(document::Function::F, set) + "\n" +
                     graphics::FormulaWords(document::Function::G, set) + "\n" +
                     std::string(CombinationInstruction) + "\n";
  text += "selected: " + std::string(graphics::CombinationLabel(set.Combination)) + "\n";
  for (int c = 1; c <= document::CombinationCount; ++c)
    text += std::string(graphics::CombinationLabel(document::CombinationNumber(c))) + "\n";
  return text;
}

}  // namespace editor
