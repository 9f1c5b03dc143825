#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>

#include "platform/colour.h"
#include "platform/console.h"
#include "platform/files_internal.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/screen_words.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr int IoTooManyOpenFiles = 4;
constexpr int IoFileNotOpen = 103;
constexpr int IoDriveNotReady = 152;

constexpr const char* OutsideFolder = "the name reaches outside the folder";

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

// The cause of a failed system call in words, short enough for a report line.
std::string ErrnoWords(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "read-only file system";
    case ENOSPC:
      return "disk full";
    case EDQUOT:
      return "disk quota exceeded";
    case EFBIG:
      return "file too large";
    case ENOENT:
      return "no such file or folder";
    case ENOTDIR:
      return "not a folder";
    case EISDIR:
      return "a folder, not a file";
    case ELOOP:
      return "a symbolic link";
    case EEXIST:
      return "the name is taken";
    case EMFILE:
    case ENFILE:
      return "too many open files";
    case EIO:
      return "input/output error";
    default: {
      std::string words = std::strerror(error);
      if (!words.empty()) words[0] = static_cast<char>(std::tolower(words[0]));
      return words;
    }
  }
}

// The failure of a system call that set `error` (errno).
Failure SystemFailure(int error, int otherwise) {
  return Failure{ErrnoWords(error), ErrorFromErrno(error, otherwise)};
}

