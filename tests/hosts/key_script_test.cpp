/*
 * Checks how a key script is turned into a list of steps, or into an error that names the problem
 * and its place. Good scripts are compared through Describe, which writes each step as a short
 * string, so a failure prints readable lists. Bad scripts are compared by their full error text,
 * position included.
 */
#include "hosts/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hosts {
namespace {

// Steps written compactly: "k65" a key, "b65" a busy key, "s:FILE" a shot, "t:FILE" a text dump,
// "svg:FILE", "pdf:FILE" and "picture:FILE" the pictures, "readout:FILE" the trace's read-out.
std::vector<std::string> Describe(const std::vector<ScriptStep>& steps) {
  std::vector<std::string> out;
  for (const ScriptStep& step : steps) {
    // The prefix keeps steps apart that carry the same code or file, such as a key and a busy key.
    switch (step.kind) {
      case ScriptStep::Key:
        out.push_back("k" + std::to_string(step.code));
        break;
      case ScriptStep::BusyKey:
        out.push_back("b" + std::to_string(step.code));
        break;
      case ScriptStep::Shot:
        out.push_back("s:" + step.file);
        break;
      case ScriptStep::Text:
        out.push_back("t:" + step.file);
        break;
      case ScriptStep::Svg:
        out.push_back("svg:" + step.file);
        break;
      case ScriptStep::Pdf:
        out.push_back("pdf:" + step.file);
        break;
      case ScriptStep::Picture:
        out.push_back("picture:" + step.file);
        break;
      case ScriptStep::Readout:
        out.push_back("readout:" + step.file);
        break;
    }
  }
  return out;
}

TEST(KeyScript, ParsesKeysNamesAndActionsInOrder) {
  struct Case {
    std::string text;
    std::vector<std::string> steps;
  };
  // Arrow, editing and function keys become two codes, 0 and then the key's own, so {up} gives 0
  // and 72. A doubled opening brace stands for one brace, while a closing brace needs no doubling.
  // Line ends give no step. The byte \xe9 must come out as 233, not as the negative number a
  // signed char would give. {busy} marks all codes of the next key, both 0 and 80 for {down}, and
  // skips a line end before it.
  const std::vector<Case> cases = {
      {"", {}},
      {"aZ9 }", {"k97", "k90", "k57", "k32", "k125"}},
      {"{enter}{esc}{bs}{tab}", {"k13", "k27", "k8", "k9"}},
      {"{up}{down}{left}{right}", {"k0", "k72", "k0", "k80", "k0", "k75", "k0", "k77"}},
      {"{home}{end}{pgup}{pgdn}{ins}{del}",
       {"k0", "k71", "k0", "k79", "k0", "k73", "k0", "k81", "k0", "k82", "k0", "k83"}},
      {"{f1}{f10}", {"k0", "k59", "k0", "k68"}},
      {"{code 0}{code 255}{code  7}", {"k0", "k255", "k7"}},
      {"{{x{{", {"k123", "k120", "k123"}},
      {"\xe9", {"k233"}},
      {"a\r\nb\n", {"k97", "k98"}},
      {"{shot out/menu.png}L{text a b.txt}", {"s:out/menu.png", "k76", "t:a b.txt"}},
      {"{svg p.svg}{pdf  p.pdf}{picture p.png}", {"svg:p.svg", "pdf:p.pdf", "picture:p.png"}},
      {"{right}{readout r.txt}", {"k0", "k77", "readout:r.txt"}},
      {"{busy}x{busy}{down}y", {"b120", "b0", "b80", "k121"}},
      {"{busy}\n{esc}", {"b27"}},
  };
  for (const Case& c : cases) {
    const platform::Result<std::vector<ScriptStep>> script = ParseKeyScript(c.text);
    // Stops before Value() is asked of a failed result, and prints the script with the reason.
    ASSERT_TRUE(script) << c.text << ": " << script.Error().Reason;
    EXPECT_EQ(Describe(script.Value()), c.steps) << c.text;
  }
}

TEST(KeyScript, ReportsWhatIsWrongAndWhereWhenTheScriptIsBad) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Positions count from 1 and point at the opening brace, so ab{enterx} reports 3. Names are
  // case-sensitive. A line end inside braces leaves them unclosed. A command without its argument
  // is unknown, while {code} with a bad argument gets its own message. In the last case the
  // position is 7, that of the second {busy}, as the first takes up six characters.
  const std::vector<Case> cases = {
      {"ab{enterx}", "unknown {enterx} at position 3"},
      {"{Enter}", "unknown {Enter} at position 1"},
      {"{}", "unknown {} at position 1"},
      {"abc{shot x.png", "unclosed brace at position 4"},
      {"{esc\n}", "unclosed brace at position 1"},
      {"x{", "unclosed brace at position 2"},
      {"{code 256}", "{code N} needs a number from 0 to 255 at position 1"},
      {"{code -1}", "{code N} needs a number from 0 to 255 at position 1"},
      {"{code 1x}", "{code N} needs a number from 0 to 255 at position 1"},
      {"{code}", "unknown {code} at position 1"},
      {"{shot }", "unknown {shot } at position 1"},
      {"{shotx.png}", "unknown {shotx.png} at position 1"},
      {"{readout}", "unknown {readout} at position 1"},
      {"a{busy}", "{busy} is not followed by a key at position 2"},
      {"{busy}{shot a.png}x", "{busy} is not followed by a key at position 1"},
      {"{busy}{busy}x", "{busy} is not followed by a key at position 7"},
  };
  for (const Case& c : cases) {
    const platform::Result<std::vector<ScriptStep>> script = ParseKeyScript(c.text);
    ASSERT_FALSE(script) << c.text;
    EXPECT_EQ(script.Error().Reason, c.error) << c.text;
  }
}

}  // namespace
}  // namespace hosts
