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

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/replay_support.h"
#include "hosts/png_writer_internal.h"
#include "platform/page.h"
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
  explicit XServer(const char* screen = "1024x768x24") {
    int ready[2];
    if (pipe(ready) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
      close(ready[0]);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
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

// What the X server's screen shows now, read back through Xlib, loaded as SendCloseRequest does.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
  std::uint32_t At(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)];
  }
};

std::optional<ScreenImage> CaptureScreen(const std::string& displayName) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (!x11) return std::nullopt;
  auto openDisplay = reinterpret_cast<::Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto getImage = reinterpret_cast<XImage* (*)(::Display*, Drawable, int, int, unsigned, unsigned,
                                               unsigned long, int)>(dlsym(x11, "XGetImage"));
  auto closeDisplay = reinterpret_cast<int (*)(::Display*)>(dlsym(x11, "XCloseDisplay"));
  ::Display* display = openDisplay ? openDisplay(displayName.c_str()) : nullptr;
  if (!display || !getImage || !closeDisplay) return std::nullopt;
  const int screen = DefaultScreen(display);
  ScreenImage shown;
  shown.width = DisplayWidth(display, screen);
  shown.height = DisplayHeight(display, screen);
  XImage* image =
      getImage(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(shown.width),
               static_cast<unsigned>(shown.height), AllPlanes, ZPixmap);
  if (image) {
    shown.rgb.reserve(static_cast<std::size_t>(shown.width) * shown.height);
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x)
        shown.rgb.push_back(static_cast<std::uint32_t>(image->f.get_pixel(image, x, y)) & 0xFFFFFF);
    image->f.destroy_image(image);
  }
  closeDisplay(display);
  if (!image) return std::nullopt;
  return shown;
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where a window of `width` x `height` at (`left`, `top`) shows the picture: the largest 4:3
// rectangle, centred.
Rect PictureArea(int left, int top, int width, int height) {
  int w = width, h = width * 3 / 4;
  if (h > height) {
    h = height;
    w = height * 4 / 3;
  }
  return Rect{left + (width - w) / 2, top + (height - h) / 2, w, h};
}

long Distance(std::uint32_t rgb, int colour) {
  const long dr = static_cast<long>((rgb >> 16) & 255) - platform::Palette[colour].r;
  const long dg = static_cast<long>((rgb >> 8) & 255) - platform::Palette[colour].g;
  const long db = static_cast<long>(rgb & 255) - platform::Palette[colour].b;
  return dr * dr + dg * dg + db * db;
}

// How many pixels of `expected` the shown picture loses: each is read at the centre of the area
// it covers on the screen, where its own colour must be nearer than that of any neighbour it
// may be blended with. A row or column dropped in scaling, or a cropped or shifted picture,
// shows as many lost pixels.
long LostPixels(const ScreenImage& shown, const Rect& area, const platform::Page& expected) {
  const auto colour = [&](int x, int y) {
    x = std::clamp(x, 0, platform::ScreenWidth - 1);
    y = std::clamp(y, 0, platform::ScreenHeight - 1);
    return expected.Row(y)[x] & 15;
  };
  long differing = 0;
  for (int y = 0; y < platform::ScreenHeight; ++y) {
    const int sy = area.y + static_cast<int>((y + 0.5) * area.h / platform::ScreenHeight);
    for (int x = 0; x < platform::ScreenWidth; ++x) {
      const int sx = area.x + static_cast<int>((x + 0.5) * area.w / platform::ScreenWidth);
      if (sx < 0 || sy < 0 || sx >= shown.width || sy >= shown.height) {
        ++differing;
        continue;
      }
      const std::uint32_t seen = shown.At(sx, sy);
      const long own = Distance(seen, colour(x, y));
      bool lost = false;
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        lost = lost || Distance(seen, colour(x + dx, y + dy)) < own;
      differing += lost;
    }
  }
  return differing;
}

// Along an axis scaled by a whole number each pixel is repeated exactly: true when every run of
// `factor` columns (or rows) of the area is one colour.
bool RepeatedExactly(const ScreenImage& shown, const Rect& area, int factor, bool columns) {
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const int offset = columns ? (x - area.x) % factor : (y - area.y) % factor;
      if (offset == 0) continue;
      const std::uint32_t first = columns ? shown.At(x - offset, y) : shown.At(x, y - offset);
      if (shown.At(x, y) != first) return false;
    }
  return true;
}

