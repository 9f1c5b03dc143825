#include "document/file_list.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "document/function_set_io.h"
#include "platform/machine.h"

namespace document {

namespace {

constexpr std::size_t EntryWidth = 10;
constexpr std::size_t EntryCapacity = 20;
constexpr std::size_t FileNameCapacity = 20;
constexpr const char* StandardFileName = "STANDARD.TPW";

// The standard reals are these stored bytes; two of them are not the Real48 nearest to their
// decimal reading (2.7182818 and 6.923 differ from it by one step).
double StoredReal(Real48Bytes bytes) {
  return DecodeReal48(bytes);
}

void BuildStandardBlock(FormBlock& block, FormKind kind) {
  block.Coef.fill(0);
  block.PowerNum.fill(1);
  block.PowerDen.fill(1);
  if (kind >= FormKind::Trigonometric) block.PowerNum[0] = 0;
  switch (kind) {
    case FormKind::Polynomial:
      block.Coef[5] = 1;
      break;
    case FormKind::BinomialProduct:
      for (int i = 1; i <= 5; ++i) block.Coef[static_cast<std::size_t>(i)] = i;
      break;
    default:
      block.Coef[2] = 1;
      block.Coef[3] = 1;
      break;
  }
  if (kind == FormKind::Exponential || kind == FormKind::Logarithmic) {
    block.Coef[0] = StoredReal({0x82, 0x13, 0x3A, 0x54, 0xF8, 0x2D});
  }
  block.TrigName1.Assign("sin");
  block.VariableLetter = 'x';
  block.TrigName2.Assign("cos");
}

// The names a list too short for the directory keeps: DEFAULT, STANDARD and the name looked
// for, when they exist, so that the start-up rule finds DEFAULT and the current file is always
// listed; then the others in sorted order, so that which files are shown does not depend on the
// directory's order.
std::vector<std::string> KeptNames(std::vector<std::string> names, std::string_view keptBaseName) {
  std::sort(names.begin(), names.end());
  const auto isKept = [&](const std::string& name) {
    const std::string base = name.substr(0, name.find('.'));
    return base == "DEFAULT" || base == "STANDARD" ||
           (!keptBaseName.empty() && base == keptBaseName);
  };
  std::stable_partition(names.begin(), names.end(), isKept);
  names.resize(FileListEntries);
  return names;
}

}  // namespace

bool NamesAFile(std::string_view entry) {
  return entry != EmptyEntry && entry.find_first_not_of(' ') != std::string_view::npos;
}

std::string MakeFileName(std::string_view entry) {
  std::string name;
  for (char c : entry) {
    if (c != ' ') name.push_back(c);
  }
  name += ".TPW";
  if (name.size() > FileNameCapacity) name.resize(FileNameCapacity);
  return name;
}

std::string ListEntryOf(std::string_view fileName) {
  std::string entry(fileName.substr(0, fileName.find('.')));
  if (entry.size() > EntryCapacity) entry.resize(EntryCapacity);
  if (entry.size() < EntryWidth) entry.append(EntryWidth - entry.size(), ' ');
  return entry;
}

int ListedNameCount(const FileNameList& list) {
  int n = 0;
  while (n < FileListEntries && list.Entries[static_cast<std::size_t>(n) + 1] != EmptyEntry) ++n;
  return n;
}

void ClearFileNameList(FileNameList& list) {
  list.LeftOut = 0;
  list.Entries[0].assign(1, ' ');
  for (int i = 1; i <= FileListEntries; ++i) list.Entries[static_cast<std::size_t>(i)] = EmptyEntry;
}

platform::Result<FileNameList> ListFunctionSetFiles(platform::Machine& machine,
                                                    std::string_view keptBaseName) {
  platform::Result<std::vector<std::string>> listed = machine.files.List("TPW");
  if (!listed) return listed.AsStatus();
  std::vector<std::string> names = std::move(listed).Value();
  FileNameList list;
  ClearFileNameList(list);
  list.LeftOut =
      names.size() > FileListEntries ? static_cast<int>(names.size()) - FileListEntries : 0;
  if (list.LeftOut > 0) names = KeptNames(std::move(names), keptBaseName);
  for (std::size_t i = 0; i < names.size(); ++i) list.Entries[i + 1] = ListEntryOf(names[i]);
  return list;
}

void SortFileNameList(FileNameList& list) {
  int pass = 1;
  bool sorted = false;
  while (!sorted) {
    sorted = true;
    for (int i = 1; i <= FileListEntries - pass; ++i) {
      std::string& a = list.Entries[static_cast<std::size_t>(i)];
      std::string& b = list.Entries[static_cast<std::size_t>(i) + 1];
      // Character codes compared as unsigned bytes; a prefix sorts first.
      if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
          })) {
        std::swap(a, b);
        sorted = false;
      }
    }
    ++pass;
  }
}

