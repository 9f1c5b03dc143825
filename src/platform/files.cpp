#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <random>

#include "platform/colour.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"

namespace platform {

namespace {

constexpr int IoTooManyOpenFiles = 4;
constexpr int IoFileNotOpen = 103;
constexpr int IoDriveNotReady = 152;

// The I/O error number of a failed system call; `otherwise` is the step's own error for causes
// that have no closer number (a read fault is 100, a write fault 101).
int ErrorFromErrno(int error, int otherwise) {
  switch (error) {
    case ENOENT:
      return IoFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return IoPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:
    case EEXIST:
    case ETXTBSY:
      return IoAccessDenied;
    case EMFILE:
    case ENFILE:
      return IoTooManyOpenFiles;
    case EBADF:
      return IoFileNotOpen;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return IoWriteFailed;
    case ENODEV:
    case ENXIO:
      return IoDriveNotReady;
    default:
      return otherwise;
  }
}

std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(UpperCaseLetter(c)); });
  return text;
}

// Names that could reach outside the current directory, or are the directory itself.
bool IsRefusedName(const std::string& name) {
  return name.find('/') != std::string::npos || name.find('\0') != std::string::npos ||
         name == "." || name == "..";
}

// The directory's entry names, sorted, so that a choice among them does not depend on the
// order the directory happens to keep.
int DirectoryNames(std::vector<std::string>& names) {
  DIR* dir = opendir(".");
  if (dir == nullptr) return ErrorFromErrno(errno, IoPathNotFound);
  errno = 0;
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  const int error = errno;
  closedir(dir);
  if (error != 0) return ErrorFromErrno(error, IoPathNotFound);
  std::sort(names.begin(), names.end());
  return 0;
}

// The entry that `name` stands for: itself when it exists as written, else the first entry
// equal to it without regard to case, else `name` unchanged (a file still to be made).
std::string ResolveName(const std::string& name) {
  struct stat info;
  if (lstat(name.c_str(), &info) == 0) return name;
  std::vector<std::string> names;
  if (DirectoryNames(names) != 0) return name;
  const auto match = std::find_if(names.begin(), names.end(),
                                  [&](const std::string& n) { return SameFileName(n, name); });
  return match != names.end() ? *match : name;
}

// A short name as the listing gives it: base of one to eight printable characters without
// blanks or dots, then the extension.
bool IsShortName(const std::string& name, const std::string& extension) {
  if (name.size() < extension.size() + 2) return false;
  const std::size_t baseLength = name.size() - extension.size() - 1;
  if (baseLength > 8 || name[baseLength] != '.') return false;
  if (!SameFileName(name.substr(baseLength + 1), extension)) return false;
  return std::all_of(name.begin(), name.begin() + static_cast<long>(baseLength),
                     [](char c) { return c > ' ' && c < 127 && c != '.'; });
}