// A PDF without its date of creation.
std::string Undated(const std::string& pdf) {
  return std::regex_replace(pdf, std::regex("/CreationDate \\(D:[0-9]+Z\\)"), "");
}

// The main menu after the title screen as the replay tool shows it, or nothing (with a failure).
std::unique_ptr<platform::Page> MenuAfterTheTitle() {
  ReplayDir replay;
  EXPECT_EQ(replay.Run("{shot start.png}"), 125) << replay.LastErrors();
  auto page = std::make_unique<platform::Page>();
  // (X11's headers name a macro Status.)
  const auto loaded = hosts::ReadPng((replay / "start.png").string(), *page);
  EXPECT_TRUE(loaded) << loaded.Error().Reason;
  if (!loaded) return nullptr;
  return page;
}

class WindowProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Installed("Xvfb") || !Installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing";
    server_ = std::make_unique<XServer>(screen_);
    ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
  }

  // Starts the window program in `dir`; returns its window, or 0 when none appeared.
  unsigned long Start(const ReplayDir& dir) { return StartProgram(PLOTWELL_WINDOW_PROGRAM, dir); }

  // Starts `program` with `arguments` in `dir`, with `environment` ("NAME=value") added; returns
  // its window, or 0 when none appeared.
  unsigned long StartProgram(const std::string& program, const ReplayDir& dir,
                             const std::vector<std::string>& arguments = {},
                             const std::vector<std::string>& environment = {}) {
    const std::string errors = (dir / ".window-stderr").string();
    const std::string display = server_->Display();
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.Path().c_str()) != 0) _exit(126);
      const int log = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(log, 2);
      setenv("DISPLAY", display.c_str(), 1);
      unsetenv("SDL_VIDEODRIVER");
      for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
      // The X and SDL libraries keep allocations until exit; leaks are checked in the
      // replay runs of the same program.
      const char* asan = std::getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
      std::vector<char*> pointers;
      for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
      pointers.push_back(nullptr);
      execv(program.c_str(), pointers.data());
      _exit(127);
    }
    program_ = Child(pid);
    const std::string id = Output(Xdotool("search --sync --onlyvisible --name '^Plotwell'", 20));
    return std::strtoul(id.c_str(), nullptr, 10);
  }

  // The window's place on the screen, as the X server has it now.
  Rect Geometry(unsigned long window) const {
    const std::string out = Output(Xdotool("getwindowgeometry --shell " + std::to_string(window)));
    Rect r;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const int value = std::atoi(line.c_str() + eq + 1);
      const std::string name = line.substr(0, eq);
      if (name == "X") r.x = value;
      if (name == "Y") r.y = value;
      if (name == "WIDTH") r.w = value;
      if (name == "HEIGHT") r.h = value;
    }
    return r;
  }

  // Waits until the screen shows `expected` in `area`; returns the pixels that differ in the
  // last look (the program redraws a moment after a change of size).
  long ShownDifference(const Rect& area, const platform::Page& expected,
                       ScreenImage* last = nullptr) {
    long differing = -1;
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         differing != 0 && std::chrono::steady_clock::now() < end;) {
      const std::optional<ScreenImage> shown = CaptureScreen(server_->Display());
      if (!shown) return -1;
      differing = LostPixels(*shown, area, expected);
      if (last) *last = *shown;
      if (differing != 0) std::this_thread::sleep_for(100ms);
    }
    return differing;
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
      for (int i = 0; i < 250 && actual.width == 0; ++i) {  // up to 10 s on a busy machine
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
  // The title once it says `text`, or after 10 s: pictures are written on a thread of their
  // own, and the title says so after the last file is closed.
  std::string TitleSaying(unsigned long window, const std::string& text) const {
    std::string title = Title(window);
    for (int i = 0; i < 250 && title.find(text) == std::string::npos; ++i) {
      std::this_thread::sleep_for(40ms);
      title = Title(window);
    }
    return title;
  }

  const char* screen_ = "1024x768x24";  // the X server's screen: width x height x depth
  std::unique_ptr<XServer> server_;
  Child program_;
};