Failure Refused(std::string reason) {
  return Failure{std::move(reason), IoAccessDenied};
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
Result<std::vector<std::string>> DirectoryNames() {
  DIR* dir = opendir(".");
  if (dir == nullptr) return SystemFailure(errno, IoPathNotFound);
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  const int error = errno;
  closedir(dir);
  if (error != 0) return SystemFailure(error, IoPathNotFound);
  std::sort(names.begin(), names.end());
  return names;
}

// The entry that `name` stands for: itself when it exists as written, else the first entry
// equal to it without regard to case, else `name` unchanged (a file still to be made).
std::string ResolveName(const std::string& name) {
  struct stat info;
  if (lstat(name.c_str(), &info) == 0) return name;
  const Result<std::vector<std::string>> listed = DirectoryNames();
  if (!listed) return name;
  const std::vector<std::string>& names = listed.Value();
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
// that the process may write; one that vanishes while it is checked counts as missing.
Status MayReplace(const std::string& target) {
  struct stat info;
  if (stat(target.c_str(), &info) != 0) {
    return errno == ENOENT ? Status::Ok() : Status(SystemFailure(errno, IoAccessDenied));
  }
  if (!S_ISREG(info.st_mode)) return Refused("not a regular file");
  if (access(target.c_str(), W_OK) != 0 && errno != ENOENT) {
    return SystemFailure(errno, IoAccessDenied);
  }
  return Status::Ok();
}

// Gives `file` the permission bits of `target` when that exists, so that a replaced file keeps
// who may read and write it. Ownership cannot be given away and stays the process's.
void KeepMode(const std::string& file, const std::string& target) {
  struct stat info;
  if (stat(target.c_str(), &info) == 0) chmod(file.c_str(), info.st_mode & 07777);
}

// The file a symbolic link leads to, following links in turn (up to 40, as the system does);
// the last one need not exist.
Result<fs::path> LinkTarget(const fs::path& link) {
  fs::path target = link;
  std::error_code error;
  for (int hops = 0; fs::is_symlink(fs::symlink_status(target, error)); ++hops) {
    if (hops == 40) return SystemFailure(ELOOP, IoAccessDenied);
    const fs::path next = fs::read_symlink(target, error);
    if (error) return SystemFailure(error.value(), IoAccessDenied);
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  const fs::path folder =
      fs::canonical(target.parent_path().empty() ? "." : target.parent_path(), error);
  if (error) return SystemFailure(error.value(), IoPathNotFound);
  return folder / target.filename();
}

// Copies the open descriptor `from` into a new file `to` with the permission bits `mode`,
// flushed to the disk.
Status CopyInto(int from, const std::string& to, unsigned mode) {
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (out < 0) return SystemFailure(errno, IoAccessDenied);
  std::uint8_t buffer[4096];
  Status status = Status::Ok();
  if (fchmod(out, static_cast<mode_t>(mode)) != 0) status = SystemFailure(errno, IoAccessDenied);
  while (status) {
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) status = SystemFailure(errno, IoReadPastEnd);
    if (got <= 0) break;
    for (ssize_t done = 0; done < got && status;) {
      const ssize_t n = write(out, buffer + done, static_cast<std::size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) status = SystemFailure(n < 0 ? errno : ENOSPC, IoWriteFailed);
      done += std::max<ssize_t>(n, 0);
    }
  }
  if (status && fsync(out) != 0) status = SystemFailure(errno, IoWriteFailed);
  if (close(out) != 0 && status && errno != EINTR) status = SystemFailure(errno, IoWriteFailed);
  return status;
}

// Makes a rename durable: the directory's new entry reaches the disk. The rename itself has
// happened either way, so a failure here changes nothing that the program could report.
void SyncDirectory(const std::string& folder = ".") {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

// Replaces the file that the symbolic link `link` leads to with the content of `from`, which
// is then removed: a rename across folders could cross file systems and would replace the
// link, so the content is copied beside the target and renamed there.
Status ReplaceLinkTarget(const std::string& from, const std::string& link) {
  const Result<fs::path> found = LinkTarget(link);
  if (!found) return found.Error();
  const std::string target = found.Value().string();
  Status status = MayReplace(target);
  if (status) {
    struct stat info;
    const unsigned mode = stat(target.c_str(), &info) == 0 ? info.st_mode & 07777 : LessUmask(0666);
    status = CopyFileAtomically(from, target, mode);
  }
  if (!status) {
    const Failure& failure = status.Error();
    return Failure{
        failure.Reason + " in " + found.Value().parent_path().string() + ", where the link leads",
        failure.IoCode};
  }
  unlink(from.c_str());
  return Status::Ok();
}

// The text cut to `room` characters, its end replaced by "..." when it is cut.
std::string FitText(std::string text, std::size_t room) {
  if (text.size() > room) text = text.substr(0, room - 3) + "...";
  return text;
}

// The folder cut to `room` characters at its start, so that its own name stays.
std::string FitFolder(const std::string& folder, std::size_t room) {
  if (folder.size() <= room) return folder;
  return "..." + folder.substr(folder.size() - (room - 3));
}

// The process's current folder, the one the program's files are in; one inside the home
// folder as ~/...
std::string ShownFolder() {
  std::error_code error;
  std::string folder = fs::current_path(error).string();
  if (error) return "the current folder";
  const char* home = std::getenv("HOME");
  const std::string prefix = home != nullptr ? home : "";
  if (prefix.size() > 1 && folder.starts_with(prefix) &&
      (folder.size() == prefix.size() || folder[prefix.size()] == '/')) {
    return "~" + folder.substr(prefix.size());
  }
  return folder;
}

}  // namespace

Failure IoFailure(int ioCode) {
  switch (ioCode) {
    case IoFileNotFound:
      return Failure{"file not found", ioCode};
    case IoPathNotFound:
      return Failure{"folder not found", ioCode};
    case IoTooManyOpenFiles:
      return Failure{"too many open files", ioCode};
    case IoAccessDenied:
      return Failure{"access denied", ioCode};
    case IoReadPastEnd:
      return Failure{"the file is too short", ioCode};
    case IoWriteFailed:
      return Failure{"write failed", ioCode};
    case IoFileNotOpen:
      return Failure{"file not open", ioCode};
    case IoDriveNotReady:
      return Failure{"drive not ready", ioCode};
    default:
      return Failure{"input/output error", ioCode};
  }
}

std::string TemporaryName(const std::string& name) {
  // The process id keeps copies of the program that run side by side apart; the random part
  // keeps a later process with the same id clear of a file that a killed one left behind.
  std::random_device random;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%ld-%08x.tmp", static_cast<long>(getpid()),
                static_cast<unsigned>(random()));
  return name + suffix;
}

long TemporaryNameOwner(std::string_view name) {
  constexpr std::string_view Tail = ".tmp";
  constexpr std::size_t HexDigits = 8;
  if (name.size() < Tail.size() + HexDigits + 4 || !name.ends_with(Tail)) return 0;
  const std::size_t dash = name.size() - Tail.size() - HexDigits - 1;
  if (name[dash] != '-') return 0;
  for (std::size_t i = dash + 1; i < dash + 1 + HexDigits; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return 0;
  }
  const std::size_t dot = name.rfind('.', dash);
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == dash || dash - dot > 10) return 0;
  long pid = 0;
  for (std::size_t i = dot + 1; i < dash; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

Status CopyFileAtomically(const std::string& source, const std::string& target, unsigned mode) {
  const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (from < 0) return SystemFailure(errno, IoAccessDenied);
  const std::string temporary = TemporaryName(target);
  Status status = CopyInto(from, temporary, mode);
  close(from);
  if (status && rename(temporary.c_str(), target.c_str()) != 0) {
    status = SystemFailure(errno, IoAccessDenied);
  }
  if (!status) {
    unlink(temporary.c_str());
    return status;
  }
  const fs::path folder = fs::path(target).parent_path();
  SyncDirectory(folder.empty() ? "." : folder.string());
  return Status::Ok();
}

unsigned LessUmask(unsigned mode) {
  const mode_t mask = umask(0);
  umask(mask);
  return mode & ~static_cast<unsigned>(mask);
}

bool SameFileName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperCaseLetter(x) == UpperCaseLetter(y);
         });
}

