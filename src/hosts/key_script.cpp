/*
 * Turns the text of a key script into steps, handed to a sink one at a time as they are
 * recognised. Plain characters become keys, and words in braces become named keys, raw codes, a
 * busy mark or actions that carry a file name. The first error stops the parse, but the sink has
 * by then received the steps before it; the overload that returns a vector drops them and gives
 * the error only. SplitPictureArgument later separates a picture's file name from the options
 * written after it.
 */
#include "hosts/key_script.h"

#include <array>
#include <charconv>

#include "platform/keyboard.h"

namespace hosts {

namespace {

using enum platform::KeyCode;

// Whether a key reaches the keyboard's buffer as its code alone or as 0 followed by its code.
enum class KeyForm { Plain, Extended };
using enum KeyForm;

struct NamedKey {
  std::string_view name;
  KeyForm form;
  int code;
};

// Names match whole and in lower case only. The size must equal the number of entries: a spare one
// would have an empty name, which {} would match. The function keys have consecutive codes, so f10
// is 59 + 9 = 68.
constexpr std::array<NamedKey, 24> NamedKeys{{
    {"enter", Plain, KeyEnter},  {"esc", Plain, KeyEscape},     {"bs", Plain, KeyBackspace},
    {"tab", Plain, KeyTab},      {"up", Extended, KeyUp},       {"down", Extended, KeyDown},
    {"left", Extended, KeyLeft}, {"right", Extended, KeyRight}, {"home", Extended, KeyHome},
    {"end", Extended, KeyEnd},   {"pgup", Extended, KeyPgUp},   {"pgdn", Extended, KeyPgDn},
    {"ins", Extended, KeyIns},   {"del", Extended, KeyDel},     {"f1", Extended, KeyF1},
    {"f2", Extended, KeyF1 + 1}, {"f3", Extended, KeyF1 + 2},   {"f4", Extended, KeyF1 + 3},
    {"f5", Extended, KeyF1 + 4}, {"f6", Extended, KeyF1 + 5},   {"f7", Extended, KeyF1 + 6},
    {"f8", Extended, KeyF1 + 7}, {"f9", Extended, KeyF1 + 8},   {"f10", Extended, KeyF1 + 9},
}};

// The words followed by the name of the file they write.
struct FileWord {
  std::string_view name;
  ScriptStep::Kind kind;
};

constexpr std::array<FileWord, 6> FileWords{{
    {"shot", ScriptStep::Shot},
    {"text", ScriptStep::Text},
    {"svg", ScriptStep::Svg},
    {"pdf", ScriptStep::Pdf},
    {"picture", ScriptStep::Picture},
    {"readout", ScriptStep::Readout},
}};

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// The text after a word and its separating blanks: "shot  a.png" -> "a.png". Empty when the
// word is not followed by at least one blank.
std::string_view Argument(std::string_view body, std::string_view word) {
  if (body.size() <= word.size() || body.substr(0, word.size()) != word) return {};
  std::string_view rest = body.substr(word.size());
  std::size_t start = rest.find_first_not_of(' ');
  // A start of 0 means that no blank follows the word: "shots.png" is not "shot" with a file.
  // Blanks at the end of the argument are kept.
  if (start == 0 || start == std::string_view::npos) return {};
  return rest.substr(start);
}

// Serves for one run, as Run moves the error text out. It holds a view of the text and a reference
// to the sink, so both must outlive it.
class Parser {
 public:
  Parser(std::string_view text, const StepSink& sink) : text_(text), sink_(sink) {}

  std::string Run() {
    while (pos_ < text_.size() && error_.empty()) Item();
    // Catches a {busy} at the very end of the script, where no later key or action could reveal
    // it.
    if (error_.empty() && busyPending_) Fail(busyPosition_, "{busy} is not followed by a key");
    return std::move(error_);
  }

 private:
  // Every branch must move pos_ on or set error_, or Run would loop for ever.
  void Item() {
    char c = text_[pos_];
    if (IsLineEnd(c)) {
      // Line ends only lay out the script and press nothing; the Enter key is written {enter}. A
      // pending {busy} carries over to the next line.
      ++pos_;
    } else if (c != '{') {
      // The cast keeps characters above 127 at 128 to 255 where char is signed. A blank or a lone
      // } is a key like any other.
      AddKeys(Plain, static_cast<unsigned char>(c));
      ++pos_;
    } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '{') {
      // A doubled brace stands for one { key: "{{a}" gives the keys {, a and }.
      AddKeys(Plain, '{');
      pos_ += 2;
    } else {
      Braces();
    }
  }

