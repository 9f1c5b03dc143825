// What the program does to files it did not make in this run: temporary files that a killed
// copy left, a read-only installation, a help text far larger than memory, and a set that is a
// symbolic link into a folder the user may not write. Runs about permissions are made as an
// unprivileged user, since root ignores permissions.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program_folder.h"
#include "e2e/replay_support.h"

namespace {

using e2e::ReplayDir;
namespace fs = std::filesystem;

constexpr const char* Unprivileged = "setpriv --reuid=65534 --regid=65534 --clear-groups";
constexpr uid_t Nobody = 65534;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void GiveAway(const fs::path& path) {
  ASSERT_EQ(std::system(("chown -R 65534:65534 '" + path.string() + "'").c_str()), 0);
}

// A copy killed while it saved leaves its temporary file; the next start removes it, and no
// file of a copy that still runs.
TEST(FileSafety, AStartRemovesTheTemporaryFilesOfKilledCopiesOnly) {
  ReplayDir dir;
  ASSERT_EQ(dir.Run("q"), 0) << dir.LastErrors();
  const pid_t killed = fork();
  if (killed == 0) {
    pause();
    _exit(0);
  }
  const pid_t running = fork();
  if (running == 0) {
    pause();
    _exit(0);
  }
  const std::vector<std::uint8_t> set = dir.ReadBytes("DEFAULT.TPW");
  const std::string stale = "DEFAULT.TPW." + std::to_string(killed) + "-1f2e3d4c.tmp";
  const std::string live = "DEFAULT.TPW." + std::to_string(running) + "-5a6b7c8d.tmp";
  dir.WriteBytes(stale, set);
  dir.WriteBytes(live, set);
  dir.WriteBytes("PWCAL.DAT." + std::to_string(killed) + "-00000000.tmp", {});
  kill(killed, SIGKILL);
  waitpid(killed, nullptr, 0);

  EXPECT_EQ(dir.Run("q"), 0) << dir.LastErrors();
  EXPECT_EQ(Names(dir.Path()),
            (std::vector<std::string>{"DEFAULT.TPW", live, "PWCAL.DAT", "PW_INSTR.TXT",
                                      "PW_INTRO.TXT", "STANDARD.TPW"}));
  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);
}

// Installed files that nobody may write still give a folder whose files the user may replace:
// the first start of an unprivileged user, then Calibrate, which replaces PWCAL.DAT.
TEST(FileSafety, AReadOnlyInstallationStillLetsTheUserCalibrate) {
  ReplayDir installed;
  for (const std::string& name : Names(installed.Path()))
    fs::permissions(installed / name, fs::perms(0444));
  ReplayDir home(false);
  GiveAway(home.Path());
  const fs::path folder = home / ".local/share/plotwell";

  const pid_t child = fork();
  if (child == 0) {
    if (setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(3);
    umask(022);
    _exit(app::FillFolder(folder, installed.Path()).IsOk() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const std::string& name : Names(folder))
    EXPECT_EQ(fs::status(folder / name).permissions(), fs::perms(0644)) << name;

  const std::string command = "cd '" + folder.string() + "' && " + Unprivileged + " '" +
                              PLOTWELL_REPLAY + "' --keys 'C{enter}{up}{up}{right}{enter}q' " +
                              "--timeout 30 2>&1";
  const std::vector<std::uint8_t> before = installed.ReadBytes("PWCAL.DAT");
  FILE* run = popen(command.c_str(), "r");
  ASSERT_NE(run, nullptr);
  std::string output;
  for (char buffer[512]; std::fgets(buffer, sizeof buffer, run) != nullptr;) output += buffer;
  EXPECT_EQ(WEXITSTATUS(pclose(run)), 0) << output;
  EXPECT_FALSE(Contains(output, "I/O error")) << output;
  std::ifstream in(folder / "PWCAL.DAT", std::ios::binary);
  const std::vector<std::uint8_t> after{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(after.size(), before.size());
  EXPECT_NE(after, before);
}

// A help text of 3 GB, most of it a hole, under an address-space limit of 1 GB: the first pages
// are shown as they are.
TEST(FileSafety, AHugeHelpTextShowsItsFirstPagesInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
  ReplayDir dir;
  const std::string intro = dir.ReadText("PW_INTRO.TXT");
  fs::resize_file(dir / "PW_INTRO.TXT", 3ull << 30);
  const int status =
      dir.Run("A{text first.txt}{enter}{text second.txt}", 60, "prlimit --as=1073741824");
  EXPECT_EQ(status, 125) << dir.LastErrors();
  const std::vector<std::string> first = dir.ReadRows("first.txt");
  ASSERT_GE(first.size(), 2u);
  const std::string firstLine = intro.substr(0, intro.find_first_of("\r\n"));
  EXPECT_EQ(first[0].substr(6, firstLine.size()), firstLine);
  EXPECT_FALSE(dir.ReadRows("second.txt").empty());
}

// A set that is a link into a folder the user may not write cannot be saved: the report says
// why and where, and the link and its target stay as they were.
TEST(FileSafety, ALinkIntoAFolderTheUserMayNotWriteIsRefusedWithTheReason) {
  ReplayDir dir;
  ASSERT_EQ(dir.Run("q"), 0) << dir.LastErrors();
  ReplayDir shared(false);
  const std::vector<std::uint8_t> set = dir.ReadBytes("STANDARD.TPW");
  shared.WriteBytes("CLASS.TPW", set);
  fs::permissions(shared / "CLASS.TPW", fs::perms(0666));
  fs::permissions(shared.Path(), fs::perms(0755));
  fs::create_symlink(shared / "CLASS.TPW", dir / "CLASS.TPW");
  GiveAway(dir.Path());

  // The file manager lists CLASS before DEFAULT: left of it, loaded with 4, then saved.
  EXPECT_EQ(dir.Run("I{left}4J{enter}q", 30, Unprivileged), 0) << dir.LastErrors();
  const std::string errors = dir.LastErrors();
  EXPECT_TRUE(Contains(errors, "I/O error 5: rename, on CLASS.TPW")) << errors;
  EXPECT_TRUE(Contains(errors, "permission denied")) << errors;
  EXPECT_TRUE(Contains(errors, shared.Path().string())) << errors;
  EXPECT_TRUE(fs::is_symlink(dir / "CLASS.TPW"));
  EXPECT_EQ(shared.ReadBytes("CLASS.TPW"), set);
  EXPECT_EQ(Names(shared.Path()), std::vector<std::string>{"CLASS.TPW"});
  EXPECT_EQ(Names(dir.Path()),
            (std::vector<std::string>{"CLASS.TPW", "DEFAULT.TPW", "PWCAL.DAT", "PW_INSTR.TXT",
                                      "PW_INTRO.TXT", "STANDARD.TPW"}));
}

}  // namespace
