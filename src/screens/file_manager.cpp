#include "screens/file_manager.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/function_set_io.h"
#include "platform/colour.h"
#include "platform/machine.h"
#include "platform/screen_words.h"
#include "screens/file_manager_internal.h"

namespace screens {
namespace {

constexpr int GridColumns = 6;
constexpr int FirstGridLine = 3;
constexpr int ShownEntryWidth = 10;
constexpr int HighlightWidth = 11;
constexpr platform::Colour ScreenText = platform::Colour::White;
constexpr platform::Colour ScreenBackground = platform::Colour::Blue;
constexpr platform::Colour HighlightText = platform::Colour::Blue;
constexpr platform::Colour HighlightBackground = platform::Colour::LightGrey;
constexpr std::string_view DefaultFileName = "DEFAULT.TPW";
constexpr std::string_view StandardBaseName = "STANDARD";

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A directory entry with a base name longer than eight characters would push the grid out of
// line, so the screen shows every entry in exactly ten columns; the file operations still use
// the whole entry.
std::string ShownEntry(std::string_view entry) {
  std::string shown(entry.substr(0, ShownEntryWidth));
  shown.resize(ShownEntryWidth, ' ');
  return shown;
}

struct GridPlace {
  int row = 0;
  int col = 0;
};

GridPlace PlaceOf(int index) {
  return {(index - 1) / GridColumns, (index - 1) % GridColumns};
}
int IndexOf(GridPlace place) {
  return place.row * GridColumns + place.col + 1;
}
int LastRow(int count) {
  return (count - 1) / GridColumns;
}

// The files that found no room in the list are counted on the second line under the grid,
// which is otherwise blank; it exists only when the grid is full.
std::string LeftOutLine(int leftOut) {
  if (leftOut == 0) return {};
  return "  " + std::to_string(leftOut) + (leftOut == 1 ? " more .TPW file" : " more .TPW files") +
         " in this folder " + (leftOut == 1 ? "is" : "are") + " not listed; the list holds " +
         std::to_string(document::FileListEntries) + " names.";
}

void DrawFileScreen(platform::Console& console, const document::FileNameList& list, int count) {
  console.SetWindow(1, 1, platform::ConsoleColumns, platform::ConsoleRows);
  console.SetTextColour(ScreenText);
  console.SetBackground(ScreenBackground);
  console.Clear();
  console.WriteLine("  First, select a file by using the arrow keys:");
  console.WriteLine();
  for (int row = 0; row <= LastRow(count); ++row) {
    std::string line = "      ";
    for (int i = row * GridColumns + 1; i <= std::min(count, (row + 1) * GridColumns); ++i) {
      line += ShownEntry(list.Entries[static_cast<std::size_t>(i)]) + "  ";
    }
    console.WriteLine(line);
  }
  console.WriteLine();
  console.WriteLine(LeftOutLine(list.LeftOut));
  console.WriteLine("  Next, select an option by entering its number:");
  console.WriteLine();
  console.WriteLine("     Create ..... 1     Delete ..... 2     Rename ..... 3     Load ....... 4");
  console.WriteLine("     Main menu .. 5     Quit ....... 6");
  console.Write(std::string(60, ' '));
}

// Writes the entry's 11-column bar, highlighted or in the screen's colours, and parks the
// cursor at column 76 of the second option line.
enum class Highlight : std::uint8_t { Off, On };

void DrawEntry(platform::Console& console, const document::FileNameList& list, int count, int index,
               Highlight highlight) {
  const GridPlace place = PlaceOf(index);
  console.GoTo(place.col * 12 + 7, place.row + FirstGridLine);
  console.SetTextColour(highlight == Highlight::On ? HighlightText : ScreenText);
  console.SetBackground(highlight == Highlight::On ? HighlightBackground : ScreenBackground);
  console.Write(ShownEntry(list.Entries[static_cast<std::size_t>(index)]) +
                std::string(HighlightWidth - ShownEntryWidth, ' '));
  console.SetTextColour(ScreenText);
  console.SetBackground(ScreenBackground);
  console.GoTo(76, LastRow(count) + 9);
}

GridPlace Move(GridPlace place, int code, int lastRow) {
  switch (code) {
    case platform::KeyUp:
      if (place.row > 0) --place.row;
      break;
    case platform::KeyDown:
      if (place.row < lastRow) ++place.row;
      break;
    case platform::KeyLeft:
      if (place.col > 0) --place.col;
      break;
    case platform::KeyRight:
      if (place.col < GridColumns - 1) ++place.col;
      break;
    default:
      break;
  }
  return place;
}

// The highlight never rests on an empty place of the last line.
GridPlace ClampToLastLine(GridPlace place, int count) {
  const int lastCol = (count - 1) % GridColumns;
  if (place.row == LastRow(count) && place.col > lastCol) place.col = lastCol;
  return place;
}

void WriteNamePrompt(platform::Console& console) {
  console.Clear();
  for (int line = 1; line <= 10; ++line) console.WriteLine();
  console.WriteLine("     Enter new file name:  ");
  console.WriteLine();
}

constexpr std::size_t MaxTypedName = 20;

constexpr std::string_view FileScreenKeys =
    "Arrow keys: move the highlight\n"
    "1: copy the highlighted file to a new name\n"
    "2: delete the highlighted file\n"
    "3: rename the highlighted file\n"
    "4, 5 or Enter: load the highlighted file and return to the menu\n"
    "6: quit the program\n";
constexpr std::string_view NameKeys =
    "Letters, digits, _: type the name\n"
    "Backspace: erase the last character\n"
    "Escape: erase the name typed\n"
    "Enter: take the name\n";
constexpr std::string_view ReplaceKeys = "Y: replace it\nOther keys: keep it\n";

void SayFileScreen(platform::Machine& machine, const document::FileNameList& list, int index) {
  const std::string shown =
      platform::WithoutLeaderDots(ShownEntry(list.Entries[static_cast<std::size_t>(index)]));
  platform::SayConsole(machine.said, machine.console, FileScreenKeys, shown);
}

// STANDARD.TPW is written anew at every start, so no set may be given its name.
bool IsStandardName(std::string_view name) {
  return platform::SameFileName(name, StandardBaseName);
}

}  // namespace

bool IsValidNewName(std::string_view name) {
  if (name.empty() || name.size() > 8 || !IsLetter(name.front())) return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; });
}