TEST_F(WindowProgram, ScreenshotsEqualTheReplayShotsOfTheSameKeys) {
  ReplayDir replay;
  ASSERT_EQ(replay.Run("{picture start.png}{down}{right}{picture moved.png}A{picture intro.png}"
                       "{pdf intro.pdf a4}"),
            125)
      << replay.LastErrors();
  ReplayDir dir;
  // In the C locale, whose paper is A4, whatever the machine's locale.
  const unsigned long window = StartProgram(PLOTWELL_WINDOW_PROGRAM, dir, {}, {"LC_ALL=C"});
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
  const std::string written = "PLOT0001.PNG and PLOT0001.SVG written";
  EXPECT_NE(TitleSaying(window, written).find(written), std::string::npos) << Title(window);

  // Shift+F12 adds the PDF, on the locale's A4; the pictures are those of the page, never of
  // the notice the window shows over it meanwhile.
  EXPECT_EQ(PictureDifference(window, dir, replay / "intro.png", "shift+F12"), 0);
  EXPECT_NE(TitleSaying(window, "PLOT0001.PDF written").find("PLOT0001.PDF written"),
            std::string::npos)
      << Title(window);
  // The same PDF but for its date of creation.
  EXPECT_TRUE(Undated(dir.ReadText("PLOT0001.PDF")) == Undated(replay.ReadText("intro.pdf")));

  // Ctrl+F12 writes them for printing.
  ASSERT_EQ(replay.Run("A{picture paper.png paper}"), 125) << replay.LastErrors();
  EXPECT_EQ(PictureDifference(window, dir, replay / "paper.png", "ctrl+F12"), 0);

  // A number taken goes on to the next; a dangling link is never written through.
  RemovePictures(dir);
  std::filesystem::create_symlink(dir / "elsewhere.png", dir / "PLOT0001.PNG");
  Type(window, "key F12");
  for (int i = 0; i < 250 && !std::filesystem::exists(dir / "PLOT0002.SVG"); ++i)
    std::this_thread::sleep_for(40ms);
  EXPECT_TRUE(std::filesystem::exists(dir / "PLOT0002.PNG"));
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "PLOT0001.SVG"));
}

// In a locale whose paper is Letter, Shift+F12 writes the PDF on a Letter page: the replay tool's
// Letter PDF of the same screen. The locale is built from the system's locale sources into a
// folder of the test's own, which LOCPATH points the program to.
TEST_F(WindowProgram, ShiftF12WritesALetterPageWhereTheLocalePaperIsLetter) {
  if (!Installed("localedef") || !Installed("pdfinfo"))
    GTEST_SKIP() << "localedef or pdfinfo missing";
  ReplayDir locales(false);
  const std::string built = Output("localedef -i en_US -f UTF-8 '" +
                                   (locales / "en_US.UTF-8").string() + "' 2>&1 && echo built");
  if (built.find("built") == std::string::npos) {
    GTEST_SKIP() << "no en_US locale could be built (the locale sources are missing?): " << built;
  }
  ReplayDir replay;
  ASSERT_EQ(replay.Run("{picture start.png}{pdf start.pdf letter}"), 125) << replay.LastErrors();
  ReplayDir dir;
  // LC_ALL empty counts as not set, so that LC_PAPER decides.
  const unsigned long window =
      StartProgram(PLOTWELL_WINDOW_PROGRAM, dir, {},
                   {"LOCPATH=" + locales.Path().string(), "LC_ALL=", "LC_PAPER=en_US.UTF-8"});
  ASSERT_NE(window, 0u) << "no window; " << dir.ReadText(".window-stderr");
  EXPECT_EQ(PictureDifference(window, dir, replay / "start.png", "shift+F12"), 0);
  EXPECT_NE(TitleSaying(window, "PLOT0001.PDF written").find("PLOT0001.PDF written"),
            std::string::npos)
      << Title(window);
  const std::string info = Output("pdfinfo '" + (dir / "PLOT0001.PDF").string() + "'");
  EXPECT_NE(info.find("792 x 612 pts (letter)"), std::string::npos) << info;
  EXPECT_TRUE(Undated(dir.ReadText("PLOT0001.PDF")) == Undated(replay.ReadText("start.pdf")));
}

