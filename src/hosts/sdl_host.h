// SdlHost: the window program's host. One resizable window shows the machine's screen, each
// pixel scaled nearest-neighbour, the 640 x 350 picture stretched to the 4:3 shape of the
// monitors it was made for and letterboxed in black. Alt+Enter and F11 toggle full screen;
// F12 or PrintScreen writes the shown screen's picture to the next free PLOTnnnn.PNG (1280 x
// 960) and PLOTnnnn.SVG in the current directory, Shift+F12 also PLOTnnnn.PDF (see
// picture_files.h), and says what was written, or what failed, in the window title and in a
// notice over the picture for two seconds; closing the window ends the program with status 0
// (ProgramExit).
// Frames are presented only when the display's change count moved: at once when the program
// waits for a key, at most 60 a second while it draws and tests for keys or pauses. Waiting
// for a key blocks on the event queue. The clock is the real local time of day.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/host.h"
#include "platform/page.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct SDL_Rect;

namespace hosts {

class SdlHost final : public platform::Host {
 public:
  SdlHost() = default;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

  void Attach(platform::ShownScreen& screen) override { screen_ = &screen; }
  // Opens the window on the first call; later calls return at once.
  std::string OpenDisplay() override;
  int ReadKey() override;
  bool KeyWaiting() override;
  platform::TimeOfDay Now() override;
  void PauseMs(int milliseconds) override;

 private:
  void Handle(const SDL_Event& event);
  void HandleKeyDown(const SDL_Event& event);
  void PollEvents();
  void Present(bool throttled);
  void Draw(const platform::Page& page);
  void ToggleFullScreen();
  void SavePictures(bool withPdf);
  void ShowNotice(const std::string& text);
  void DrawNotice(const SDL_Rect& picture);

  platform::ShownScreen* screen_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool videoStarted_ = false;
  std::deque<int> keys_;
  std::uint64_t presentedChanges_ = ~0ull;
  std::uint64_t lastPresentMs_ = 0;
  std::uint64_t lastPollMs_ = 0;
  bool redraw_ = false;            // the window lost its picture (exposed, resized)
  SDL_Texture* notice_ = nullptr;  // shown over the picture until noticeUntilMs_
  int noticeWidth_ = 0, noticeHeight_ = 0;
  std::uint64_t noticeUntilMs_ = 0;
};

}  // namespace hosts
