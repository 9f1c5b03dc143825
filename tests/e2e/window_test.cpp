// The window program on a private X server (Xvfb), typed at with xdotool. Its F12 pictures
// must equal, pixel for pixel, the replay tool's pictures of the same state (so what it shows
// is what the replay shows); closing its window ends it with status 0. Skipped where Xvfb or
// xdotool is not installed.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "e2e/replay_support.h"
#include "support/picture_match.h"

// Last: Xlib defines macros (Bool, Status, True, False, None) that nothing above may see.
#include <X11/Xlib.h>

namespace {

using e2e::ReplayDir;
using namespace std::chrono_literals;

bool Installed(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process, killed when still running at the end of the test.
class Child {
 public:
  Child() = default;
  explicit Child(pid_t pid) : pid_(pid) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  Child& operator=(Child&& other) noexcept {
    std::swap(pid_, other.pid_);
    return *this;
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  bool Started() const { return pid_ > 0; }

  // The exit status, or nothing when the child is still running after `timeout`.
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      }
      if (std::chrono::steady_clock::now() > end) return std::nullopt;
      std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
};

// An X server of our own; -displayfd lets it choose a free display number and tells us the
// number once it accepts connections.
class XServer {
 public:
  XServer() {
    int ready[2];
    if (pipe(ready) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
      close(ready[0]);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    process_ = Child(pid);
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  const std::string& Display() const { return display_; }

 private:
  Child process_;
  std::string display_;
};

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// Asks the window to close, as a window manager does when the user clicks its close button.
bool SendCloseRequest(const std::string& displayName, unsigned long window) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (!x11) return false;
  auto openDisplay = reinterpret_cast<::Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto internAtom =
      reinterpret_cast<Atom (*)(::Display*, const char*, int)>(dlsym(x11, "XInternAtom"));
  auto sendEvent =
      reinterpret_cast<int (*)(::Display*, Window, int, long, XEvent*)>(dlsym(x11, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(::Display*)>(dlsym(x11, "XFlush"));
  auto closeDisplay = reinterpret_cast<int (*)(::Display*)>(dlsym(x11, "XCloseDisplay"));
  ::Display* display = openDisplay ? openDisplay(displayName.c_str()) : nullptr;
  if (!display || !internAtom || !sendEvent || !flush || !closeDisplay) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = internAtom(display, "WM_PROTOCOLS", 0);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(internAtom(display, "WM_DELETE_WINDOW", 0));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = sendEvent(display, window, 0, NoEventMask, &event) != 0;
  flush(display);
  closeDisplay(display);
  return sent;
}

class WindowProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Installed("Xvfb") || !Installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing";
    server_ = std::make_unique<XServer>();
    ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
  }

  // Starts the window program in `dir`; returns its window, or 0 when none appeared.
  unsigned long Start(const ReplayDir& dir) {
    const std::string errors = (dir / ".window-stderr").string();
    const std::string display = server_->Display();
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.Path().c_str()) != 0) _exit(126);
      const int log = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(log, 2);
      setenv("DISPLAY", display.c_str(), 1);
      unsetenv("SDL_VIDEODRIVER");
      // The X and SDL libraries keep allocations until exit; leaks are checked in the
      // replay runs of the same program.
      const char* asan = std::getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
      execl(PLOTWELL_WINDOW_PROGRAM, PLOTWELL_WINDOW_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
    program_ = Child(pid);
    const std::string id = Output(Xdotool("search --sync --onlyvisible --name '^Plotwell$'", 20));
    return std::strtoul(id.c_str(), nullptr, 10);
  }

  std::string Xdotool(const std::string& arguments, int timeoutSeconds = 5) const {
    return "DISPLAY=" + server_->Display() + " timeout " + std::to_string(timeoutSeconds) +
           " xdotool " + arguments;
  }
  void Type(unsigned long window, const std::string& arguments) const {
    ASSERT_EQ(std::system(Xdotool("windowfocus --sync " + std::to_string(window)).c_str()), 0);
    ASSERT_EQ(std::system(Xdotool(arguments).c_str()), 0) << arguments;
  }

  // Presses F12 (with `keys`, "F12" or "shift+F12") until PLOT0001.PNG shows `expected`, the
  // replay's {picture} of the same state (the program may still be busy with an earlier
  // screen), and says how many pixels differ in the last one. PLOT0001.SVG comes with it.
  long PictureDifference(unsigned long window, const ReplayDir& dir,
                         const std::filesystem::path& expectedFile, const char* keys = "F12") {
    const picture_match::RgbImage expected = picture_match::ReadPng(expectedFile);
    EXPECT_EQ(expected.width, 1280) << expectedFile;
    const auto picture = dir / "PLOT0001.PNG";
    long differing = -1;
    for (const auto end = std::chrono::steady_clock::now() + 20s;
         differing != 0 && std::chrono::steady_clock::now() < end;) {
      RemovePictures(dir);
      Type(window, std::string("key ") + keys);
      picture_match::RgbImage actual;
      for (int i = 0; i < 50 && actual.width == 0; ++i) {
        std::this_thread::sleep_for(40ms);
        actual = picture_match::ReadPng(picture);
      }
      differing = actual.rgb.size() == expected.rgb.size() ? 0 : -1;
      for (std::size_t i = 0; differing >= 0 && i < expected.rgb.size(); ++i)
        differing += actual.rgb[i] != expected.rgb[i];
      if (differing != 0) std::this_thread::sleep_for(200ms);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "PLOT0001.SVG"));
    return differing;
  }
  static void RemovePictures(const ReplayDir& dir) {
    for (const char* name : {"PLOT0001.PNG", "PLOT0001.SVG", "PLOT0001.PDF"})
      std::filesystem::remove(dir / name);
  }
  std::string Title(unsigned long window) const {
    return Output(Xdotool("getwindowname " + std::to_string(window)));
  }

  std::unique_ptr<XServer> server_;
  Child program_;
};

TEST_F(WindowProgram, ScreenshotsEqualTheReplayShotsOfTheSameKeys) {
  ReplayDir replay;
  ASSERT_EQ(replay.Run("{picture start.png}{down}{right}{picture moved.png}A{picture intro.png}"
                       "{pdf intro.pdf}"),
            125)
      << replay.LastErrors();
  ReplayDir dir;
  const unsigned long window = Start(dir);
  ASSERT_NE(window, 0u) << "no window; " << dir.ReadText(".window-stderr");

  struct Step {
    const char* keys;  // typed before the picture
    const char* shot;  // the replay's picture of the same state
  };
  const Step steps[] = {
      {nullptr, "start.png"},           // the menu after the title screen
      {"key Down Right", "moved.png"},  // extended keys
      {"type A", "intro.png"},          // a shifted character, through text input
  };
  for (const Step& step : steps) {
    if (step.keys) Type(window, step.keys);
    EXPECT_EQ(PictureDifference(window, dir, replay / step.shot), 0)
        << "pixels differ at " << step.shot;
  }
  EXPECT_NE(Title(window).find("PLOT0001.PNG and PLOT0001.SVG written"), std::string::npos)
      << Title(window);

  // Shift+F12 adds the PDF; the pictures are those of the page, never of the notice the
  // window shows over it meanwhile.
  EXPECT_EQ(PictureDifference(window, dir, replay / "intro.png", "shift+F12"), 0);
  // The same PDF but for its date of creation.
  const auto undated = [](const std::string& pdf) {
    return std::regex_replace(pdf, std::regex("/CreationDate \\(D:[0-9]+Z\\)"), "");
  };
  EXPECT_TRUE(undated(dir.ReadText("PLOT0001.PDF")) == undated(replay.ReadText("intro.pdf")));
  EXPECT_NE(Title(window).find("PLOT0001.PDF written"), std::string::npos) << Title(window);

  // A number taken goes on to the next; a dangling link is never written through.
  RemovePictures(dir);
  std::filesystem::create_symlink(dir / "elsewhere.png", dir / "PLOT0001.PNG");
  Type(window, "key F12");
  for (int i = 0; i < 50 && !std::filesystem::exists(dir / "PLOT0002.SVG"); ++i)
    std::this_thread::sleep_for(40ms);
  EXPECT_TRUE(std::filesystem::exists(dir / "PLOT0002.PNG"));
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "PLOT0001.SVG"));
}