  void Braces() {
    std::size_t open = pos_;
    // The search also stops at a line end, so a forgotten } is reported at its own brace instead
    // of swallowing the next line.
    std::size_t close = text_.find_first_of("}\r\n", open + 1);
    if (close == std::string_view::npos || text_[close] != '}') {
      Fail(open, "unclosed brace");
      return;
    }
    pos_ = close + 1;
    Word(open, text_.substr(open + 1, close - open - 1));
  }

  void Word(std::size_t open, std::string_view body) {
    for (const NamedKey& key : NamedKeys) {
      if (body == key.name) {
        AddKeys(key.form, key.code);
        return;
      }
    }
    if (body == "busy") {
      if (busyPending_) {
        Fail(open, "{busy} is not followed by a key");
        return;
      }
      busyPending_ = true;
      busyPosition_ = open;
    } else if (std::string_view digits = Argument(body, "code"); !digits.empty()) {
      int code = -1;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
      // The whole argument must be the number: "12x", "+5", "65 " and "300" are all refused, as is
      // a number too large for an int.
      if (ec != std::errc{} || end != digits.data() + digits.size() || code < 0 || code > 255)
        Fail(open, "{code N} needs a number from 0 to 255");
      else
        AddKeys(Plain, code);
    } else {
      for (const FileWord& word : FileWords) {
        // A word without a file, such as {shot}, yields an empty argument and falls through to the
        // unknown-word error.
        if (std::string_view file = Argument(body, word.name); !file.empty()) {
          AddAction(word.kind, file);
          return;
        }
      }
      Fail(open, "unknown {" + std::string(body) + "}");
    }
  }

  // One key: a plain code, or 0 and the code of an extended key. A pending {busy} covers
  // both codes of an extended key, as both are in the keyboard's buffer at once.
  void AddKeys(KeyForm form, int code) {
    ScriptStep::Kind kind = busyPending_ ? ScriptStep::BusyKey : ScriptStep::Key;
    // Cleared with the first key, so one {busy} marks one key only.
    busyPending_ = false;
    if (form == Extended) sink_(kind, KeyExtended, {});
    sink_(kind, code, {});
  }

  void AddAction(ScriptStep::Kind kind, std::string_view file) {
    // An action cannot be busy; the error points at the {busy}, not at the action.
    if (busyPending_) {
      Fail(busyPosition_, "{busy} is not followed by a key");
      return;
    }
    sink_(kind, 0, file);
  }

  void Fail(std::size_t position, const std::string& what) {
    // Positions count bytes from 1, line ends included.
    error_ = what + " at position " + std::to_string(position + 1);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool busyPending_ = false;
  // Meaningful only while busyPending_ is true.
  std::size_t busyPosition_ = 0;
  const StepSink& sink_;
  std::string error_;
};

}  // namespace

platform::Status ParseKeyScript(std::string_view text, const StepSink& sink) {
  const std::string error = Parser(text, sink).Run();
  return error.empty() ? platform::Status::Ok() : platform::Status::Fail(error);
}

// Takes option words off the end, so a file name may itself hold blanks: "my plot.svg paper" gives
// "my plot.svg" in the paper style. The file returned is a view into the argument.
PictureArgument SplitPictureArgument(std::string_view argument, ScriptStep::Kind kind) {
  PictureArgument split{argument, {}};
  bool sized = false;
  for (;;) {
    const std::size_t space = split.file.find_last_of(' ');
    // The first word is never taken as an option: "paper" alone is a file name.
    if (space == std::string_view::npos) break;
    const std::string_view word = split.file.substr(space + 1);
    if (word == "paper" && split.options.style == PictureStyle::Screen) {
      split.options.style = PictureStyle::Paper;
    } else if (kind == ScriptStep::Pdf && !sized && (word == "a4" || word == "letter")) {
      split.options.paper = word == "a4" ? PaperSize::A4 : PaperSize::Letter;
      sized = true;
    } else {
      break;
    }
    split.file = split.file.substr(0, space);
  }
  return split;
}

platform::Result<std::vector<ScriptStep>> ParseKeyScript(std::string_view text) {
  std::vector<ScriptStep> steps;
  const platform::Status parsed =
      ParseKeyScript(text, [&steps](ScriptStep::Kind kind, int code, std::string_view file) {
        // The file name is a view into the script text, so it is copied for steps that may outlive
        // that text.
        steps.push_back({kind, code, std::string(file)});
      });
  if (!parsed) return parsed.Error();
  return steps;
}

}  // namespace hosts
