#include "app/program.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "app/main_menu.h"
#include "document/file_list.h"
#include "document/function_set.h"
#include "document/function_set_io.h"
#include "editor/editor.h"
#include "graphics/graphics_mode.h"
#include "graphics/view_mapping.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "plot/calibration.h"
#include "plot/parameter_editor.h"
#include "plot/plot_driver.h"
#include "screens/file_manager.h"
#include "screens/math_patterns.h"
#include "screens/terms_pages.h"
#include "screens/text_pages.h"
#include "screens/title_screen.h"

namespace app {

namespace {

// Everything the main program keeps for the whole run.
struct ProgramState {
  MenuPosition Menu;
  document::FunctionSet Set;
  graphics::ViewMapping View;
  document::FileNameList List;
  int CurrentFileIndex = 0;
};

// Opens the display once to see that it works. The window and headless hosts always offer
// 640 x 350 in 16 colours with two pages, so a display that opens is a suitable one.
void CheckGraphicsHardware(platform::Machine& machine) {
  const platform::Status opened = machine.OpenGraphics();
  if (!opened) platform::EndProgram(machine.console, "Graphics error: " + opened.Error().Reason, 1);
}

// A plot command; ranges the trace's zoom changed are saved to the current file, as the
// plot-parameter editor saves them. A failed save has been reported and leaves the menu next.
void Plot(platform::Machine& machine, ProgramState& s, plot::Curves curves) {
  if (plot::PlotCommand(machine, s.View, curves, s.Set) == plot::PlotOutcome::RangesChanged) {
    document::SaveCurrentSet(machine, s.Set, s.List, s.CurrentFileIndex).IgnoreOutcome();
  }
}

screens::Outcome RunCommand(platform::Machine& machine, ProgramState& s, MenuCommand command) {
  using document::Function;
  switch (command) {
    case MenuCommand::Introduction:
      screens::ShowTextFile(machine, "PW_INTRO.TXT");
      break;
    case MenuCommand::Instructions:
      screens::ShowTextFile(machine, "PW_INSTR.TXT");
      break;
    case MenuCommand::Calibrate:
      plot::CalibrateScreen(machine, s.View);
      break;
    case MenuCommand::UserObligations:
      screens::ShowTermsPages(machine);
      break;
    case MenuCommand::EditX:
      editor::EditFunction(machine, s.View, Function::X, s.Set);
      break;
    case MenuCommand::EditF:
      editor::EditFunction(machine, s.View, Function::F, s.Set);
      break;
    case MenuCommand::EditG:
      editor::EditFunction(machine, s.View, Function::G, s.Set);
      break;
    case MenuCommand::EditH:
      editor::EditFunction(machine, s.View, Function::H, s.Set);
      break;
    case MenuCommand::Files:
      return screens::FileManager(machine, s.Set, s.CurrentFileIndex, s.List);
    case MenuCommand::Save:
      // The menu comes back either way; a failed save has been reported.
      document::SaveCurrentSet(machine, s.Set, s.List, s.CurrentFileIndex).IgnoreOutcome();
      break;
    case MenuCommand::PlotParameters:
      plot::PlotParameterCommand(machine, s.Set, s.List, s.CurrentFileIndex);
      break;
    case MenuCommand::PlotF:
      Plot(machine, s, plot::Curves::F);
      break;
    case MenuCommand::PlotG:
      Plot(machine, s, plot::Curves::G);
      break;
    case MenuCommand::PlotH:
      Plot(machine, s, plot::Curves::FGAndH);
      break;
    case MenuCommand::PlotFAndG:
      Plot(machine, s, plot::Curves::FAndG);
      break;
    case MenuCommand::MathPatterns:
      screens::ShowMathPatterns(machine, s.View);
      break;
    case MenuCommand::Quit:
      return screens::Outcome::Quit;
  }
  return screens::Outcome::GoOn;
}

// The start set replaces DEFAULT as the current set when it is listed; else DEFAULT stays.
void OpenStartSet(platform::Machine& machine, ProgramState& s, std::string_view startSet) {
  const int index = document::FindListEntry(s.List, startSet);
  if (index == 0) return;
  platform::Result<document::FunctionSet> read = document::ReadFunctionSet(
      machine.files, document::MakeFileName(s.List.Entries[static_cast<std::size_t>(index)]));
  if (!read) return;
  s.Set = std::move(read).Value();
  s.CurrentFileIndex = index;
}

// The state the program starts with. A file step that fails here ends the program (the file
// services do so until they are told that start-up is over), so each step that returns has
// succeeded.
void StartUp(platform::Machine& machine, ProgramState& s, std::string_view startSet) {
  CheckGraphicsHardware(machine);
  machine.files.RemoveStaleTemporaryFiles();
  if (!graphics::ReadCalibrationFile(machine.files, s.View)) return;
  platform::Result<document::FileNameList> listed = document::ListFunctionSetFiles(machine);
  if (!listed) return;
  s.List = std::move(listed).Value();
  if (!document::ChooseStartupSet(machine, s.Set, s.List, s.CurrentFileIndex)) return;
  if (!startSet.empty()) OpenStartSet(machine, s, startSet);
}

// Opens graphics mode once more and leaves it, which restores the text mode and the console
// colours of the start.
void EndProgram(platform::Machine& machine) {
  machine.console.Clear();
  graphics::EnterGraphicsMode(machine);
  graphics::LeaveGraphicsMode(machine);
}

}  // namespace

namespace {

enum class CloseAnswer { Save, Discard, Cancel };

// Asks on the console's bottom two lines, in the colours of a file step's report, what to do
// with the changes; the console keeps its window and colours.
CloseAnswer AskBeforeClosing(platform::Machine& machine, const std::string& fileName) {
  platform::Console& console = machine.console;
  const platform::Colour textColour = console.TextColour();
  const platform::Colour background = console.Background();
  const auto padded = [](std::string line, std::size_t width) {
    line.resize(std::max(line.size(), width), ' ');
    return line;
  };
  console.SetWindow(1, platform::ConsoleRows - 1, platform::ConsoleColumns, platform::ConsoleRows);
  console.SetTextColour(platform::Colour::White);
  console.SetBackground(platform::Colour::Blue);
  console.Clear();
  console.Write(padded("  The set differs from " + fileName + ".  Save it before closing?",
                       platform::ConsoleColumns));
  console.Write(padded("  S: save,  D: discard the changes,  C or Esc: go on with the program.",
                       platform::ConsoleColumns - 1));
  CloseAnswer answer = CloseAnswer::Cancel;
  for (bool answered = false; !answered;) {
    const int key = machine.keyboard.ReadKey();
    if (key == platform::KeyExtended) {
      machine.keyboard.ReadKey();  // the second code of an extended key
      continue;
    }
    answered = true;
    switch (platform::UpperCaseLetter(key)) {
      case 'S':
        answer = CloseAnswer::Save;
        break;
      case 'D':
        answer = CloseAnswer::Discard;
        break;
      case 'C':
      case platform::KeyEscape:
        answer = CloseAnswer::Cancel;
        break;
      default:
        answered = false;
    }
  }
  console.SetWindow(1, 1, platform::ConsoleColumns, platform::ConsoleRows);
  console.SetTextColour(textColour);
  console.SetBackground(background);
  return answer;
}

}  // namespace

bool MayClose(platform::Machine& machine, const ProgramWatch& watch) {
  if (watch.List == nullptr) return true;
  const int index = *watch.CurrentFileIndex;
  if (index < 1 || index > document::FileListEntries) return true;
  const std::string& entry = watch.List->Entries[static_cast<std::size_t>(index)];
  if (!document::NamesAFile(entry)) return true;
  const std::string fileName = document::MakeFileName(entry);
  const platform::Result<bool> same =
      machine.files.ContentEquals(fileName, document::EncodeFunctionSet(*watch.Set));
  if (same && same.Value()) return true;
  switch (AskBeforeClosing(machine, fileName)) {
    case CloseAnswer::Save:
      return document::SaveCurrentSet(machine, *watch.Set, *watch.List, index).IsOk();
    case CloseAnswer::Discard:
      return true;
    case CloseAnswer::Cancel:
      return false;
  }
  return false;
}

void RunProgram(platform::Machine& machine, std::string_view startSet, ProgramWatch* watch) {
  ProgramState s;
  if (watch != nullptr) *watch = ProgramWatch{&s.Set, &s.List, &s.CurrentFileIndex};
  StartUp(machine, s, startSet);
  machine.files.EndStartUp();
  screens::ShowTitleScreen(machine, s.View);

  while (RunCommand(machine, s, ChooseCommand(machine, s.List, s.Menu, s.CurrentFileIndex)) ==
         screens::Outcome::GoOn) {
  }
  EndProgram(machine);
}

}  // namespace app
