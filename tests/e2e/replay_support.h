// Test support for whole-program runs: a temporary folder holding the program's data files, the
// replay tool run in it with a key script, and the files read back.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace e2e {

class ReplayDir : public testsupport::TempFolder {
 public:
  // A new directory with PWCAL.DAT, PW_INTRO.TXT and PW_INSTR.TXT copied from data/
  // (`withData` false: an empty directory).
  explicit ReplayDir(bool withData = true)
      : TempFolder("plotwell-e2e", withData ? Start::WithData : Start::Empty) {}

  // Runs the replay tool in the directory with the script (written to a keys file, so any
  // character is safe) and returns its exit status. {shot F} and {text F} paths are relative to
  // the directory too. Standard error of the run is kept in LastErrors(). `wrapper` is a
  // command that the tool runs under (setpriv, timeout), with its arguments.
  int Run(const std::string& keys, int timeoutSeconds = 60, const std::string& wrapper = "") {
    const std::filesystem::path keysFile = Path() / ".keys";
    WriteFile(".keys", keys);
    const std::filesystem::path errors = Path() / ".stderr";
    const std::string command = "cd '" + Path().string() + "' && " + wrapper + " '" +
                                std::string(PLOTWELL_REPLAY) + "' --keys-file '" +
                                keysFile.string() + "' --timeout " +
                                std::to_string(timeoutSeconds) + " 2>'" + errors.string() + "'";
    const int raw = std::system(command.c_str());
    std::filesystem::remove(keysFile);
    lastErrors_ = ReadText(".stderr");
    std::filesystem::remove(errors);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  const std::string& LastErrors() const { return lastErrors_; }

 private:
  std::string lastErrors_;
};

}  // namespace e2e
