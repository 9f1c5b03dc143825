// The file manager: one text-console screen that lists the function-set files in a grid of six
// names a line, moves a highlight over them with the arrow keys, and acts on the highlighted
// file by option number (create a copy, delete, rename, load, back to the menu, quit).
// Screen positions are console cells, columns and rows from 1. Every file step goes through
// machine.files, which reports a failed step; the option then stops where it failed and the
// screen comes back with the set in memory and the files as they were before that step.
#pragma once

#include <string>
#include <string_view>

#include "document/file_list.h"
#include "document/function_set.h"

namespace platform {
class Machine;
}

namespace screens {

// The options of the screen, as the key that chooses them.
enum class FileOption : char {
  Create = '1',
  Delete = '2',
  Rename = '3',
  Load = '4',
  MainMenu = '5',
  Quit = '6',
  Enter = 13,  // acts like Load
};

// How a command leaves: back to the main menu, or the program ends.
enum class Outcome { GoOn, Quit };

// Runs the screen until the user loads a file (4, 5, Enter: GoOn) or quits (6, which loads
// nothing). The set, the index and the list are changed in place; on return the console is
// cleared.
Outcome FileManager(platform::Machine& machine, document::FunctionSet& set, int& currentIndex,
                    document::FileNameList& list);

// Draws the screen with the highlight on currentIndex and reads keys until an option; the
// arrow keys move currentIndex, never past the grid (no wrapping, and never onto an empty place
// of the last line). An index outside the shown names is first moved to the nearest one.
FileOption SelectFileAndOption(platform::Machine& machine, const document::FileNameList& list,
                               int& currentIndex);

// Copies the file under a new name, makes the copy current and the set its content.
void CreateFile(platform::Machine& machine, document::FunctionSet& set, const std::string& fileName,
                document::FileNameList& list, int& currentIndex);
// Deletes the file (never DEFAULT.TPW) and applies the start-up rule: DEFAULT becomes current.
void DeleteFile(platform::Machine& machine, const std::string& fileName, document::FunctionSet& set,
                document::FileNameList& list, int& currentIndex);
// Copies the file under a new name and deletes the old one (DEFAULT.TPW is kept); the new
// name becomes current.
void RenameFile(platform::Machine& machine, const std::string& fileName, document::FunctionSet& set,
                document::FileNameList& list, int& currentIndex);

// Asks on a cleared screen for a new base name until a valid one other than STANDARD is typed;
// returns it in capitals.
std::string AskNewName(platform::Machine& machine);
// Whether a set may be written to the file: yes when no file has its name, else the user is
// asked on the name screen and only Y replaces it. False too when the directory search failed.
bool MayWriteNewFile(platform::Machine& machine, const std::string& fileName);
// One to eight characters, a letter first, then letters, digits or underscores.
bool IsValidNewName(std::string_view name);

}  // namespace screens