DiskFileSystem::~DiskFileSystem() {
  if (syncDue_) SyncDirectory();
  for (const OpenFile& file : open_) close(file.descriptor);
}

DiskFileSystem::OpenFile* DiskFileSystem::Find(int handle) {
  const auto file = std::find_if(open_.begin(), open_.end(),
                                 [handle](const OpenFile& f) { return f.descriptor == handle; });
  return file != open_.end() ? &*file : nullptr;
}

Result<int> DiskFileSystem::Open(const std::string& name) {
  if (IsRefusedName(name)) return Refused(OutsideFolder);
  // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever; the check after it
  // refuses whatever the open reached that is not a regular file.
  const int descriptor = open(ResolveName(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return SystemFailure(errno, IoAccessDenied);
  return Keep(descriptor, false);
}

Result<int> DiskFileSystem::Create(const std::string& name) {
  if (IsRefusedName(name)) return Refused(OutsideFolder);
  const int descriptor =
      open(ResolveName(name).c_str(),
           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (descriptor < 0) return SystemFailure(errno, IoAccessDenied);
  return Keep(descriptor, true);
}

Result<int> DiskFileSystem::Keep(int descriptor, bool writing) {
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return Refused("not a regular file");
  }
  open_.push_back(OpenFile{descriptor, writing});
  return descriptor;
}

Result<std::size_t> DiskFileSystem::Read(int handle, std::span<std::uint8_t> out) {
  const OpenFile* file = Find(handle);
  if (file == nullptr) return IoFailure(IoFileNotOpen);
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = read(file->descriptor, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemFailure(errno, IoReadPastEnd);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

Status DiskFileSystem::Write(int handle, std::span<const std::uint8_t> data) {
  const OpenFile* file = Find(handle);
  if (file == nullptr) return IoFailure(IoFileNotOpen);
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(file->descriptor, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return SystemFailure(n < 0 ? errno : ENOSPC, IoWriteFailed);
    done += static_cast<std::size_t>(n);
  }
  return Status::Ok();
}

Status DiskFileSystem::Close(int handle) {
  const OpenFile* file = Find(handle);
  if (file == nullptr) return IoFailure(IoFileNotOpen);
  const OpenFile closing = *file;
  open_.erase(open_.begin() + (file - open_.data()));
  Status status = Status::Ok();
  if (closing.writing && fsync(closing.descriptor) != 0) {
    status = SystemFailure(errno, IoWriteFailed);
  }
  // A failed close is not retried: the descriptor is released whatever close reports.
  if (close(closing.descriptor) != 0 && status.IsOk() && errno != EINTR) {
    status = SystemFailure(errno, closing.writing ? IoWriteFailed : IoAccessDenied);
  }
  return status;
}

Status DiskFileSystem::Delete(const std::string& name) {
  if (IsRefusedName(name)) return Refused(OutsideFolder);
  if (unlink(ResolveName(name).c_str()) != 0) return SystemFailure(errno, IoAccessDenied);
  return Status::Ok();
}

Status DiskFileSystem::Rename(const std::string& from, const std::string& to) {
  if (IsRefusedName(from) || IsRefusedName(to)) return Refused(OutsideFolder);
  const std::string source = ResolveName(from);
  const std::string target = ResolveName(to);
  struct stat info;
  if (lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    return ReplaceLinkTarget(source, target);
  }
  if (Status may = MayReplace(target); !may) return may;
  KeepMode(source, target);
  if (rename(source.c_str(), target.c_str()) != 0) return SystemFailure(errno, IoAccessDenied);
  if (syncLater_) {
    syncDue_ = true;
  } else {
    SyncDirectory();
  }
  return Status::Ok();
}

void DiskFileSystem::SyncRenames(RenameSync when) {
  syncLater_ = when == RenameSync::Later;
  if (syncLater_) return;
  if (syncDue_) SyncDirectory();
  syncDue_ = false;
}

Result<std::vector<std::string>> DiskFileSystem::Entries() {
  Result<std::vector<std::string>> names = DirectoryNames();
  if (!names) return names;
  std::erase_if(names.Value(), [](const std::string& n) { return n == "." || n == ".."; });
  return names;
}

Result<std::vector<std::string>> DiskFileSystem::List(const std::string& extension) {
  const Result<std::vector<std::string>> entries = DirectoryNames();
  if (!entries) return entries.Error();
  std::vector<std::string> names;
  for (const std::string& entry : entries.Value()) {
    if (IsShortName(entry, extension) && IsRegularFile(entry)) names.push_back(UpperCase(entry));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

Status Files::ReadRecord(const std::string& name, std::span<std::uint8_t> out) {
  const Result<int> handle = fs_.Open(name);
  if (!handle) return Fail(handle.Error(), "open", name);
  const Result<std::size_t> got = fs_.Read(handle.Value(), out);
  if (!got || got.Value() < out.size()) {
    fs_.Close(handle.Value()).IgnoreOutcome();  // the read's failure is the one to report
    return Fail(got ? IoFailure(IoReadPastEnd) : got.Error(), "read", name);
  }
  if (Status closed = fs_.Close(handle.Value()); !closed) {
    return Fail(closed.Error(), "close", name);
  }
  return Status::Ok();
}

Status Files::WriteRecord(const std::string& name, std::span<const std::uint8_t> data) {
  const std::string temporary = TemporaryName(name);
  const Result<int> handle = fs_.Create(temporary);
  if (!handle) return Fail(handle.Error(), "create", name);
  const char* step = "write";
  Status status = fs_.Write(handle.Value(), data);
  if (!status) {
    fs_.Close(handle.Value()).IgnoreOutcome();  // the write's failure is the one to report
  } else {
    step = "close";
    status = fs_.Close(handle.Value());
  }
  if (status) {
    step = "rename";
    status = fs_.Rename(temporary, name);
  }
  if (!status) {
    fs_.Delete(temporary).IgnoreOutcome();  // nothing more to do if even that fails
    return Fail(status.Error(), step, name);
  }
  return Status::Ok();
}

Result<FileReader> Files::OpenReader(const std::string& name) {
  const Result<int> handle = fs_.Open(name);
  if (!handle) return Fail(handle.Error(), "open", name);
  return FileReader(*this, handle.Value(), name);
}

FileReader::FileReader(FileReader&& other) noexcept
    : files_(std::exchange(other.files_, nullptr)),
      handle_(other.handle_),
      name_(std::move(other.name_)) {}

FileReader::~FileReader() {
  // Nothing was written, so a failed close loses nothing.
  if (files_ != nullptr) files_->fs_.Close(handle_).IgnoreOutcome();
}

Result<std::size_t> FileReader::Read(std::span<std::uint8_t> out) {
  if (files_ == nullptr) return std::size_t{0};
  Result<std::size_t> got = files_->fs_.Read(handle_, out);
  if (!got) return files_->Fail(got.Error(), "read", name_);
  return got;
}

Status FileReader::Close() {
  if (files_ == nullptr) return Status::Ok();
  Files& files = *std::exchange(files_, nullptr);
  if (Status closed = files.fs_.Close(handle_); !closed) {
    return files.Fail(closed.Error(), "close", name_);
  }
  return Status::Ok();
}

Status Files::Delete(const std::string& name) {
  if (Status deleted = fs_.Delete(name); !deleted) return Fail(deleted.Error(), "delete", name);
  return Status::Ok();
}

Result<std::vector<std::string>> Files::List(const std::string& extension) {
  Result<std::vector<std::string>> names = fs_.List(extension);
  if (!names) return Fail(names.Error(), "directory search", "*." + extension);
  return names;
}

int Files::RemoveStaleTemporaryFiles() {
  const Result<std::vector<std::string>> names = fs_.Entries();
  if (!names) return 0;
  int removed = 0;
  for (const std::string& name : names.Value()) {
    const long owner = TemporaryNameOwner(name);
    // A process that runs under another user cannot be signalled (EPERM) but still runs.
    if (owner <= 0 || kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
    if (fs_.Delete(name)) ++removed;
  }
  return removed;
}

Status Files::Fail(const Failure& failure, const char* what, const std::string& name) {
  // Both lines fit the console's width after the report's indent, the second with the prompt.
  // Standard error gets both lines whole.
  constexpr std::size_t Room = ConsoleColumns - 3;
  const std::string report = "I/O error " + std::to_string(failure.IoCode) + ": " + what + ", on " +
                             name + ": " + failure.Reason;
  const std::string folder = ShownFolder();
  const std::string prompt = startingUp_ ? "" : ".  Press Enter to go on.";
  const std::string shownReport = FitText(report, Room);
  const std::string shownWhere = "in " + FitFolder(folder, Room - 3 - prompt.size());
  std::cerr << report << '\n' << "in " << folder << std::endl;
  if (startingUp_) {
    console_.WriteLine(shownReport);
    console_.WriteLine(shownWhere);
    throw ProgramExit{failure.IoCode};
  }
  ShowReport(shownReport, shownWhere + prompt);
  return failure;
}

void Files::ShowReport(const std::string& report, const std::string& second) {
  const Colour textColour = console_.TextColour();
  const Colour background = console_.Background();
  // Each line is written in full, so that the report covers what is under it in graphics mode
  // too, where clearing the console leaves the page as it is; the last cell of the bottom line
  // is left out, since writing it would scroll the screen.
  const auto padded = [](std::string line, std::size_t width) {
    line.resize(std::max(line.size(), width), ' ');
    return line;
  };
  console_.SetWindow(1, ConsoleRows - 1, ConsoleColumns, ConsoleRows);
  console_.SetTextColour(Colour::White);
  console_.SetBackground(Colour::Red);
  console_.Clear();
  console_.Write(padded("  " + report, ConsoleColumns));
  console_.Write(padded("  " + second, ConsoleColumns - 1));
  const ScreenText before = said_ ? *said_ : ScreenText{};
  if (said_) {
    said_->SetDescription(WithoutLeaderDots(report) + "\n" + WithoutLeaderDots(second) + "\n");
    said_->SetKeys("Enter: go on\n");
  }
  for (;;) {
    const int key = keyboard_.ReadKey();
    if (key == KeyEnter) break;
    if (key == KeyExtended) keyboard_.ReadKey();  // the second code of an extended key
  }
  if (said_) {
    said_->SetDescription(before.Description());
    said_->SetKeys(before.Keys());
  }
  console_.SetWindow(1, 1, ConsoleColumns, ConsoleRows);
  console_.SetTextColour(textColour);
  console_.SetBackground(background);
}

Result<bool> Files::ContentEquals(const std::string& name, std::span<const std::uint8_t> data) {
  const Result<int> handle = fs_.Open(name);
  if (!handle) return Fail(handle.Error(), "open", name);
  // One byte more than `data` tells a longer file from an equal one.
  std::vector<std::uint8_t> content(data.size() + 1);
  const Result<std::size_t> got = fs_.Read(handle.Value(), content);
  if (!got) {
    fs_.Close(handle.Value()).IgnoreOutcome();  // the read's failure is the one to report
    return Fail(got.Error(), "read", name);
  }
  if (Status closed = fs_.Close(handle.Value()); !closed) {
    return Fail(closed.Error(), "close", name);
  }
  return got.Value() == data.size() && std::equal(data.begin(), data.end(), content.begin());
}

}  // namespace platform
