#include "hosts/sdl_host.h"

#include <SDL.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string_view>

#include "hosts/key_help.h"
#include "hosts/notice.h"
#include "hosts/picture_files.h"
#include "hosts/window_icon.h"
#include "platform/keyboard.h"
#include "platform/page.h"
#include "platform/program_exit.h"

namespace hosts {

namespace {

using enum platform::KeyCode;
using platform::ScreenHeight;
using platform::ScreenWidth;

constexpr std::uint64_t FrameMs = 1000 / 60;
// The window is never smaller than the 4:3 picture at one screen pixel a column.
constexpr int MinimumWidth = 640;
constexpr int MinimumHeight = 480;
constexpr std::uint64_t PollMs = 2;  // how often a test for a waiting key looks at the queue
constexpr std::uint64_t NoticeMs = 2000;
// The keys the window handles itself, added to the key help of every screen.
constexpr std::string_view WindowKeys =
    "F11 or Alt+Enter: full screen on and off\n"
    "F12 or PrintScreen: write the picture (PNG and SVG)\n"
    "Shift+F12: write the picture as PDF too\n"
    "Ctrl+F12: write the pictures for printing\n";

// The paper of the user's locale (LC_PAPER): Letter when it says so, else A4. The paper's
// width is an item of the GNU C library's nl_langinfo (an enumerator, not a macro).
PaperSize LocalePaper() {
  PaperSize paper = PaperSize::A4;
#ifdef __GLIBC__
  if (locale_t locale = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr))) {
    const auto widthMm =
        static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
    if (widthMm == 216) paper = PaperSize::Letter;
    freelocale(locale);
  }
#endif
  return paper;
}

// The picture is shown at 4:3, the shape of the monitors 640 x 350 was made for.
SDL_Rect Letterbox(int width, int height) {
  int w = width, h = width * 3 / 4;
  if (h > height) {
    h = height;
    w = height * 4 / 3;
  }
  return SDL_Rect{(width - w) / 2, (height - h) / 2, w, h};
}

// How many times each pixel is repeated along an axis before the picture is smoothed to the
// `shown` pixels it covers on the screen. Below twice the size the count is rounded up, so
// that smoothing down keeps at least half of one shown pixel for each row and column; from
// twice the size on it is rounded down, which keeps the repeated picture no larger than the
// screen. At a whole multiple it is that multiple and nothing is smoothed.
int RepeatCount(int shown, int length) {
  if (shown < 2 * length) return std::max(1, (shown + length - 1) / length);
  return shown / length;
}

// A window whose height is a whole multiple of 240 filling most of the usable screen.
void InitialWindowSize(int& width, int& height) {
  SDL_Rect usable{0, 0, 1280, 1024};
  SDL_GetDisplayUsableBounds(0, &usable);
  int steps = std::max(2, usable.h * 85 / 100 / 240);
  while (steps > 2 && steps * 320 > usable.w) --steps;
  height = steps * 240;
  width = steps * 320;
}

int ExtendedCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return KeyUp;
    case SDLK_DOWN:
      return KeyDown;
    case SDLK_LEFT:
      return KeyLeft;
    case SDLK_RIGHT:
      return KeyRight;
    case SDLK_HOME:
      return KeyHome;
    case SDLK_END:
      return KeyEnd;
    case SDLK_PAGEUP:
      return KeyPgUp;
    case SDLK_PAGEDOWN:
      return KeyPgDn;
    case SDLK_INSERT:
      return KeyIns;
    case SDLK_DELETE:
      return KeyDel;
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return KeyF1 + (key - SDLK_F1);
  return -1;
}

