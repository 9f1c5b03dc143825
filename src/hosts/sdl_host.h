// SdlHost: the window program's host. One resizable window, never smaller than 640 x 480,
// shows the machine's screen with the 640 x 350 picture stretched to the 4:3 shape of the
// monitors it was made for and letterboxed in black: pixel-sharp along an axis scaled by a
// whole number, smoothed in between so that no row or column of a glyph is lost. Alt+Enter
// and F11 toggle full screen, with or without a window manager. F12 or PrintScreen writes the
// shown screen's picture to the next free PLOTnnnn.PNG (1280 x 960) and PLOTnnnn.SVG in the
// current directory, Shift+F12 also PLOTnnnn.PDF on an A4 page (a Letter page when the
// locale's paper is Letter), Ctrl with either in the style for printing (see
// picture_files.h). The pictures are written from a copy of the page on a thread of their
// own, so the window goes on at once; a notice over the picture says they are being written,
// and then, with the window title, what was written or what failed, for two seconds. Closing
// the window ends the program with status 0 (ProgramExit), once the pictures are written. F1 shows
// the keys of the screen and of the window over the picture until any key, which goes no further
// (key_help.h); the title names F1.
// Frames are presented only when the display's change count moved: at once when the program
// waits for a key, at most 60 a second while it draws and tests for keys or pauses. Waiting
// for a key and pausing block on the event queue. The clock is the real local time of day.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "hosts/picture_files.h"
#include "platform/host.h"
#include "platform/page.h"
#include "platform/result.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace hosts {

class SdlHost final : public platform::Host {
 public:
  // `title`: the window's title, which names the folder the program works in.
  explicit SdlHost(std::string title = "Plotwell") : title_(std::move(title) + " (F1: keys)") {}
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

  void Attach(platform::ShownScreen& screen) override { screen_ = &screen; }
  // Opens the window on the first call; later calls return at once.
  platform::Status OpenDisplay() override;
  int ReadKey() override;
  bool KeyWaiting() override;
  platform::TimeOfDay Now() override;
  void PauseMs(int milliseconds) override;

  bool WindowOpen() const { return texture_ != nullptr; }
  // Shows the screen until a key is pressed or the window is closed; keys typed before the
  // call are dropped, so that none of them ends the wait unseen.
  void WaitForKeyOrClose();

  // Asked when the window's close button is pressed: the program ends (status 0) only when it
  // returns true. Without one the program always ends.
  void SetCloseCheck(std::function<bool()> check) { closeCheck_ = std::move(check); }

 private:
  void Handle(const SDL_Event& event);
  void HandleKeyDown(const SDL_Event& event);
  void PollEvents();
  // Throttled skips the frame when the last one was shown less than a frame's time ago.
  enum class Pace { Now, Throttled };
  void Present(Pace pace);
  void Draw(const platform::Page& page);
  bool SizeTexture(int width, int height);
  void FillTexture(const platform::Page& page, int across, int down);
  void ToggleFullScreen();
  void SavePictures(const NumberedPictures& what);
  void ShowWritten();
  void ShowNotice(const std::string& text);
  void DrawNotice(const SDL_Rect& picture);
  void ShowKeyHelp();
  void CloseKeyHelp();
  void DrawKeyHelp(const SDL_Rect& picture);
  void KeepMinimumSize();

  std::string title_;
  platform::ShownScreen* screen_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;  // the texture holds the picture repeated a whole number of times
  int textureHeight_ = 0;
  struct Place {
    int x = 0, y = 0, w = 0, h = 0;
  } windowed_;  // where the window was before it went full screen
  bool videoStarted_ = false;
  std::deque<int> keys_;
  std::uint64_t presentedChanges_ = ~0ull;
  std::uint64_t lastPresentMs_ = 0;
  std::uint64_t lastPollMs_ = 0;
  bool redraw_ = false;            // the window lost its picture (exposed, resized)
  SDL_Texture* notice_ = nullptr;  // shown over the picture until noticeUntilMs_
  int noticeWidth_ = 0, noticeHeight_ = 0;
  std::uint64_t noticeUntilMs_ = 0;
  SDL_Texture* keyHelp_ = nullptr;  // shown over the picture until a key
  int keyHelpWidth_ = 0, keyHelpHeight_ = 0;
  std::function<bool()> closeCheck_;
  bool swallowText_ = false;  // the text of the key that closed the key help is dropped
  // The pictures being written, one set at a time; the outcome waits for the main thread,
  // which the event `writtenEvent_` wakes.
  std::thread writer_;
  bool writing_ = false;
  std::mutex writtenMutex_;
  std::optional<platform::Result<std::string>> written_;
  std::uint32_t writtenEvent_ = 0;
};

}  // namespace hosts
