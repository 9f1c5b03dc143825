// FileNameList: the sorted list of function-set files in the current directory. Entry 0 holds
// one blank and is never shown; entries 1 to 96 hold base names padded with blanks to 10
// characters, or the empty mark "Zzzzzzzz", which sorts after every name. CurrentFileIndex is
// the entry of the current file (0: the name looked for is not listed).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "document/function_set.h"
#include "platform/result.h"

namespace platform {
class Machine;
}

namespace document {

constexpr int FileListEntries = 96;
inline constexpr std::string_view EmptyEntry = "Zzzzzzzz";

struct FileNameList {
  std::array<std::string, FileListEntries + 1> Entries;
  int LeftOut = 0;  // function-set files of the directory that found no room in the list
};

// The entry's characters other than blanks, then ".TPW", cut to 20 characters.
std::string MakeFileName(std::string_view entry);
// An entry that names a file: not entry 0's blank, not the empty mark.
bool NamesAFile(std::string_view entry);
// The characters of `fileName` before its first '.', padded with blanks to 10.
std::string ListEntryOf(std::string_view fileName);
// Number of names shown: the entries before the first empty mark.
int ListedNameCount(const FileNameList& list);

void ClearFileNameList(FileNameList& list);
// Each step that touches files fails when one of its file steps failed; the file services have
// shown that failure to the user already (see function_set_io.h), and the list, the index and
// the set are then left as they were.
//
// The function-set files of the directory in its order, after a cleared list's entry 0. With
// more files than entries, DEFAULT, STANDARD and `keptBaseName` (when they exist) are listed
// first and the others fill the remaining entries in sorted order.
platform::Result<FileNameList> ListFunctionSetFiles(platform::Machine& machine,
                                                    std::string_view keptBaseName = {});
void SortFileNameList(FileNameList& list);
int FindListEntry(const FileNameList& list, std::string_view baseName);
// The list read again and sorted; `currentIndex` becomes the entry of `baseName`.
platform::Status RefreshFileNameList(platform::Machine& machine, FileNameList& list,
                                     int& currentIndex, std::string_view baseName);

// The standard set and the start-up rule. SaveCurrentSet reports an index that names no file
// (error 2) instead of writing.
void BuildStandardSet(FunctionSet& set);
platform::Status ChooseStartupSet(platform::Machine& machine, FunctionSet& set, FileNameList& list,
                                  int& currentIndex);
// The set under the current file's name.
platform::Status SaveCurrentSet(platform::Machine& machine, const FunctionSet& set,
                                const FileNameList& list, int currentIndex);

}  // namespace document