// With Num Lock off the keypad is a second set of cursor keys; with it on, its digits come
// as text.
int KeypadCursorCode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_8:
      return KeyUp;
    case SDL_SCANCODE_KP_2:
      return KeyDown;
    case SDL_SCANCODE_KP_4:
      return KeyLeft;
    case SDL_SCANCODE_KP_6:
      return KeyRight;
    case SDL_SCANCODE_KP_7:
      return KeyHome;
    case SDL_SCANCODE_KP_1:
      return KeyEnd;
    case SDL_SCANCODE_KP_9:
      return KeyPgUp;
    case SDL_SCANCODE_KP_3:
      return KeyPgDn;
    case SDL_SCANCODE_KP_0:
      return KeyIns;
    case SDL_SCANCODE_KP_PERIOD:
      return KeyDel;
    default:
      return -1;
  }
}

bool IsModifier(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
      return true;
    default:
      return false;
  }
}

// Whether the key also comes as text input: a printable key without Ctrl or Alt, or a keypad
// key with Num Lock on.
bool TypesText(const SDL_Keysym& key) {
  if (key.mod & (KMOD_CTRL | KMOD_ALT)) return false;
  if (key.sym >= 32 && key.sym < 127) return true;
  return (key.mod & KMOD_NUM) && key.scancode >= SDL_SCANCODE_KP_DIVIDE &&
         key.scancode <= SDL_SCANCODE_KP_PERIOD && key.sym != SDLK_KP_ENTER;
}

int PlainCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyEnter;
    case SDLK_ESCAPE:
      return KeyEscape;
    case SDLK_BACKSPACE:
      return KeyBackspace;
    case SDLK_TAB:
      return KeyTab;
    default:
      return -1;
  }
}

// The program's icon on the window's frame, in the task bar and the window switcher; a window
// whose icon cannot be set works as well.
void SetIcon(SDL_Window* window) {
  // SDL only reads the pixels, to copy them into the window's icon property.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(WindowIcon.data()), WindowIconSize, WindowIconSize, 32,
      WindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

SdlHost::~SdlHost() {
  if (writer_.joinable()) writer_.join();
  if (keyHelp_) SDL_DestroyTexture(keyHelp_);
  if (notice_) SDL_DestroyTexture(notice_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_Quit();
}

platform::Status SdlHost::OpenDisplay() {
  if (texture_) return platform::Status::Ok();
  // Without a display SDL would quietly open an invisible offscreen window; only the real
  // drivers are asked for, unless the user chose one.
  if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The software renderer draws into the window's own framebuffer; without this SDL would
  // first load the OpenGL driver to see whether it could draw that framebuffer faster.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!videoStarted_) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return platform::Status::Fail(SDL_GetError());
    videoStarted_ = true;
    writtenEvent_ = SDL_RegisterEvents(1);
    if (writtenEvent_ == static_cast<std::uint32_t>(-1)) writtenEvent_ = 0;
  }
  int width = 0, height = 0;
  InitialWindowSize(width, height);
  if (!window_)
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, SDL_WINDOW_RESIZABLE);
  if (!window_) return platform::Status::Fail(SDL_GetError());
  SetIcon(window_);
  SDL_SetWindowMinimumSize(window_, MinimumWidth, MinimumHeight);
  // The picture changes seldom and is small: the software renderer presents it fast enough
  // and keeps no graphics driver in memory.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return platform::Status::Fail(SDL_GetError());
  if (!SizeTexture(ScreenWidth, ScreenHeight)) return platform::Status::Fail(SDL_GetError());
  SDL_StartTextInput();
  redraw_ = true;
  return platform::Status::Ok();
}

int SdlHost::ReadKey() {
  PollEvents();
  while (keys_.empty()) {
    Present(Pace::Now);
    SDL_Event event;
    if (notice_) {
      // The notice goes when its time is up, even with no event to wake the wait.
      const std::uint64_t now = SDL_GetTicks64();
      const auto left = static_cast<int>(noticeUntilMs_ > now ? noticeUntilMs_ - now : 0);
      if (SDL_WaitEventTimeout(&event, std::max(left, 1))) Handle(event);
      continue;
    }
    if (!SDL_WaitEvent(&event)) {
      // Only a host whose display never opened has no queue to wait on.
      std::fprintf(stderr, "Graphics error: %s\n", SDL_GetError());
      throw platform::ProgramExit{1};
    }
    Handle(event);
  }
  Present(Pace::Now);
  const int code = keys_.front();
  keys_.pop_front();
  return code;
}

