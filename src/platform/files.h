// File services, in the current directory of the process.
// FileSystem is the raw layer: every step returns a Status or Result whose failure carries an
// I/O error number (2 file not found, 3 path not found, 4 too many open files, 5 access denied
// (a read-only disk too), 100 read past the end of a file or a read fault, 101 write failed (a
// full disk too), 103 file not open, 152 drive not ready) and the cause in words.
// Names are matched without regard to case: opening, replacing or deleting "DEFAULT.TPW" finds
// an existing "default.tpw". A test double can fail any chosen step.
// Files is what the program uses. It reports a failed step as "I/O error N: what, on FILE:
// reason", with the folder on the line below.
// During start-up the report goes to the console and to standard error and ends the program
// with status N (ProgramExit). Once start-up is over (EndStartUp), the report is shown on the
// bottom two lines of the console (and written to standard error), the user presses Enter, and
// the step returns its failure, so the caller stops what it was doing and the program goes on.
// Records are replaced atomically: written to a new temporary file in the same directory,
// flushed, closed, then renamed over the old file, so a failed write never destroys previous
// content, and the temporary file is removed whenever a step fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"
#include "platform/screen_text.h"

namespace platform {

class Console;
class Keyboard;

enum IoError : int {
  IoFileNotFound = 2,
  IoPathNotFound = 3,
  IoAccessDenied = 5,
  IoReadPastEnd = 100,
  IoWriteFailed = 101,
};

// A failure of a raw step with the error's number and the reason the number stands for, for a
// file system that has no closer words (a test double, a step refused before any system call).
Failure IoFailure(int ioCode);

// True when two file names name the same file: equal without regard to letter case.
bool SameFileName(std::string_view a, std::string_view b);

// Replaces `target`, a path anywhere, with a copy of the file `source`, atomically: the copy is
// written to a temporary file beside `target`, flushed to the disk, given the permission bits
// `mode` and renamed over it, so that `target` is either as it was or a whole copy.
Status CopyFileAtomically(const std::string& source, const std::string& target, unsigned mode);
// The permission bits a file made with `mode` gets: `mode` less the process's umask.
unsigned LessUmask(unsigned mode);

// When a rename makes its folder's entry durable: with the rename, or at the next AtOnce.
enum class RenameSync : std::uint8_t { AtOnce, Later };

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // An existing file, for reading; the value is its handle.
  virtual Result<int> Open(const std::string& name) = 0;
  // A new file, for writing; a name that exists already (in any case) is error 5.
  virtual Result<int> Create(const std::string& name) = 0;
  // Reads up to out.size() bytes; the value tells how many arrived (fewer only at the end).
  virtual Result<std::size_t> Read(int handle, std::span<std::uint8_t> out) = 0;
  virtual Status Write(int handle, std::span<const std::uint8_t> data) = 0;
  virtual Status Close(int handle) = 0;  // flushes written data to the disk first
  virtual Status Delete(const std::string& name) = 0;
  // Replaces `to`, which must be missing or a regular file that the process may write.
  virtual Status Rename(const std::string& from, const std::string& to) = 0;
  // Names of the directory's files whose extension is `extension` ("TPW"), any case.
  virtual Result<std::vector<std::string>> List(const std::string& extension) = 0;
  // Every name in the directory as it is stored, sorted: the temporary files too.
  virtual Result<std::vector<std::string>> Entries() = 0;
  // With Later, renames leave making their folder's entries durable to the moment AtOnce comes
  // back, when one flush of the folder covers them all (start-up's two writes).
  virtual void SyncRenames(RenameSync when) { static_cast<void>(when); }
};

// The real file system, in the process's current directory. A name holding '/' (or naming the
// directory itself) is refused with error 5, so no step reaches outside the directory.
// List behaves as a search of short names: it gives the regular files whose base name is one
// to eight printable characters without blanks or dots, in capitals ("default.tpw" is listed
// as "DEFAULT.TPW"), sorted and without duplicates; other names are not listed.
// No step waits: Open and Create refuse with error 5 whatever is not a regular file (a
// directory, a FIFO, a device), and Create never follows a symbolic link.
// Rename keeps the mode of the file it replaces. A target that is a symbolic link stays one:
// the file it points to is replaced instead, atomically, through a temporary file in that
// file's own folder (error 5 when the process may not write there). A target that vanishes
// while it is checked is no error: the renamed file takes its place as a new one.
// A failure's reason is the system's cause in words ("permission denied", "disk full").
class DiskFileSystem final : public FileSystem {
 public:
  ~DiskFileSystem() override;
  Result<int> Open(const std::string& name) override;
  Result<int> Create(const std::string& name) override;
  Result<std::size_t> Read(int handle, std::span<std::uint8_t> out) override;
  Status Write(int handle, std::span<const std::uint8_t> data) override;
  Status Close(int handle) override;
  Status Delete(const std::string& name) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Result<std::vector<std::string>> List(const std::string& extension) override;
  Result<std::vector<std::string>> Entries() override;
  void SyncRenames(RenameSync when) override;

