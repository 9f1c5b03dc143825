// Page: one 640 x 350 framebuffer of colour indices 0 to 15, pixel (0, 0) at the top left, and
// the recording of what was drawn on it since it was last cleared (see recording.h). The pixels
// are the truth for the screen; the recording is what pictures are drawn from.
// Checked access (`At`, `Set`) ignores coordinates outside the page; `Row` gives fast access to
// a row that the caller has already clipped (asserted, see assert.h). Whoever writes through
// `Row` records what it wrote with one of the `Record...` calls, so that the recording keeps up
// with the pixels.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/assert.h"
#include "platform/recording.h"

namespace platform {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 350;

struct Point {
  int x = 0;
  int y = 0;
};

// Inclusive rectangle in pixels.
struct Rect {
  int left = 0;
  int top = 0;
  int right = ScreenWidth - 1;
  int bottom = ScreenHeight - 1;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

using PagePixels = std::array<std::uint8_t, ScreenWidth * ScreenHeight>;

class Page {
 public:
  Page() = default;
  Page(const Page& other) = default;
  Page& operator=(const Page& other) = default;
  ~Page() = default;

  static bool OnPage(int x, int y) {
    return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
  }
  std::uint8_t At(int x, int y) const { return OnPage(x, y) ? (*pixels_)[Index(x, y)] : 0; }
  void Set(int x, int y, std::uint8_t colour);
  std::uint8_t* Row(int y) {
    PLOTWELL_ASSERT(y >= 0 && y < ScreenHeight);
    uniformColour_ = Mixed;
    return &(*pixels_)[Index(0, y)];
  }
  const std::uint8_t* Row(int y) const {
    PLOTWELL_ASSERT(y >= 0 && y < ScreenHeight);
    return &(*pixels_)[Index(0, y)];
  }
  // Clears every pixel to one colour; the recording starts again. A page that holds only that
  // colour since it was last cleared is left as it is, so clearing it again costs nothing.
  void Fill(std::uint8_t colour);
  // Starts the recording again over a background colour, for a caller that is about to paint
  // every pixel of the page itself through Row().
  void Restart(std::uint8_t background);
  const PagePixels& Pixels() const { return *pixels_; }
  // The one colour of every pixel while the page has not been drawn on since it was last
  // cleared, else -1.
  int UniformColour() const { return uniformColour_; }
  const Recording& Recorded() const;

  // Records a line already drawn through Row(): end pixels in page coordinates (any size;
  // stroke ends may be fractional), 1 or 3 pixels thick, drawn inside `clip`.
  void RecordLine(double x1, double y1, double x2, double y2, int thickness, std::uint8_t colour,
                  Rect clip);
  // Records pixels already painted in one colour; the area lies on the page.
  void RecordRectangle(Rect area, std::uint8_t colour);
  // Records runs already painted in one colour (sorted and merged into rectangles).
  void RecordRuns(std::vector<Run>& runs, std::uint8_t colour);
  // Records an area already cleared to one colour: what lies wholly under it is dropped.
  void RecordClear(Rect area, std::uint8_t colour);
  // The ink of the primitives recorded from now on (Shape until set).
  void SetInk(Ink ink) { ink_ = ink; }
  Ink CurrentInk() const { return ink_; }

 private:
  static constexpr int Mixed = -1;
  static int Index(int x, int y) { return y * ScreenWidth + x; }
  // What is recorded waits until a picture asks for the recording (see Recorded), or until
  // PendingMost primitives could come of it, so that sorting runs, merging and finding what a
  // primitive hides cost nothing on a page that no picture is drawn from; a clear drops what
  // waits. A run batch is `runCount` runs of pendingRuns_ from `firstRun`, in the primitive's
  // colour; a clear is the primitive's area cleared to its colour.
  static constexpr std::size_t PendingMost = Recording::Budget / 8;
  struct Pending {
    enum class Kind : std::uint8_t { Primitive, Runs, Clear };
    Kind kind = Kind::Primitive;
    Primitive primitive;
    std::uint32_t firstRun = 0;
    std::uint32_t runCount = 0;
  };
  void Append(const Primitive& primitive);
  void Defer(const Pending& pending, std::size_t most);
  void TakePending();
  void StartRecording(std::uint8_t background);
  void Take(const Primitive& primitive);
  // The runs become rectangles of the colour and ink of `style`.
  void TakeRuns(std::vector<Run>::iterator first, std::vector<Run>::iterator last,
                const Primitive& style);
  void DropHiddenBy(const Primitive& primitive, std::uint32_t shape);
  void DropUnder(Rect area, std::size_t from);
  // The pixels, from calloc: zeroed memory the system maps in only as it is written, so a page
  // that is never drawn on costs no zeroing and little memory. A copy copies the pixels.
  class PixelBlock {
   public:
    PixelBlock();
    PixelBlock(const PixelBlock& other);
    PixelBlock& operator=(const PixelBlock& other);
    ~PixelBlock() = default;
    PagePixels& operator*() const { return *block_; }
    PagePixels* operator->() const { return block_.get(); }

   private:
    struct Free {
      void operator()(PagePixels* pixels) const { std::free(pixels); }
    };
    std::unique_ptr<PagePixels, Free> block_;
  };
  PixelBlock pixels_;
  Recording recording_;
  std::vector<Pending> pending_;
  std::vector<Run> pendingRuns_;
  // The most primitives what waits could add to the recording.
  std::size_t pendingMost_ = 0;
  // The one colour of every pixel while the page has been cleared and not drawn on since (a
  // new page is all 0), else Mixed. Any write through Row() or any primitive recorded makes it
  // Mixed.
  int uniformColour_ = 0;
  Ink ink_ = Ink::Shape;
};

// Records in one ink for as long as it lives, then puts the page's ink back.
class InkScope {
 public:
  InkScope(Page& page, Ink ink) : page_(page), before_(page.CurrentInk()) { page.SetInk(ink); }
  ~InkScope() { page_.SetInk(before_); }
  InkScope(const InkScope&) = delete;
  InkScope& operator=(const InkScope&) = delete;

 private:
  Page& page_;
  Ink before_;
};

// RGB of the 16 colours, used by the window and by every picture written.
struct Rgb {
  std::uint8_t r, g, b;
};
extern const std::array<Rgb, 16> Palette;

}  // namespace platform