// Every command of the menu once, in one run: each screen's F12 picture equals the replay tool's
// picture of the same state, the trace an arrow starts on a plot too. The help texts are one page
// each, so one Enter leaves them. "P" is left out: its figures are random, seeded from the clock.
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
      {"key Right", "{right}", "l-trace.png"},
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

// Closing the window with changes that are not in the file asks first: Escape goes on with
// nothing written, S saves the current file as J does and ends.
TEST_F(WindowProgram, ClosingWithUnsavedChangesAsksFirst) {
  const std::string edit = "F5{right}-2.5{right}{esc}";
  ReplayDir saved;
  ASSERT_EQ(saved.Run(edit + "Jq"), 0) << saved.LastErrors();
  const std::unique_ptr<platform::Page> menu = MenuAfterTheTitle();
  ASSERT_TRUE(menu);

  ReplayDir dir;
  const unsigned long window = Start(dir);
  ASSERT_NE(window, 0u) << "no window; " << dir.ReadText(".window-stderr");
  const Rect place = Geometry(window);
  ASSERT_EQ(ShownDifference(PictureArea(place.x, place.y, place.w, place.h), *menu), 0);
  const std::vector<std::uint8_t> before = dir.ReadBytes("DEFAULT.TPW");
  Type(window, "type F5");
  Type(window, "key Right");
  Type(window, "key minus 2 period 5");
  Type(window, "key Right Escape");

  ASSERT_TRUE(SendCloseRequest(server_->Display(), window));
  EXPECT_EQ(program_.Wait(1s), std::nullopt) << "closed without a question";
  Type(window, "key Escape");
  EXPECT_EQ(program_.Wait(1s), std::nullopt) << "Escape closed the window";
  EXPECT_EQ(dir.ReadBytes("DEFAULT.TPW"), before);

  ASSERT_TRUE(SendCloseRequest(server_->Display(), window));
  Type(window, "type s");
  EXPECT_EQ(program_.Wait(10s), std::optional<int>(0)) << dir.ReadText(".window-stderr");
  EXPECT_EQ(dir.ReadBytes("DEFAULT.TPW"), saved.ReadBytes("DEFAULT.TPW"));
}

// A screen larger than the largest window size tried.
class LargeScreenWindowProgram : public WindowProgram {
 protected:
  LargeScreenWindowProgram() { screen_ = "1600x1200x24"; }
};

// Without a window manager nothing keeps a window at its minimum size: the program grows it back.
TEST_F(WindowProgram, NeverSmallerThan640By480) {
  ReplayDir dir;
  const unsigned long window = Start(dir);
  ASSERT_NE(window, 0u) << "no window; " << dir.ReadText(".window-stderr");
  ASSERT_EQ(std::system(Xdotool("windowsize " + std::to_string(window) + " 300 200").c_str()), 0);
  Rect size;
  for (const auto end = std::chrono::steady_clock::now() + 10s;
       std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(100ms)) {
    size = Geometry(window);
    if (size.w >= 640 && size.h >= 480) break;
  }
  EXPECT_EQ(size.w, 640);
  EXPECT_EQ(size.h, 480);
}

// At every size each pixel of the menu can be read back where it is shown; along an axis scaled
// by a whole number every pixel is repeated exactly, with no smoothing.
TEST_F(LargeScreenWindowProgram, LegibleAtEverySizeAndSharpAtWholeMultiples) {
  const std::unique_ptr<platform::Page> expected = MenuAfterTheTitle();
  ASSERT_TRUE(expected);

  ReplayDir dir;
  const unsigned long window = Start(dir);
  ASSERT_NE(window, 0u) << "no window; " << dir.ReadText(".window-stderr");
  ASSERT_EQ(std::system(Xdotool("windowmove " + std::to_string(window) + " 0 0").c_str()), 0);
  struct Size {
    int width, height;
    int sharpColumns;  // the whole number the columns are scaled by, or 0
    int sharpRows;     // likewise for the rows
  };
  const Size sizes[] = {
      {640, 480, 1, 0},    // the smallest
      {1280, 960, 2, 0},   // twice as wide
      {934, 700, 0, 2},    // twice as tall
      {1001, 777, 0, 0},   // between multiples on both axes
      {1500, 1050, 0, 3},  // letterboxed left and right
  };
  for (const Size& size : sizes) {
    ASSERT_EQ(std::system(Xdotool("windowsize --sync " + std::to_string(window) + " " +
                                  std::to_string(size.width) + " " + std::to_string(size.height))
                              .c_str()),
              0);
    const Rect place = Geometry(window);
    ASSERT_EQ(place.w, size.width);
    const Rect area = PictureArea(place.x, place.y, place.w, place.h);
    ScreenImage shown;
    EXPECT_EQ(ShownDifference(area, *expected, &shown), 0)
        << "pixels misread at " << size.width << " x " << size.height;
    if (size.sharpColumns > 0) {
      EXPECT_TRUE(RepeatedExactly(shown, area, size.sharpColumns, true))
          << "columns smoothed at " << size.width << " x " << size.height;
    }
    if (size.sharpRows > 0) {
      EXPECT_TRUE(RepeatedExactly(shown, area, size.sharpRows, false))
          << "rows smoothed at " << size.width << " x " << size.height;
    }
  }
}

