#include "hosts/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/page.h"

// The page's script (web/page.js) sets up `Module.page` before the program starts; these
// are the only calls into it. The ones that wait are named in ASYNCIFY_IMPORTS.
// clang-format off
EM_ASYNC_JS(int, plotwell_wait_key, (), { return await Module.page.waitKey(); });
EM_ASYNC_JS(void, plotwell_sleep, (double milliseconds), { await Module.page.sleep(milliseconds); });
EM_ASYNC_JS(int, plotwell_sync, (), { return await Module.page.sync(); });
// A key already queued is taken at once, without suspending the program.
EM_JS(int, plotwell_take_key, (), { return Module.page.takeKey(); });
// The page keeps the number of queued keys in `count`, so a test for a waiting key reads memory
// instead of calling out of the program.
EM_JS(void, plotwell_share_key_count, (int* count), {
  Module.page.shareKeyCount((n) => { HEAP32[count >> 2] = n; });
});
// Rows `top` to `bottom` (exclusive) of the picture changed.
EM_JS(void, plotwell_present, (const std::uint8_t* rgba, int width, int height, int top, int bottom), {
  Module.page.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height,
                      top, bottom);
});
// The console's text (null when unchanged) and the screen's words (null when unchanged).
EM_JS(void, plotwell_words, (const char* text, int length, const char* description, const char* readout), {
  Module.page.words(text ? HEAPU8.subarray(text, text + length) : null,
                    description ? UTF8ToString(description) : null,
                    readout ? UTF8ToString(readout) : null);
});
EM_JS(void, plotwell_ended, (int status), { Module.page.ended(status); });
EM_JS(double, plotwell_local_ms_of_day, (), {
  const d = new Date();
  return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
});
// clang-format on

namespace hosts {

namespace {

// Pauses shorter than this are added up and slept together, since the browser's timers are
// coarser than a millisecond and every sleep costs a turn of its event loop.
constexpr double ShortestSleepMs = 8;

static_assert(platform::ScreenWidth % 8 == 0);

// The canvas's colours of two pixels (the bytes red, green, blue and opaque alpha of each, in
// memory order) by their two palette indices, the first in the low four bits.
const std::array<std::uint64_t, 256>& PixelPairs() {
  static const std::array<std::uint64_t, 256> pairs = [] {
    std::array<std::uint64_t, 256> table{};
    const auto word = [](std::size_t index) -> std::uint64_t {
      const platform::Rgb& c = platform::Palette[index];
      return c.r | (c.g << 8) | (c.b << 16) | (0xFFu << 24);
    };
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = word(i & 15) | (word(i >> 4) << 32);
    return table;
  }();
  return pairs;
}

// Brings one row of the canvas's colours up to date with the row of palette indices `now`,
// where it differs from `shown` (the indices the colours were made from, then updated): the
// row is compared eight pixels at a time, and converted from the first eight that differ on.
// False when the row was the same.
bool UpdateRow(const std::uint8_t* now, std::uint8_t* shown, std::uint32_t* rgba) {
  int x = 0;
  for (; x < platform::ScreenWidth; x += 8) {
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    std::memcpy(&before, shown + x, sizeof before);
    std::memcpy(&after, now + x, sizeof after);
    if (before != after) break;
  }
  if (x == platform::ScreenWidth) return false;
  const std::array<std::uint64_t, 256>& pairs = PixelPairs();
  for (; x < platform::ScreenWidth; x += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, now + x, sizeof eight);
    std::memcpy(shown + x, &eight, sizeof eight);
    // Byte 2k now holds pixel 2k's index in its low bits and pixel 2k+1's in its high bits.
    const std::uint64_t low = eight & 0x0F0F0F0F0F0F0F0Full;
    const std::uint64_t twos = low | (low >> 4);
    for (int k = 0; k < 4; ++k) {
      const std::uint64_t two = pairs[(twos >> (16 * k)) & 0xFFu];
      std::memcpy(rgba + x + 2 * k, &two, sizeof two);
    }
  }
  return true;
}

}  // namespace

int WebHost::ReadKey() {
  Present();
  return keyHelpFilter_.Read([this] { return WaitKey(); },
                             [this](bool shown) { ShowKeyHelp(shown); });
}

int WebHost::WaitKey() {
  const int code = keysQueued_ > 0 ? plotwell_take_key() : plotwell_wait_key();
  lastTurnMs_ = emscripten_get_now();
  pauseUntilMs_ = lastTurnMs_;
  return code & 255;
}

void WebHost::ShowKeyHelp(bool shown) {
  keyHelp_ = shown ? MakeNotice(KeyHelpText(screen_->Said().Keys())) : NoticeImage{};
  keyHelpChanged_ = true;
  Present();
}