bool IsRegularFile(const std::string& name) {
  struct stat info;
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A rename needs only the directory's permission, so it would replace a file the user may not
// write, or a FIFO or device, without a word. The target must be missing, or a regular file
// that the process may write.
bool MayReplace(const std::string& target) {
  struct stat info;
  if (lstat(target.c_str(), &info) != 0) return errno == ENOENT;
  if (S_ISLNK(info.st_mode) && stat(target.c_str(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode) && access(target.c_str(), W_OK) == 0;
}

// Makes a rename durable: the directory's new entry reaches the disk. The rename itself has
// happened either way, so a failure here changes nothing that the program could report.
void SyncDirectory() {
  const int descriptor = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

bool SameFileName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperCaseLetter(x) == UpperCaseLetter(y);
         });
}

DiskFileSystem::~DiskFileSystem() {
  for (const OpenFile& file : open_) close(file.descriptor);
}

DiskFileSystem::OpenFile* DiskFileSystem::Find(int handle) {
  const auto file = std::find_if(open_.begin(), open_.end(),
                                 [handle](const OpenFile& f) { return f.descriptor == handle; });
  return file != open_.end() ? &*file : nullptr;
}

int DiskFileSystem::Open(const std::string& name, int& handle) {
  if (IsRefusedName(name)) return IoAccessDenied;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever; the check after it
  // refuses whatever the open reached that is not a regular file.
  const int descriptor = open(ResolveName(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return ErrorFromErrno(errno, IoAccessDenied);
  return Keep(descriptor, false, handle);
}

int DiskFileSystem::Create(const std::string& name, int& handle) {
  if (IsRefusedName(name)) return IoAccessDenied;
  const int descriptor =
      open(ResolveName(name).c_str(),
           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (descriptor < 0) return ErrorFromErrno(errno, IoAccessDenied);
  return Keep(descriptor, true, handle);
}

int DiskFileSystem::Keep(int descriptor, bool writing, int& handle) {
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return IoAccessDenied;
  }
  open_.push_back(OpenFile{descriptor, writing});
  handle = descriptor;
  return 0;
}

int DiskFileSystem::Read(int handle, std::span<std::uint8_t> out, std::size_t& got) {
  got = 0;
  const OpenFile* file = Find(handle);
  if (file == nullptr) return IoFileNotOpen;
  while (got < out.size()) {
    const ssize_t n = read(file->descriptor, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorFromErrno(errno, IoReadPastEnd);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

int DiskFileSystem::Write(int handle, std::span<const std::uint8_t> data) {
  const OpenFile* file = Find(handle);
  if (file == nullptr) return IoFileNotOpen;
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(file->descriptor, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ErrorFromErrno(n < 0 ? errno : ENOSPC, IoWriteFailed);
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int DiskFileSystem::Close(int handle) {
  const OpenFile* file = Find(handle);
  if (file == nullptr) return IoFileNotOpen;
  const OpenFile closing = *file;
  open_.erase(open_.begin() + (file - open_.data()));
  int error = 0;
  if (closing.writing && fsync(closing.descriptor) != 0)
    error = ErrorFromErrno(errno, IoWriteFailed);
  // A failed close is not retried: the descriptor is released whatever close reports.
  if (close(closing.descriptor) != 0 && error == 0 && errno != EINTR) {
    error = ErrorFromErrno(errno, closing.writing ? IoWriteFailed : IoAccessDenied);
  }
  return error;
}

int DiskFileSystem::Delete(const std::string& name) {
  if (IsRefusedName(name)) return IoAccessDenied;
  if (unlink(ResolveName(name).c_str()) != 0) return ErrorFromErrno(errno, IoAccessDenied);
  return 0;
}

int DiskFileSystem::Rename(const std::string& from, const std::string& to) {
  if (IsRefusedName(from) || IsRefusedName(to)) return IoAccessDenied;
  const std::string target = ResolveName(to);
  if (!MayReplace(target)) return IoAccessDenied;
  if (rename(ResolveName(from).c_str(), target.c_str()) != 0) {
    return ErrorFromErrno(errno, IoAccessDenied);
  }
  SyncDirectory();
  return 0;
}

int DiskFileSystem::List(const std::string& extension, std::vector<std::string>& names) {
  names.clear();
  std::vector<std::string> entries;
  if (const int error = DirectoryNames(entries); error != 0) return error;
  for (const std::string& entry : entries) {
    if (IsShortName(entry, extension) && IsRegularFile(entry)) names.push_back(UpperCase(entry));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return 0;
}

bool Files::ReadRecord(const std::string& name, std::span<std::uint8_t> out) {
  int handle = 0;
  if (const int error = fs_.Open(name, handle); error != 0) return Fail(error, "open", name);
  std::size_t got = 0;
  int error = fs_.Read(handle, out, got);
  if (error == 0 && got < out.size()) error = IoReadPastEnd;
  if (error != 0) {
    fs_.Close(handle);
    return Fail(error, "read", name);
  }
  if (const int closeError = fs_.Close(handle); closeError != 0) {
    return Fail(closeError, "close", name);
  }
  return true;
}

bool Files::WriteRecord(const std::string& name, std::span<const std::uint8_t> data) {
  const std::string temporary = TemporaryName(name);
  int handle = 0;
  if (const int error = fs_.Create(temporary, handle); error != 0) {
    return Fail(error, "create", name);
  }
  const char* step = "write";
  int error = fs_.Write(handle, data);
  if (error != 0) {
    fs_.Close(handle);
  } else {
    step = "close";
    error = fs_.Close(handle);
  }
  if (error == 0) {
    step = "rename";
    error = fs_.Rename(temporary, name);
  }
  if (error != 0) {
    fs_.Delete(temporary);
    return Fail(error, step, name);
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAll(const std::string& name) {
  int handle = 0;
  if (const int error = fs_.Open(name, handle); error != 0) {
    Fail(error, "open", name);
    return std::nullopt;
  }
  std::vector<std::uint8_t> content;
  constexpr std::size_t Chunk = 4096;
  for (;;) {
    const std::size_t size = content.size();
    content.resize(size + Chunk);
    std::size_t got = 0;
    if (const int error = fs_.Read(handle, std::span(content).subspan(size), got); error != 0) {
      fs_.Close(handle);
      Fail(error, "read", name);
      return std::nullopt;
    }
    content.resize(size + got);
    if (got < Chunk) break;
  }
  if (const int error = fs_.Close(handle); error != 0) {
    Fail(error, "close", name);
    return std::nullopt;
  }
  return content;
}

bool Files::Delete(const std::string& name) {
  if (const int error = fs_.Delete(name); error != 0) return Fail(error, "delete", name);
  return true;
}

std::optional<std::vector<std::string>> Files::List(const std::string& extension) {
  std::vector<std::string> names;
  if (const int error = fs_.List(extension, names); error != 0) {
    Fail(error, "directory search", "*." + extension);
    return std::nullopt;
  }
  return names;
}

bool Files::Fail(int error, const char* what, const std::string& name) {
  const std::string report = "I/O error " + std::to_string(error) + ": " + what + ", on " + name;
  if (startingUp_) EndProgram(console_, report, error);
  std::cerr << report << std::endl;
  ShowReport(report);
  return false;
}

void Files::ShowReport(const std::string& report) {
  const int textColour = console_.TextColour();
  const int background = console_.Background();
  // Each line is written in full, so that the report covers what is under it in graphics mode
  // too, where clearing the console leaves the page as it is; the last cell of the bottom line
  // is left out, since writing it would scroll the screen.
  const auto padded = [](std::string line, std::size_t width) {
    line.resize(std::max(line.size(), width), ' ');
    return line;
  };
  console_.SetWindow(1, ConsoleRows - 1, ConsoleColumns, ConsoleRows);
  console_.SetTextColour(Index(Colour::White));
  console_.SetBackground(Index(Colour::Red));
  console_.Clear();
  console_.Write(padded("  " + report, ConsoleColumns));
  console_.Write(padded("  Press Enter to go on.", ConsoleColumns - 1));
  for (;;) {
    const int key = keyboard_.ReadKey();
    if (key == KeyEnter) break;
    if (key == KeyExtended) keyboard_.ReadKey();  // the second code of an extended key
  }
  console_.SetWindow(1, 1, ConsoleColumns, ConsoleRows);
  console_.SetTextColour(textColour);
  console_.SetBackground(background);
}

std::optional<bool> Files::ContentEquals(const std::string& name,
                                         std::span<const std::uint8_t> data) {
  int handle = 0;
  if (const int error = fs_.Open(name, handle); error != 0) {
    Fail(error, "open", name);
    return std::nullopt;
  }
  // One byte more than `data` tells a longer file from an equal one.
  std::vector<std::uint8_t> content(data.size() + 1);
  std::size_t got = 0;
  if (const int error = fs_.Read(handle, content, got); error != 0) {
    fs_.Close(handle);
    Fail(error, "read", name);
    return std::nullopt;
  }
  if (const int error = fs_.Close(handle); error != 0) {
    Fail(error, "close", name);
    return std::nullopt;
  }
  return got == data.size() && std::equal(data.begin(), data.end(), content.begin());
}

std::string Files::TemporaryName(const std::string& name) {
  // The process id keeps copies of the program that run side by side apart; the random part
  // keeps a later process with the same id clear of a file that a killed one left behind.
  std::random_device random;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%ld-%08x.tmp", static_cast<long>(getpid()),
                static_cast<unsigned>(random()));
  return name + suffix;
}

}  // namespace platform