bool SdlHost::KeyWaiting() {
  Present(Pace::Throttled);
  if (keys_.empty() && SDL_GetTicks64() - lastPollMs_ >= PollMs) PollEvents();
  return !keys_.empty();
}

platform::TimeOfDay SdlHost::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return platform::TimeOfDay{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                             static_cast<int>(now.tv_nsec / 10'000'000)};
}

// Waits on the event queue rather than sleeping, so that the window stays responsive, keys
// typed meanwhile are kept, and a frame held back by the 60-a-second limit is still shown.
void SdlHost::PauseMs(int milliseconds) {
  const std::uint64_t end =
      SDL_GetTicks64() + static_cast<std::uint64_t>(std::max(0, milliseconds));
  Present(Pace::Throttled);
  for (std::uint64_t now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
    std::uint64_t wait = end - now;
    if (presentedChanges_ != screen_->Changes() || redraw_)
      wait = std::min(wait, lastPresentMs_ + FrameMs > now ? lastPresentMs_ + FrameMs - now : 0);
    if (notice_) wait = std::min(wait, noticeUntilMs_ > now ? noticeUntilMs_ - now : 0);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<std::uint64_t>(wait, 1))))
      Handle(event);
    Present(Pace::Throttled);
  }
}

void SdlHost::WaitForKeyOrClose() {
  if (!texture_) return;
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  keys_.clear();
  while (keys_.empty()) {
    Present(Pace::Now);
    SDL_Event event;
    if (!SDL_WaitEvent(&event) || event.type == SDL_QUIT) return;
    Handle(event);
  }
}

void SdlHost::PollEvents() {
  lastPollMs_ = SDL_GetTicks64();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void SdlHost::Handle(const SDL_Event& event) {
  if (event.type == writtenEvent_ && writtenEvent_ != 0) {
    ShowWritten();
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      if (!closeCheck_ || closeCheck_()) throw platform::ProgramExit{0};
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) KeepMinimumSize();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        redraw_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event);
      break;
    case SDL_TEXTINPUT:
      // Printable characters come as typed, shifted or from the keyboard layout. Characters
      // outside ASCII have no agreed place in the machine's character set and are dropped.
      if (swallowText_) {
        swallowText_ = false;
        break;
      }
      for (const char* c = event.text.text; *c; ++c)
        if (*c >= 32 && *c < 127) keys_.push_back(*c);
      break;
    default:
      break;
  }
}

void SdlHost::HandleKeyDown(const SDL_Event& event) {
  const SDL_Keysym& key = event.key.keysym;
  if (keyHelp_) {
    if (IsModifier(key.sym)) return;
    CloseKeyHelp();
    swallowText_ = TypesText(key);
    return;
  }
  swallowText_ = false;
  if (key.sym == SDLK_F1) {
    if (!event.key.repeat) ShowKeyHelp();
    return;
  }
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  if ((enter && alt) || key.sym == SDLK_F11) {
    if (!event.key.repeat) ToggleFullScreen();
    return;
  }
  if (key.sym == SDLK_F12 || key.sym == SDLK_PRINTSCREEN) {
    const bool withPdf = (key.mod & KMOD_SHIFT) != 0;
    const PictureStyle style =
        (key.mod & KMOD_CTRL) != 0 ? PictureStyle::Paper : PictureStyle::Screen;
    if (!event.key.repeat) SavePictures({withPdf, style, withPdf ? LocalePaper() : PaperSize::A4});
    return;
  }
  if (const int code = PlainCode(key.sym); code >= 0) {
    keys_.push_back(code);
    return;
  }
  int extended = ExtendedCode(key.sym);
  if (extended < 0 && !(key.mod & KMOD_NUM)) extended = KeypadCursorCode(key.scancode);
  if (extended >= 0) {
    keys_.push_back(KeyExtended);
    keys_.push_back(extended);
  }
}