std::string AskNewName(platform::Machine& machine) {
  platform::Console& console = machine.console;
  WriteNamePrompt(console);
  console.Write(std::string(15, ' '));
  platform::SayConsole(machine.said, console, NameKeys);
  std::string name = platform::ReadLine(console, machine.keyboard, MaxTypedName);
  while (!IsValidNewName(name) || IsStandardName(name)) {
    WriteNamePrompt(console);
    if (!IsValidNewName(name)) {
      console.WriteLine("     The name must be eight characters or less.");
      console.WriteLine("     The first character must be a letter.");
      console.WriteLine("     The remaining characters must be letters or numbers.");
    } else {
      console.WriteLine("     STANDARD cannot be chosen: STANDARD.TPW holds the standard set,");
      console.WriteLine("     which the program writes anew every time it starts, so a set");
      console.WriteLine("     saved under that name would be lost.");
    }
    console.WriteLine("     Try again.  ");
    console.WriteLine();
    console.Write(std::string(20, ' '));
    platform::SayConsole(machine.said, console, NameKeys);
    name = platform::ReadLine(console, machine.keyboard, MaxTypedName);
  }
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return static_cast<char>(platform::UpperCaseLetter(c)); });
  return name;
}

FileOption SelectFileAndOption(platform::Machine& machine, const document::FileNameList& list,
                               int& currentIndex) {
  platform::Console& console = machine.console;
  const int count = std::max(1, document::ListedNameCount(list));
  DrawFileScreen(console, list, count);
  // An index that names no shown entry (0 after a refresh that could not find the name) is
  // taken to the nearest shown one, so the highlight always stands on a file.
  currentIndex = std::clamp(currentIndex, 1, count);
  GridPlace place = PlaceOf(currentIndex);
  DrawEntry(console, list, count, currentIndex, Highlight::On);
  SayFileScreen(machine, list, currentIndex);
  for (;;) {
    const int key = machine.keyboard.ReadKey();
    std::optional<FileOption> option;
    if (key == platform::KeyExtended) {
      place = Move(place, machine.keyboard.ReadKey(), LastRow(count));
    } else if ((key >= static_cast<int>(FileOption::Create) &&
                key <= static_cast<int>(FileOption::Quit)) ||
               key == static_cast<int>(FileOption::Enter)) {
      option = static_cast<FileOption>(key);
    } else {
      continue;
    }
    place = ClampToLastLine(place, count);
    const int previous = currentIndex;
    currentIndex = IndexOf(place);
    DrawEntry(console, list, count, previous, Highlight::Off);
    DrawEntry(console, list, count, currentIndex, Highlight::On);
    SayFileScreen(machine, list, currentIndex);
    if (option) return *option;
  }
}

