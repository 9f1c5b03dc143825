#include "app/program.h"

#include <iostream>
#include <string>

#include "app/main_menu.h"
#include "document/file_list.h"
#include "document/function_set.h"
#include "eval/numeric.h"
#include "graphics/screen_layout.h"
#include "graphics/view_mapping.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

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
  if (!error.empty()) {
    machine.console.WriteLine("Graphics error: " + error);
    std::cerr << "Graphics error: " << error << '\n';
    throw platform::ProgramExit{1};
  }
}

// The numeric routines report an argument they cannot take on the console and wait for Enter.
void InstallNumericErrorHandler(platform::Machine& machine) {
  eval::SetNumericErrorHandler([&machine](std::string_view line) {
    machine.console.WriteLine(line);
    platform::ReadLine(machine.console, machine.keyboard);
  });
}

void RunCommand(platform::Machine& machine, ProgramState& s, char letter) {
  switch (letter) {
    case 'J':
      document::SaveCurrentSet(machine, s.Set, s.List, s.CurrentFileIndex);
      break;
    case 'Q':
      s.QuitFlag = true;
      break;
    default:  // commands still to come return to the menu at once
      break;
  }
}

void EndProgram(platform::Machine& machine) {
  machine.console.Clear();
  machine.OpenGraphics();
  machine.LeaveGraphics();
  machine.console.Reset();
}

}  // namespace

void RunProgram(platform::Machine& machine) {
  struct HandlerReset {
    ~HandlerReset() { eval::SetNumericErrorHandler(nullptr); }
  } handlerReset;
  InstallNumericErrorHandler(machine);

  ProgramState s;
  CheckGraphicsHardware(machine);
  graphics::ReadCalibrationFile(machine, s.View);
  document::ClearFileNameList(s.List);
  document::ListFunctionSetFiles(machine, s.List);
  document::ChooseStartupSet(machine, s.Set, s.List, s.CurrentFileIndex);

  while (!s.QuitFlag) {
    const char letter = ChooseCommand(machine, s.List, s.Menu, s.CurrentFileIndex);
    RunCommand(machine, s, letter);
  }
  EndProgram(machine);
}

}  // namespace app