// With no window manager to answer the request, full screen still covers the whole screen and
// shows the whole picture; the same key gives the window its place back.
TEST_F(WindowProgram, FullScreenShowsTheWholePictureWithoutAWindowManager) {
  const std::unique_ptr<platform::Page> expected = MenuAfterTheTitle();
  ASSERT_TRUE(expected);

  ReplayDir dir;
  const unsigned long window = Start(dir);
  ASSERT_NE(window, 0u) << "no window; " << dir.ReadText(".window-stderr");
  const Rect windowed = Geometry(window);
  const Rect area = PictureArea(windowed.x, windowed.y, windowed.w, windowed.h);
  ASSERT_EQ(ShownDifference(area, *expected), 0) << "the menu, windowed";
  for (const char* key : {"F11", "alt+Return"}) {
    Type(window, std::string("key ") + key);
    EXPECT_EQ(ShownDifference(PictureArea(0, 0, 1024, 768), *expected), 0)
        << "full screen by " << key;
    Type(window, std::string("key ") + key);
    EXPECT_EQ(ShownDifference(area, *expected), 0) << "windowed again by " << key;
    const Rect back = Geometry(window);
    EXPECT_EQ(back.w, windowed.w);
    EXPECT_EQ(back.h, windowed.h);
  }
}

// F1 shows the keys over the picture until any key, which goes no further ("a" would open the
// introduction); the page beneath stays the menu all the while. The title names F1.
TEST_F(WindowProgram, F1ShowsTheKeysOverThePageUntilAnyKey) {
  const std::unique_ptr<platform::Page> expected = MenuAfterTheTitle();
  ASSERT_TRUE(expected);
  ReplayDir replay;
  ASSERT_EQ(replay.Run("{picture start.png}"), 125) << replay.LastErrors();
  ReplayDir dir;
  const unsigned long window = Start(dir);
  ASSERT_NE(window, 0u) << "no window; " << dir.ReadText(".window-stderr");
  EXPECT_NE(Title(window).find("F1: keys"), std::string::npos) << Title(window);
  const Rect place = Geometry(window);
  const Rect area = PictureArea(place.x, place.y, place.w, place.h);
  ASSERT_EQ(ShownDifference(area, *expected), 0);

  for (const char* closing : {"type a", "key Right", "key F1"}) {
    Type(window, "key F1");
    long covered = 0;
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         covered < 2000 && std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(100ms);
      const std::optional<ScreenImage> shown = CaptureScreen(server_->Display());
      ASSERT_TRUE(shown.has_value());
      covered = LostPixels(*shown, area, *expected);
    }
    EXPECT_GE(covered, 2000) << "no key list over the menu before " << closing;
    Type(window, closing);
    EXPECT_EQ(ShownDifference(area, *expected), 0) << "the menu after " << closing;
  }
  EXPECT_EQ(PictureDifference(window, dir, replay / "start.png"), 0);
}

