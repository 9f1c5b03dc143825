#include "graphics/formula_words.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "graphics/formula_text.h"

namespace graphics {

namespace {

// True when the text is one parenthesised group: its first "(" closes at its end.
bool WhollyParenthesised(const std::string& text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
    if (depth == 0) return i + 1 == text.size();
  }
  return false;
}

// Collects the texts; a move off the line opens a raised or lowered group, the move back
// closes it, so a power inside an exponent nests.
class FormulaReader final : public FormulaWriter {
 public:
  FormulaReader() : groups_(1) {}
  void Normal(std::string_view text) override { groups_.back().text += text; }
  void Small(std::string_view text) override { groups_.back().text += text; }
  void MoveUp(int pixels) override {
    const bool closes = groups_.size() > 1 && (pixels > 0) != groups_.back().raised;
    if (closes) {
      const Group group = groups_.back();
      groups_.pop_back();
      if (!group.text.empty())
        groups_.back().text += (group.raised ? "^" : "_") + Wrapped(group.text);
    } else if (pixels != 0) {
      groups_.push_back({pixels > 0, {}});
    }
  }
  std::string Words() {
    while (groups_.size() > 1) MoveUp(groups_.back().raised ? -1 : 1);
    return groups_.front().text;
  }

 private:
  struct Group {
    bool raised = false;
    std::string text;
  };
  static std::string Wrapped(const std::string& text) {
    const bool plainNumber = text.find_first_not_of("0123456789.-") == std::string::npos;
    if (plainNumber || text.size() == 1 || WhollyParenthesised(text)) return text;
    return "(" + text + ")";
  }
  std::vector<Group> groups_;
};

}  // namespace

std::string FormulaWords(document::Function function, const document::FunctionSet& set) {
  if (function == document::Function::H) return std::string(CombinationLabel(set.Combination));
  FormulaReader reader;
  WriteFormula(reader, function, set);
  // The blanks that space the drawn texts apart are read as one, and none after an opening brace.
  std::string words;
  for (const char c : reader.Words()) {
    if (c == ' ' && (words.empty() || words.back() == ' ' || words.back() == '{')) continue;
    words.push_back(c);
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

}  // namespace graphics