void SdlHost::Present(Pace pace) {
  if (!texture_) return;
  if (notice_ && SDL_GetTicks64() >= noticeUntilMs_) {
    SDL_DestroyTexture(notice_);
    notice_ = nullptr;
    redraw_ = true;
  }
  const std::uint64_t changes = screen_->Changes();
  if (changes == presentedChanges_ && !redraw_) return;
  const std::uint64_t now = SDL_GetTicks64();
  if (pace == Pace::Throttled && now - lastPresentMs_ < FrameMs) return;
  Draw(screen_->Picture());
  presentedChanges_ = changes;
  lastPresentMs_ = now;
  redraw_ = false;
}

// Nearest-neighbour scaling by a fraction repeats some rows and not others, and shrinking drops
// rows, so thin strokes of text vanish or thicken at random. The picture is instead repeated a
// whole number of times along each axis as it is put into the texture (pixel-sharp), and the
// texture smoothed to the shown size, so that at whole multiples it stays sharp and in between
// each row and column blends only with its neighbours at its edges.
void SdlHost::Draw(const platform::Page& page) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const SDL_Rect target = Letterbox(width, height);
  const int across = RepeatCount(target.w, ScreenWidth);
  const int down = RepeatCount(target.h, ScreenHeight);
  if (!SizeTexture(across * ScreenWidth, down * ScreenHeight)) return;
  FillTexture(page, across, down);
  const bool whole = across * ScreenWidth == target.w && down * ScreenHeight == target.h;
  SDL_SetTextureScaleMode(texture_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  DrawNotice(target);
  DrawKeyHelp(target);
  SDL_RenderPresent(renderer_);
}

// The texture is made again only when the repeated picture's size changes. It takes the
// window's own pixel format where that has 32 bits, so that smoothing needs no converted copy.
bool SdlHost::SizeTexture(int width, int height) {
  if (texture_ && textureWidth_ == width && textureHeight_ == height) return true;
  std::uint32_t format = SDL_GetWindowPixelFormat(window_);
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888)
    format = SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) return false;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = texture;
  textureWidth_ = width;
  textureHeight_ = height;
  return true;
}

// Each pixel of the page `across` times in its row, each row `down` times.
void SdlHost::FillTexture(const platform::Page& page, int across, int down) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = 0xFF000000u | (platform::Palette[i].r << 16) | (platform::Palette[i].g << 8) |
                 platform::Palette[i].b;
  auto* base = static_cast<std::uint8_t*>(pixels);
  for (int y = 0; y < ScreenHeight; ++y) {
    const std::uint8_t* from = page.Row(y);
    auto* first = reinterpret_cast<std::uint32_t*>(base + y * down * pitch);
    for (int x = 0; x < ScreenWidth; ++x)
      std::fill_n(first + x * across, across, colours[from[x] & 15]);
    for (int copy = 1; copy < down; ++copy)
      std::copy_n(first, textureWidth_,
                  reinterpret_cast<std::uint32_t*>(base + (y * down + copy) * pitch));
  }
  SDL_UnlockTexture(texture_);
}

// Without a window manager nobody answers SDL's request for full screen: SDL takes the window
// to be the size of the display while it keeps its old size, and the picture is drawn cropped.
// So the window is first moved and sized to cover the display itself, and given its windowed
// place back afterwards; a window manager then makes it full screen as asked.
void SdlHost::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (full) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  } else {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  redraw_ = true;
}