 private:
  struct OpenFile {
    int descriptor;
    bool writing;
  };
  OpenFile* Find(int handle);
  // Keeps an opened descriptor as a handle if it is a regular file, else closes it (error 5).
  Result<int> Keep(int descriptor, bool writing);
  std::vector<OpenFile> open_;  // still open, closed on destruction
  bool syncLater_ = false;
  bool syncDue_ = false;  // a rename since SyncRenames(Later) waits for the folder's flush
};

class Files;

// A file open for reading a piece at a time (Files::OpenReader), so that a text of any size
// costs no more memory than a piece; closed when it goes.
class FileReader {
 public:
  FileReader(FileReader&& other) noexcept;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  FileReader& operator=(FileReader&&) = delete;
  ~FileReader();

  // Fills `out` from where the last read ended; fewer bytes only at the end of the file, none
  // after it or once closed. A failure has been reported as a failed "read".
  Result<std::size_t> Read(std::span<std::uint8_t> out);
  // Closes the file now; a failure has been reported as a failed "close".
  Status Close();

 private:
  friend class Files;
  FileReader(Files& files, int handle, std::string name)
      : files_(&files), handle_(handle), name_(std::move(name)) {}
  Files* files_;  // null once moved from or closed
  int handle_;
  std::string name_;
};

class Files {
 public:
  // Start-up's renames share one flush of the folder, at EndStartUp.
  Files(FileSystem& fileSystem, Console& console, Keyboard& keyboard)
      : fs_(fileSystem), console_(console), keyboard_(keyboard) {
    fs_.SyncRenames(RenameSync::Later);
  }

  // From now on a failed step is reported and returned instead of ending the program.
  void EndStartUp() {
    startingUp_ = false;
    fs_.SyncRenames(RenameSync::AtOnce);
  }
  // A report shown after start-up is said in words there too while it waits for Enter; what
  // was said before comes back after it.
  void SayReportsIn(ScreenText& said) { said_ = &said; }

  // Each step below returns its failure once the report has been shown; before EndStartUp a
  // failure never returns.
  // Opens, reads exactly out.size() bytes (a shorter file: error 100) and closes.
  Status ReadRecord(const std::string& name, std::span<std::uint8_t> out);
  // Replaces the file's content with `data`, atomically: a failure leaves the file as it was.
  Status WriteRecord(const std::string& name, std::span<const std::uint8_t> data);
  // Whether the file, which must exist, holds exactly `data`.
  Result<bool> ContentEquals(const std::string& name, std::span<const std::uint8_t> data);
  // Opens an existing file to be read a piece at a time.
  Result<FileReader> OpenReader(const std::string& name);
  Status Delete(const std::string& name);
  // Names of the files with the extension, as the directory search returns them.
  Result<std::vector<std::string>> List(const std::string& extension);

  // Reports the failed step as "I/O error N: what, on FILE: reason" (what names the step:
  // "open", "read", "write", ...; the reason is the failure's words) and, on a second line,
  // "in FOLDER", each line cut to fit the console: during start-up it ends the program with
  // status N, afterwards it returns the failure once the user has pressed Enter.
  Status Fail(const Failure& failure, const char* what, const std::string& name);

  // Removes the temporary files that copies of the program which no longer run left behind
  // (killed while they saved), and no other file; what cannot be removed is left, unreported.
  // Returns how many were removed.
  int RemoveStaleTemporaryFiles();

 private:
  friend class FileReader;

  // Shows the report's two lines on the console's bottom two until the user presses Enter,
  // then gives the console back with the whole screen as its window and its colours as they
  // were.
  void ShowReport(const std::string& report, const std::string& second);

  FileSystem& fs_;
  Console& console_;
  Keyboard& keyboard_;
  ScreenText* said_ = nullptr;
  bool startingUp_ = true;
};

}  // namespace platform
