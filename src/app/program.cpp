#include "app/program.h"

#include <iostream>
#include <string>

#include "app/main_menu.h"
#include "document/file_list.h"
#include "document/function_set.h"
#include "document/function_set_io.h"
#include "editor/editor.h"
#include "graphics/graphics_mode.h"
#include "graphics/screen_layout.h"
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
  bool QuitFlag = false;
  MenuPosition Menu;
  document::FunctionSet Set;
  graphics::ViewMapping View;
  graphics::ScreenLayout Layout;  // all zero; commands set up their own copies
  document::FileNameList List;
  int CurrentFileIndex = 0;
};

// Opens the display once to see that it works. The window and headless hosts always offer
// 640 x 350 in 16 colours with two pages, so a display that opens is a suitable one.
void CheckGraphicsHardware(platform::Machine& machine) {
  const std::string error = machine.OpenGraphics();
  if (!error.empty()) platform::EndProgram(machine.console, "Graphics error: " + error, 1);
}

void RunCommand(platform::Machine& machine, ProgramState& s, char letter) {
  switch (letter) {
    case 'A':
      screens::ShowTextFile(machine, "PW_INTRO.TXT");
      break;
    case 'B':
      screens::ShowTextFile(machine, "PW_INSTR.TXT");
      break;
    case 'C':
      plot::CalibrateScreen(machine, s.View, s.Layout);
      break;
    case 'D':
      screens::ShowTermsPages(machine);
      break;
    case 'E':
      editor::EditFunction(machine, s.QuitFlag, s.View, s.Layout, document::FunctionX, s.Set);
      break;
    case 'F':
      editor::EditFunction(machine, s.QuitFlag, s.View, s.Layout, document::FunctionF, s.Set);
      break;
    case 'G':
      editor::EditFunction(machine, s.QuitFlag, s.View, s.Layout, document::FunctionG, s.Set);
      break;
    case 'H':
      editor::EditFunction(machine, s.QuitFlag, s.View, s.Layout, document::FunctionH, s.Set);
      break;
    case 'I':
      screens::FileManager(machine, s.QuitFlag, s.Set, s.CurrentFileIndex, s.List);
      break;
    case 'J':
      document::SaveCurrentSet(machine, s.Set, s.List, s.CurrentFileIndex);
      break;
    case 'K':
      plot::PlotParameterCommand(machine, s.Set, s.List, s.CurrentFileIndex);
      break;
    case 'L':
    case 'M':
    case 'N':
    case 'O':
      plot::PlotCommand(machine, s.View, s.Layout, letter, s.Set);
      break;
    case 'P':
      screens::ShowMathPatterns(machine, s.QuitFlag, s.View);
      break;
    case 'Q':
      s.QuitFlag = true;
      break;
    default:  // commands still to come return to the menu at once
      break;
  }
}

// The start set replaces DEFAULT as the current set when it is listed; else DEFAULT stays.
void OpenStartSet(platform::Machine& machine, ProgramState& s, std::string_view startSet) {
  const int index = document::FindListEntry(s.List, startSet);
  if (index == 0) return;
  document::ReadFunctionSet(
      machine, s.Set, document::MakeFileName(s.List.Entries[static_cast<std::size_t>(index)]));
  s.CurrentFileIndex = index;
}

// Opens graphics mode once more and leaves it, which restores the text mode and the console
// colours of the start.
void EndProgram(platform::Machine& machine) {
  machine.console.Clear();
  graphics::EnterGraphicsMode(machine);
  graphics::LeaveGraphicsMode(machine);
}

}  // namespace

void RunProgram(platform::Machine& machine, std::string_view startSet) {
  ProgramState s;
  CheckGraphicsHardware(machine);
  graphics::ReadCalibrationFile(machine, s.View);
  document::ClearFileNameList(s.List);
  document::ListFunctionSetFiles(machine, s.List);
  document::ChooseStartupSet(machine, s.Set, s.List, s.CurrentFileIndex);
  if (!startSet.empty()) OpenStartSet(machine, s, startSet);
  screens::ShowTitleScreen(machine, s.View);

  while (!s.QuitFlag) {
    const char letter = ChooseCommand(machine, s.List, s.Menu, s.CurrentFileIndex);
    RunCommand(machine, s, letter);
  }
  EndProgram(machine);
}

}  // namespace app