namespace {

// Whether a set may be written to the file: yes when no file has its name, else the user is
// asked on the name screen and only Y replaces it. False too when the directory search failed.
bool MayWriteNewFile(platform::Machine& machine, const std::string& fileName) {
  const platform::Result<std::vector<std::string>> names = machine.files.List("TPW");
  if (!names) return false;
  const std::vector<std::string>& listedNames = names.Value();
  const bool exists = std::any_of(
      listedNames.begin(), listedNames.end(),
      [&](const std::string& listed) { return platform::SameFileName(listed, fileName); });
  if (!exists) return true;
  platform::Console& console = machine.console;
  console.WriteLine();
  console.Write("     " + fileName + " exists already.  Replace it (Y/N)? ");
  platform::SayConsole(machine.said, console, ReplaceKeys);
  const int key = machine.keyboard.ReadKey();
  if (key == platform::KeyExtended) machine.keyboard.ReadKey();  // its second code
  return platform::UpperCaseLetter(key) == 'Y';
}

// Copies the file under a new name, makes the copy current and the set its content.
void CreateFile(platform::Machine& machine, document::FunctionSet& set, const std::string& fileName,
                document::FileNameList& list, int& currentIndex) {
  const platform::Result<document::FunctionSet> copy =
      document::ReadFunctionSet(machine.files, fileName);
  if (!copy) return;
  const std::string name = AskNewName(machine);
  const std::string newFileName = name + ".TPW";
  if (!MayWriteNewFile(machine, newFileName)) return;
  if (!document::WriteFunctionSet(machine.files, copy.Value(), newFileName)) return;
  set = copy.Value();
  // The file manager shows the list again either way; a failed listing has been reported.
  document::RefreshFileNameList(machine, list, currentIndex, name).IgnoreOutcome();
}

// Deletes the file (never DEFAULT.TPW) and applies the start-up rule: DEFAULT becomes current.
void DeleteFile(platform::Machine& machine, const std::string& fileName, document::FunctionSet& set,
                document::FileNameList& list, int& currentIndex) {
  if (platform::SameFileName(fileName, DefaultFileName)) return;
  if (!machine.files.Delete(fileName)) return;
  // The file manager shows the list again either way; a failed step has been reported.
  document::ChooseStartupSet(machine, set, list, currentIndex).IgnoreOutcome();
}

// Copies the file under a new name and deletes the old one (DEFAULT.TPW is kept); the new
// name becomes current.
void RenameFile(platform::Machine& machine, const std::string& fileName, document::FunctionSet& set,
                document::FileNameList& list, int& currentIndex) {
  const platform::Result<document::FunctionSet> copy =
      document::ReadFunctionSet(machine.files, fileName);
  if (!copy) return;
  const std::string name = AskNewName(machine);
  const std::string newFileName = name + ".TPW";
  // Renaming a file to its own name in other letter case must not write it and then delete it.
  if (platform::SameFileName(newFileName, fileName)) {
    set = copy.Value();
    return;
  }
  if (!MayWriteNewFile(machine, newFileName)) return;
  if (!document::WriteFunctionSet(machine.files, copy.Value(), newFileName)) return;
  set = copy.Value();
  if (!document::RefreshFileNameList(machine, list, currentIndex, name)) return;
  DeleteFile(machine, fileName, set, list, currentIndex);
  // The file manager shows the list again either way; a failed listing has been reported.
  document::RefreshFileNameList(machine, list, currentIndex, name).IgnoreOutcome();
}

}  // namespace

Outcome FileManager(platform::Machine& machine, document::FunctionSet& set, int& currentIndex,
                    document::FileNameList& list) {
  for (;;) {
    const FileOption option = SelectFileAndOption(machine, list, currentIndex);
    const std::string fileName =
        document::MakeFileName(list.Entries[static_cast<std::size_t>(currentIndex)]);
    switch (option) {
      case FileOption::Create:
        CreateFile(machine, set, fileName, list, currentIndex);
        break;
      case FileOption::Delete:
        DeleteFile(machine, fileName, set, list, currentIndex);
        break;
      case FileOption::Rename:
        RenameFile(machine, fileName, set, list, currentIndex);
        break;
      case FileOption::Load:
      case FileOption::MainMenu:
      case FileOption::Enter: {
        // A file that cannot be read keeps the user on this screen, with the set unchanged.
        platform::Result<document::FunctionSet> read =
            document::ReadFunctionSet(machine.files, fileName);
        if (!read) break;
        set = std::move(read).Value();
        machine.console.Clear();
        return Outcome::GoOn;
      }
      case FileOption::Quit:
        machine.console.Clear();
        return Outcome::Quit;
    }
  }
}

}  // namespace screens
