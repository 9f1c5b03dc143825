// KeyScript: the text form of a headless run's input, parsed into steps. Every byte outside
// braces is the key with that code (0 to 255). Inside braces: a key name ({enter} {esc} {bs}
// {tab} {up} {down} {left} {right} {home} {end} {pgup} {pgdn} {ins} {del} {f1}..{f10}),
// {code N} (one raw code, N decimal 0 to 255), {busy} (the next key counts as pressed while
// the program is busy), {shot FILE} and {text FILE} (a screenshot and a console dump), {svg
// FILE}, {pdf FILE} and {picture FILE} (the screen's picture as SVG, PDF and 1280 x 960 PNG;
// "paper" after the file asks for the style for printing, and "a4" or "letter" after a PDF's
// file for that page: {pdf FILE paper a4}),
// {readout FILE} (the lines of the trace's read-out band, nothing when none is shown); "{{" is
// a literal "{". An extended key is two key steps, 0 and its code. Line ends (CR, LF)
// outside braces are layout and produce nothing; a line end inside braces means the brace was
// never closed. Positions in error messages count bytes from 1.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/picture_writer.h"
#include "platform/result.h"

namespace hosts {

struct ScriptStep {
  enum class Kind { Key, BusyKey, Shot, Text, Svg, Pdf, Picture, Readout };
  using enum Kind;
  Kind kind = Key;
  int code = 0;      // Key, BusyKey
  std::string file;  // Shot, Text, Svg, Pdf, Picture, Readout: the name as written
};

// The steps of the whole text; a failure says what is wrong, and where.
platform::Result<std::vector<ScriptStep>> ParseKeyScript(std::string_view text);

// The same parse, handing each step to `sink` as it is read instead of keeping it, so that a
// long script costs no more than its keys' own storage. After a failure the steps handed over
// so far are to be dropped.
using StepSink = std::function<void(ScriptStep::Kind kind, int code, std::string_view file)>;
platform::Status ParseKeyScript(std::string_view text, const StepSink& sink);

// The file of a picture step (Svg, Pdf, Picture) and the options its last words ask for; words
// that are not options for that kind belong to the file's name.
struct PictureArgument {
  std::string_view file;
  PictureOptions options;
};
PictureArgument SplitPictureArgument(std::string_view argument, ScriptStep::Kind kind);

}  // namespace hosts