// Every command of the menu once, in one run: each screen's F12 picture equals the replay tool's
// picture of the same state. The help texts are one page each, so one Enter leaves them. "P" is
// left out: its figures are random, seeded from the clock.
TEST_F(WindowProgram, EveryCommandShowsWhatTheReplayShows) {
  struct Step {
    const char* keys;    // xdotool's keys, typed once the previous shot matched
    const char* script;  // the same keys in the replay script
    const char* shot;    // the state reached, or nullptr when no shot is taken
  };
  const Step steps[] = {
      {"type A", "A", "a.png"},
      {"key Return", "{enter}", nullptr},
      {"type B", "B", "b.png"},
      {"key Return", "{enter}", nullptr},
      {"type C", "C", "c1.png"},
      {"key Return", "{enter}", "c2.png"},
      {"key Return", "{enter}", nullptr},
      {"type D", "D", "d1.png"},
      {"key Return", "{enter}", "d2.png"},
      {"key Return", "{enter}", nullptr},
      {"type E", "E", "e.png"},
      {"key Escape", "{esc}", nullptr},
      {"type F", "F", "f.png"},
      {"key Escape", "{esc}", nullptr},
      {"type G", "G", "g.png"},
      {"key Escape", "{esc}", nullptr},
      {"type H", "H", "h.png"},
      {"key Escape", "{esc}", nullptr},
      {"type I", "I", "i.png"},
      {"type 5", "5", nullptr},
      {"type J", "J", "j.png"},
      {"type K", "K", "k.png"},
      {"key Escape", "{esc}", nullptr},
      {"type L", "L", "l.png"},
      {"key Return", "{enter}", nullptr},
      {"type M", "M", "m.png"},
      {"key Return", "{enter}", nullptr},
      {"type N", "N", "n.png"},
      {"key Return", "{enter}", nullptr},
      {"type O", "O", "o.png"},
      {"key Return", "{enter}", "menu.png"},
  };
  const auto prepare = [](const ReplayDir& dir) {
    dir.WriteFile("PW_INTRO.TXT", "Introduction\r\n");
    dir.WriteFile("PW_INSTR.TXT", "Instructions\r\n");
  };
  ReplayDir replay;
  prepare(replay);
  std::string script;
  for (const Step& step : steps) {
    script += step.script;
    if (step.shot) script += std::string("{picture ") + step.shot + "}";
  }
  ASSERT_EQ(replay.Run(script + "q"), 0) << replay.LastErrors();

  ReplayDir dir;
  prepare(dir);
  const unsigned long window = Start(dir);
  ASSERT_NE(window, 0u) << "no window; " << dir.ReadText(".window-stderr");
  for (const Step& step : steps) {
    Type(window, step.keys);
    if (!step.shot) continue;
    ASSERT_EQ(PictureDifference(window, dir, replay / step.shot), 0)
        << "pixels differ at " << step.shot;
  }
  Type(window, "type q");
  EXPECT_EQ(program_.Wait(10s), std::optional<int>(0)) << dir.ReadText(".window-stderr");
}

TEST_F(WindowProgram, ClosingTheWindowEndsWithStatusZero) {
  ReplayDir dir;
  const unsigned long window = Start(dir);
  ASSERT_NE(window, 0u) << "no window; " << dir.ReadText(".window-stderr");

  // Still on the title screen: a timed screen must notice the request too.
  ASSERT_TRUE(SendCloseRequest(server_->Display(), window));
  EXPECT_EQ(program_.Wait(10s), std::optional<int>(0)) << dir.ReadText(".window-stderr");
}

}  // namespace