// The pictures go into the program's folder, the current directory. The copy of the page is
// the writer's alone: drawing on the page goes on meanwhile.
void SdlHost::SavePictures(const NumberedPictures& what) {
  if (writing_) {
    ShowNotice("Still writing the last pictures");
    return;
  }
  if (writer_.joinable()) writer_.join();
  auto page = std::make_shared<const platform::Page>(screen_->Picture());
  writing_ = true;
  ShowNotice("Writing the pictures...");
  writer_ = std::thread([this, page, what] {
    platform::Result<std::string> outcome = WriteNumberedPictures(".", *page, what);
    {
      const std::lock_guard<std::mutex> lock(writtenMutex_);
      written_ = std::move(outcome);
    }
    SDL_Event done{};
    done.type = writtenEvent_;
    SDL_PushEvent(&done);
  });
}

void SdlHost::ShowWritten() {
  std::optional<platform::Result<std::string>> written;
  {
    const std::lock_guard<std::mutex> lock(writtenMutex_);
    written.swap(written_);
  }
  if (!written) return;
  writer_.join();
  writing_ = false;
  const std::string& notice = *written ? written->Value() : written->Error().Reason;
  SDL_SetWindowTitle(window_, (title_ + " - " + notice).c_str());
  ShowNotice(notice);
}

void SdlHost::ShowNotice(const std::string& text) {
  if (notice_) SDL_DestroyTexture(notice_);
  const NoticeImage image = MakeNotice(text);
  notice_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              image.width, image.height);
  if (!notice_) return;
  SDL_UpdateTexture(notice_, nullptr, image.argb.data(), image.width * 4);
  SDL_SetTextureScaleMode(notice_, SDL_ScaleModeNearest);
  noticeWidth_ = image.width;
  noticeHeight_ = image.height;
  noticeUntilMs_ = SDL_GetTicks64() + NoticeMs;
  redraw_ = true;
}

// Near the bottom of the picture, centred, at a whole scale that keeps it legible and inside.
void SdlHost::DrawNotice(const SDL_Rect& picture) {
  if (!notice_) return;
  int scale = std::max(1, picture.w / ScreenWidth);
  while (scale > 1 && noticeWidth_ * scale > picture.w) --scale;
  const int w = noticeWidth_ * scale, h = noticeHeight_ * scale;
  const SDL_Rect at{picture.x + (picture.w - w) / 2, picture.y + picture.h - h - 8 * scale, w, h};
  SDL_RenderCopy(renderer_, notice_, nullptr, &at);
}

void SdlHost::ShowKeyHelp() {
  const NoticeImage image = MakeNotice(KeyHelpText(screen_->Said().Keys(), WindowKeys));
  keyHelp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                               image.width, image.height);
  if (!keyHelp_) return;
  SDL_UpdateTexture(keyHelp_, nullptr, image.argb.data(), image.width * 4);
  SDL_SetTextureScaleMode(keyHelp_, SDL_ScaleModeNearest);
  keyHelpWidth_ = image.width;
  keyHelpHeight_ = image.height;
  redraw_ = true;
}

void SdlHost::CloseKeyHelp() {
  SDL_DestroyTexture(keyHelp_);
  keyHelp_ = nullptr;
  redraw_ = true;
}

// Centred on the picture, at the largest whole scale that keeps it inside.
void SdlHost::DrawKeyHelp(const SDL_Rect& picture) {
  if (!keyHelp_) return;
  int scale = std::max(1, std::min(picture.w / keyHelpWidth_, picture.h / keyHelpHeight_));
  scale = std::min(scale, std::max(1, picture.w / ScreenWidth));
  const int w = keyHelpWidth_ * scale, h = keyHelpHeight_ * scale;
  const SDL_Rect at{picture.x + (picture.w - w) / 2, picture.y + (picture.h - h) / 2, w, h};
  SDL_RenderCopy(renderer_, keyHelp_, nullptr, &at);
}

// A window manager keeps the window at its minimum size; without one a resize from outside
// goes through, and the window grows back.
void SdlHost::KeepMinimumSize() {
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width < MinimumWidth || height < MinimumHeight)
    SDL_SetWindowSize(window_, std::max(width, MinimumWidth), std::max(height, MinimumHeight));
}

}  // namespace hosts