// Centred on the picture, clipped to it.
void WebHost::DrawKeyHelp() {
  const int left = (platform::ScreenWidth - keyHelp_.width) / 2;
  const int top = std::max(0, (platform::ScreenHeight - keyHelp_.height) / 2);
  for (int y = 0; y < keyHelp_.height && top + y < platform::ScreenHeight; ++y) {
    for (int x = 0; x < keyHelp_.width; ++x) {
      if (left + x < 0 || left + x >= platform::ScreenWidth) continue;
      // The notice is 0xAARRGGBB; the canvas takes the bytes red, green, blue, alpha.
      const std::uint32_t argb = keyHelp_.argb[static_cast<std::size_t>(y) * keyHelp_.width + x];
      rgba_[static_cast<std::size_t>(top + y) * platform::ScreenWidth + left + x] =
          ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16) | 0xFF000000u;
    }
  }
}

void WebHost::Attach(platform::ShownScreen& screen) {
  screen_ = &screen;
  plotwell_share_key_count(const_cast<int*>(&keysQueued_));
}

// The clock is looked at on every 16th test only: a test costs little, a look at the clock more.
bool WebHost::KeyWaiting() {
  if (++tests_ % 16 == 0 && emscripten_get_now() - lastTurnMs_ >= YieldMs) {
    Present();
    plotwell_sleep(0);
    lastTurnMs_ = emscripten_get_now();
  }
  return keysQueued_ > 0 || keyHelpFilter_.CodeKept();
}

platform::TimeOfDay WebHost::Now() {
  const auto ms = static_cast<long>(plotwell_local_ms_of_day());
  const long hundredths = ms / 10;
  return platform::TimeOfDay{
      static_cast<int>(hundredths / 360000), static_cast<int>(hundredths / 6000 % 60),
      static_cast<int>(hundredths / 100 % 60), static_cast<int>(hundredths % 100)};
}

void WebHost::PauseMs(int milliseconds) {
  const double now = emscripten_get_now();
  pauseUntilMs_ = std::max(pauseUntilMs_, now) + std::max(milliseconds, 0);
  if (pauseUntilMs_ - now < ShortestSleepMs) return;
  Present();
  plotwell_sleep(pauseUntilMs_ - now);
  lastTurnMs_ = emscripten_get_now();
}

void WebHost::ShowEnd(int status) {
  plotwell_ended(status);
}

void WebHost::Present() {
  if (screen_ == nullptr) return;
  if (screen_->Changes() == presented_ && !keyHelpChanged_) {
    PresentWords();
    return;
  }
  presented_ = screen_->Changes();
  // The key help opened or closed: every row again, so that the rows under it are put back.
  if (keyHelpChanged_) shown_.clear();
  keyHelpChanged_ = false;
  const platform::Page& page = screen_->Picture();
  constexpr std::size_t width = platform::ScreenWidth;
  const std::size_t pixels = width * platform::ScreenHeight;
  if (shown_.size() != pixels) {
    shown_.assign(pixels, 0xFF);  // no palette index: every row differs the first time
    rgba_.resize(pixels);
  }
  const std::uint8_t* now = page.Pixels().data();
  int top = -1;
  int bottom = 0;
  for (int y = 0; y < platform::ScreenHeight; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width;
    if (!UpdateRow(now + at, shown_.data() + at, rgba_.data() + at)) continue;
    if (top < 0) top = y;
    bottom = y + 1;
  }
  if (top >= 0 && !keyHelp_.argb.empty()) {
    DrawKeyHelp();
    const int helpTop = std::max(0, (platform::ScreenHeight - keyHelp_.height) / 2);
    top = std::min(top, helpTop);
    bottom = std::max(bottom, std::min(platform::ScreenHeight, helpTop + keyHelp_.height));
  }
  if (top >= 0) {
    plotwell_present(reinterpret_cast<const std::uint8_t*>(rgba_.data()), platform::ScreenWidth,
                     platform::ScreenHeight, top, bottom);
  }
  PresentWords();
}

void WebHost::PresentWords() {
  std::string text = screen_->ConsoleText();
  const bool textChanged = text != mirrored_;
  if (textChanged) mirrored_ = std::move(text);
  const platform::ScreenText& said = screen_->Said();
  const bool saidChanged = said.Changes() != said_;
  said_ = said.Changes();
  if (!textChanged && !saidChanged) return;
  plotwell_words(textChanged ? mirrored_.data() : nullptr, static_cast<int>(mirrored_.size()),
                 saidChanged ? said.Description().c_str() : nullptr,
                 saidChanged ? said.Readout().c_str() : nullptr);
}

platform::Result<int> SyncedFileSystem::Create(const std::string& name) {
  platform::Result<int> handle = disk_.Create(name);
  if (handle) writing_.insert(handle.Value());
  return handle;
}

platform::Status SyncedFileSystem::Close(int handle) {
  const bool written = writing_.erase(handle) > 0;
  platform::Status closed = disk_.Close(handle);
  return written ? Synced(std::move(closed)) : closed;
}

platform::Status SyncedFileSystem::Delete(const std::string& name) {
  return Synced(disk_.Delete(name));
}

platform::Status SyncedFileSystem::Rename(const std::string& from, const std::string& to) {
  return Synced(disk_.Rename(from, to));
}

platform::Status SyncedFileSystem::Synced(platform::Status step) {
  if (!step) return step;
  if (plotwell_sync() == 0) return platform::Status::Ok();
  return platform::Status::Fail("the browser could not keep the folder", platform::IoWriteFailed);
}

}  // namespace hosts