int FindListEntry(const FileNameList& list, std::string_view baseName) {
  std::string padded(baseName);
  if (padded.size() < EntryWidth) padded.append(EntryWidth - padded.size(), ' ');
  for (int i = FileListEntries; i >= 1; --i) {
    if (list.Entries[static_cast<std::size_t>(i)] == padded) return i;
  }
  return 0;
}

platform::Status RefreshFileNameList(platform::Machine& machine, FileNameList& list,
                                     int& currentIndex, std::string_view baseName) {
  platform::Result<FileNameList> fresh = ListFunctionSetFiles(machine, baseName);
  if (!fresh) return fresh.AsStatus();
  list = std::move(fresh).Value();
  SortFileNameList(list);
  currentIndex = FindListEntry(list, baseName);
  return platform::Status::Ok();
}

void BuildStandardSet(FunctionSet& set) {
  for (FunctionDefinition& definition : set.Definitions) {
    for (int n = 1; n <= FormCount; ++n)
      BuildStandardBlock(definition.Form(FormNumber(n)), FormNumber(n));
  }
  set.ChosenForm = {FormKind::Polynomial, FormKind::BinomialProduct, FormKind::Polynomial};
  set.Combination = Combination::FPlusG;
  for (NameField& spare : set.SpareNames) spare.Assign("ctn");
  set.Plot.XMin = StoredReal({0x84, 0x8B, 0x6C, 0xE7, 0xFB, 0x9F});
  set.Plot.XMax = StoredReal({0x84, 0x8B, 0x6C, 0xE7, 0xFB, 0x1F});
  set.Plot.YMin = StoredReal({0x83, 0xC6, 0x4B, 0x37, 0x89, 0xDD});
  set.Plot.YMax = StoredReal({0x83, 0xC6, 0x4B, 0x37, 0x89, 0x5D});
  set.Plot.FociDistance = 2.0;
  set.Plot.PointCount = 25;
  set.Plot.Coordinates = CoordinateSystem::Rectangular;
}

namespace {

// The standard file is written only when it does not hold the standard set already, so that
// a folder the user may not write, holding both files, still starts. Whether it exists is
// asked of the directory, not of the list, which is out of date after a delete.
platform::Status WriteStandardFileIfChanged(platform::Machine& machine,
                                            const FunctionSet& standard) {
  const platform::Result<std::vector<std::string>> names = machine.files.List("TPW");
  if (!names) return names.AsStatus();
  const FunctionSetImage image = EncodeFunctionSet(standard);
  if (std::find(names.Value().begin(), names.Value().end(), StandardFileName) !=
      names.Value().end()) {
    const platform::Result<bool> same = machine.files.ContentEquals(StandardFileName, image);
    if (!same) return same.AsStatus();
    if (same.Value()) return platform::Status::Ok();
  }
  return WriteFunctionSet(machine.files, standard, StandardFileName);
}

}  // namespace

platform::Status ChooseStartupSet(platform::Machine& machine, FunctionSet& set, FileNameList& list,
                                  int& currentIndex) {
  FunctionSet chosen;
  BuildStandardSet(chosen);
  if (platform::Status written = WriteStandardFileIfChanged(machine, chosen); !written) {
    return written;
  }
  bool found = false;
  for (int i = 1; i <= FileListEntries; ++i) {
    if (list.Entries[static_cast<std::size_t>(i)] == "DEFAULT   ") found = true;
  }
  if (!found) {
    if (platform::Status written = WriteFunctionSet(machine.files, chosen, "DEFAULT.TPW");
        !written) {
      return written;
    }
  }
  platform::Result<FunctionSet> read = ReadFunctionSet(machine.files, "DEFAULT.TPW");
  if (!read) return read.AsStatus();
  if (platform::Status listed = RefreshFileNameList(machine, list, currentIndex, "DEFAULT");
      !listed) {
    return listed;
  }
  set = std::move(read).Value();
  return platform::Status::Ok();
}

platform::Status SaveCurrentSet(platform::Machine& machine, const FunctionSet& set,
                                const FileNameList& list, int currentIndex) {
  const int index = std::clamp(currentIndex, 0, FileListEntries);
  const std::string& entry = list.Entries[static_cast<std::size_t>(index)];
  // The current file can be missing from the list only when another program removed it; a name
  // made from the blank or the empty mark would be a new file that nobody asked for.
  if (!NamesAFile(entry)) {
    return machine.files.Fail(platform::IoFailure(platform::IoFileNotFound), "save",
                              "the current file");
  }
  return WriteFunctionSet(machine.files, set, MakeFileName(entry));
}

}  // namespace document