// A fatal report stays in the window until a key is pressed or the window is closed, and the
// program then ends with the report's status. A missing PWCAL.DAT is reported with the folder
// it was looked for in and the way to choose another.
TEST_F(WindowProgram, FatalReportStaysUntilAKeyOrTheWindowCloses) {
  for (const bool byKey : {true, false}) {
    ReplayDir dir(false);
    const unsigned long window = StartProgram(PLOTWELL_WINDOW_PROGRAM, dir, {"--dir", "."});
    ASSERT_NE(window, 0u) << "no window; " << dir.ReadText(".window-stderr");
    EXPECT_EQ(program_.Wait(1500ms), std::nullopt) << "the window closed at once";
    const std::string errors = dir.ReadText(".window-stderr");
    EXPECT_NE(errors.find("I/O error 2: open, on PWCAL.DAT: no such file or folder\nin " +
                          dir.Path().string()),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("plotwell --dir FOLDER"), std::string::npos) << errors;
    EXPECT_NE(Output(Xdotool("getwindowname " + std::to_string(window))).find(dir.Path().string()),
              std::string::npos);

    // The report and the lines after it are on the screen: text in each of the first four rows
    // of the console, nothing below them (a busy machine may take a moment to show the last).
    const Rect place = Geometry(window);
    const Rect area = PictureArea(place.x, place.y, place.w, place.h);
    std::array<long, 6> lit{};
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         lit[3] == 0 && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(100ms)) {
      const std::optional<ScreenImage> shown = CaptureScreen(server_->Display());
      ASSERT_TRUE(shown.has_value());
      for (int row = 0; row < 6; ++row) {
        lit[static_cast<std::size_t>(row)] = 0;
        // Each row's band less its edge pixels, which the smoothing shares with the next row.
        for (int y = area.y + row * area.h / 25 + 1; y < area.y + (row + 1) * area.h / 25 - 1; ++y)
          for (int x = area.x; x < area.x + area.w; ++x)
            lit[static_cast<std::size_t>(row)] += shown->At(x, y) != 0;
      }
    }
    for (int row = 0; row < 6; ++row)
      EXPECT_EQ(lit[static_cast<std::size_t>(row)] > 0, row < 4) << "console row " << row + 1;

    std::optional<int> status;
    if (byKey) {
      // A key typed before the wait begins is dropped: one is typed until the program ends.
      for (int tries = 0; tries < 10 && !status; ++tries) {
        [[maybe_unused]] const int typed =
            std::system(Xdotool("windowfocus --sync " + std::to_string(window) + " key x").c_str());
        status = program_.Wait(1s);
      }
    } else {
      ASSERT_TRUE(SendCloseRequest(server_->Display(), window));
    }
    if (!status) status = program_.Wait(10s);
    EXPECT_EQ(status, std::optional<int>(2)) << (byKey ? "by a key" : "by closing");
  }
}

// A folder that cannot be made or entered is a failed start like any other: its report is in
// the window until a key, and the status is 2.
TEST_F(WindowProgram, AFolderThatCannotBeUsedIsReportedInTheWindow) {
  ReplayDir dir(false);
  dir.WriteFile("afile", "");
  const std::string file = (dir / "afile").string();
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    const char* said;
  } cases[] = {
      {"a missing --dir", {"--dir", "missing"}, {}, "cannot enter"},
      {"a --dir that is a file", {"--dir", "afile"}, {}, "cannot enter"},
      {"XDG_DATA_HOME under a file", {}, {"XDG_DATA_HOME=" + file + "/data"}, "cannot make"},
      {"HOME that is a file", {}, {"HOME=" + file, "XDG_DATA_HOME="}, "cannot make"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const unsigned long window =
        StartProgram(PLOTWELL_WINDOW_PROGRAM, dir, c.arguments, c.environment);
    ASSERT_NE(window, 0u) << "no window; " << dir.ReadText(".window-stderr");
    EXPECT_EQ(program_.Wait(1500ms), std::nullopt) << "the window closed at once";
    const std::string errors = dir.ReadText(".window-stderr");
    EXPECT_NE(errors.find(std::string("plotwell: ") + c.said), std::string::npos) << errors;

    // The report is on the console's first row (a busy machine may take a moment to show it).
    const Rect place = Geometry(window);
    const Rect area = PictureArea(place.x, place.y, place.w, place.h);
    long lit = 0;
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         lit == 0 && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(100ms)) {
      const std::optional<ScreenImage> shown = CaptureScreen(server_->Display());
      ASSERT_TRUE(shown.has_value());
      for (int y = area.y + 1; y < area.y + area.h / 25 - 1; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) lit += shown->At(x, y) != 0;
    }
    EXPECT_GT(lit, 0);
    // A key typed before the wait begins is dropped: one is typed until the program ends.
    std::optional<int> status;
    for (int tries = 0; tries < 10 && !status; ++tries) {
      // The window may be gone by the time a key reaches it: that key's outcome is not looked at.
      [[maybe_unused]] const int typed =
          std::system(Xdotool("windowfocus --sync " + std::to_string(window) + " key x").c_str());
      status = program_.Wait(1s);
    }
    EXPECT_EQ(status, std::optional<int>(2));
    // The next case must not find this window while the server still lists it.
    for (const auto end = std::chrono::steady_clock::now() + 5s;
         !Output(Xdotool("search --name '^Plotwell'")).empty() &&
         std::chrono::steady_clock::now() < end;)
      std::this_thread::sleep_for(50ms);
  }
}

TEST(WindowProgramCommandLine, HelpAndBadArguments) {
  const std::string program = PLOTWELL_WINDOW_PROGRAM;
  const std::string help = Output(program + " --help");
  EXPECT_NE(help.find("usage: plotwell [--dir DIR]"), std::string::npos) << help;
  EXPECT_NE(help.find("~/.local/share/plotwell"), std::string::npos) << help;
  EXPECT_EQ(std::system((program + " --help >/dev/null").c_str()), 0);
  for (const char* arguments : {"--bogus", "--dir", "--dir /nonexistent/folder"}) {
    const int raw = std::system((program + " " + arguments + " 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << arguments;
  }
}

// An installation staged under a DESTDIR, started from an empty folder by a user whose home
// folder is empty: it makes ~/.local/share/plotwell, fills it from the installed data files,
// names it in the title and shows the menu.
TEST_F(WindowProgram, InstalledProgramStartsWithAnEmptyHomeFolder) {
  ReplayDir stage(false);
  const std::string install = "DESTDIR=" + stage.Path().string() + " cmake --install " +
                              PLOTWELL_BINARY_DIR + " --prefix /usr/local >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  const std::filesystem::path prefix = stage / "usr/local";
  for (const char* file :
       {"bin/plotwell", "bin/plotwell-replay", "share/plotwell/PWCAL.DAT",
        "share/plotwell/PW_INTRO.TXT", "share/plotwell/PW_INSTR.TXT",
        "share/applications/plotwell.desktop", "share/icons/hicolor/128x128/apps/plotwell.png",
        "share/man/man1/plotwell.1"})
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;

  const std::unique_ptr<platform::Page> expected = MenuAfterTheTitle();
  ASSERT_TRUE(expected);

  ReplayDir home(false);
  ReplayDir elsewhere(false);
  const unsigned long window = StartProgram((prefix / "bin/plotwell").string(), elsewhere, {},
                                            {"HOME=" + home.Path().string(), "XDG_DATA_HOME="});
  ASSERT_NE(window, 0u) << "no window; " << elsewhere.ReadText(".window-stderr");
  EXPECT_EQ(Output(Xdotool("getwindowname " + std::to_string(window))),
            "Plotwell - ~/.local/share/plotwell (F1: keys)\n");
  const Rect place = Geometry(window);
  EXPECT_EQ(ShownDifference(PictureArea(place.x, place.y, place.w, place.h), *expected), 0)
      << elsewhere.ReadText(".window-stderr");

  const std::filesystem::path folder = home / ".local/share/plotwell";
  const ReplayDir data;  // the data files as the project ships them
  for (const char* name : {"PWCAL.DAT", "PW_INTRO.TXT", "PW_INSTR.TXT"})
    EXPECT_EQ(home.ReadText(".local/share/plotwell/" + std::string(name)), data.ReadText(name))
        << name;
  for (const char* name : {"DEFAULT.TPW", "STANDARD.TPW"})
    EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
  Type(window, "type q");
  EXPECT_EQ(program_.Wait(10s), std::optional<int>(0)) << elsewhere.ReadText(".window-stderr");
  // Nothing is written to the folder it was started from.
  for (const auto& entry : std::filesystem::directory_iterator(elsewhere.Path()))
    EXPECT_EQ(entry.path().filename(), ".window-stderr");
}

}  // namespace
