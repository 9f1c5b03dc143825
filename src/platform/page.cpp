#include "platform/page.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <tuple>

#include "platform/rounding.h"

namespace platform {

namespace {

// Lines are cut to their clip rectangle and this many pixels around it before they are kept,
// so that a recorded end is never far off the page, however far the line reached.
constexpr double LineMargin = 2;

// How far back a new primitive looks for earlier ones it hides: far enough for a line that
// wipes out the many short segments drawn along it, near enough to stay cheap.
constexpr std::size_t HiddenLookBack = 8192;
// Slots of the table of the latest primitive of each shape hash. Two shapes that share a slot
// only make the older one harder to find, which costs a little size, never a wrong picture.
constexpr std::size_t LatestSlots = std::size_t{1} << 14;
// An erasing shape this large or larger (in pixels) looks for what it hides; smaller ones
// seldom hide anything.
constexpr int HidingArea = 64;

// What a primitive hidden by a later one becomes until the recording is compacted: an empty
// rectangle, which no other primitive can merge with.
Primitive Dropped() {
  Primitive p;
  p.x1 = p.y1 = 0;
  p.x2 = p.y2 = -1;
  return p;
}
bool IsDropped(const Primitive& p) {
  return p.kind == Primitive::Kind::Rectangle && p.x2 < p.x1;
}

Primitive RectanglePrimitive(Rect area, std::uint8_t colour) {
  Primitive p;
  p.kind = Primitive::Kind::Rectangle;
  p.colour = colour;
  p.x1 = static_cast<float>(area.left);
  p.y1 = static_cast<float>(area.top);
  p.x2 = static_cast<float>(area.right);
  p.y2 = static_cast<float>(area.bottom);
  p.clipLeft = 0;
  p.clipTop = 0;
  p.clipRight = ScreenWidth - 1;
  p.clipBottom = ScreenHeight - 1;
  return p;
}

// Joins `next` onto `last` when together they are one rectangle of one colour.
bool Merge(Primitive& last, const Primitive& next) {
  using Kind = Primitive::Kind;
  if (last.kind != Kind::Rectangle || next.kind != Kind::Rectangle) return false;
  if (last.colour != next.colour || last.ink != next.ink) return false;
  if (last.y1 == next.y1 && last.y2 == next.y2 && last.x2 + 1 == next.x1) {
    last.x2 = next.x2;
    return true;
  }
  if (last.x1 == next.x1 && last.x2 == next.x2 && last.y2 + 1 == next.y1) {
    last.y2 = next.y2;
    return true;
  }
  return false;
}

bool SamePrimitive(const Primitive& a, const Primitive& b) {
  auto key = [](const Primitive& p) {
    return std::tie(p.kind, p.colour, p.thickness, p.ink, p.x1, p.y1, p.x2, p.y2, p.clipLeft,
                    p.clipTop, p.clipRight, p.clipBottom);
  };
  return key(a) == key(b);
}

// The pixels a primitive paints exactly, when they form one rectangle: a rectangle, or a
// horizontal or vertical line between whole pixels.
bool PaintsExactly(const Primitive& p, Rect& area) {
  if (p.kind == Primitive::Kind::Rectangle) {
    area = {static_cast<int>(p.x1), static_cast<int>(p.y1), static_cast<int>(p.x2),
            static_cast<int>(p.y2)};
    return true;
  }
  // A horizontal or vertical line paints the pixels between its ends rounded, as the raster
  // line does, whether the ends were whole or not.
  if (p.x1 != p.x2 && p.y1 != p.y2) return false;
  const int half = p.thickness == 3 ? 1 : 0;
  const bool horizontal = p.y1 == p.y2 && p.x1 != p.x2;
  area = {RoundToInt(std::min(p.x1, p.x2)) - (horizontal ? 0 : half),
          RoundToInt(std::min(p.y1, p.y2)) - (horizontal ? half : 0),
          RoundToInt(std::max(p.x1, p.x2)) + (horizontal ? 0 : half),
          RoundToInt(std::max(p.y1, p.y2)) + (horizontal ? half : 0)};
  area = {std::max<int>(area.left, p.clipLeft), std::max<int>(area.top, p.clipTop),
          std::min<int>(area.right, p.clipRight), std::min<int>(area.bottom, p.clipBottom)};
  return true;
}

// True when every pixel the primitive may have painted lies inside `area`.
bool Under(const Primitive& p, Rect area) {
  // Ends are rounded to pixels, and a 3-pixel line reaches one pixel to each side: within
  // these bounds lies every pixel the primitive painted.
  const float reach =
      p.kind == Primitive::Kind::Rectangle ? 0.0f : (p.thickness == 3 ? 1.5f : 0.5f);
  const float left = std::max(std::min(p.x1, p.x2) - reach, static_cast<float>(p.clipLeft));
  const float top = std::max(std::min(p.y1, p.y2) - reach, static_cast<float>(p.clipTop));
  const float right = std::min(std::max(p.x1, p.x2) + reach, static_cast<float>(p.clipRight));
  const float bottom = std::min(std::max(p.y1, p.y2) + reach, static_cast<float>(p.clipBottom));
  // Pixel coordinates are far inside a float's exact integers.
  const float areaLeft = static_cast<float>(area.left);
  const float areaTop = static_cast<float>(area.top);
  const float areaRight = static_cast<float>(area.right);
  const float areaBottom = static_cast<float>(area.bottom);
  if (left >= areaLeft - 0.5f && right <= areaRight + 0.5f && top >= areaTop - 0.5f &&
      bottom <= areaBottom + 0.5f) {
    return true;
  }
  // Far outside: no closer look can put it under.
  if (left > areaRight + 2 || right < areaLeft - 2 || top > areaBottom + 2 ||
      bottom < areaTop - 2) {
    return false;
  }
  Rect painted;
  return PaintsExactly(p, painted) && painted.left >= area.left && painted.right <= area.right &&
         painted.top >= area.top && painted.bottom <= area.bottom;
}

// The same pixels, whatever the colour: the same kind, ends (a line's either way round),
// thickness and clip.
bool SameShape(const Primitive& a, const Primitive& b) {
  // The ends first: they tell most shapes apart at once.
  const bool sameEnds = (a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2) ||
                        (a.kind == Primitive::Kind::Line && a.x1 == b.x2 && a.y1 == b.y2 &&
                         a.x2 == b.x1 && a.y2 == b.y1);
  return sameEnds && a.kind == b.kind && a.thickness == b.thickness && a.clipLeft == b.clipLeft &&
         a.clipTop == b.clipTop && a.clipRight == b.clipRight && a.clipBottom == b.clipBottom;
}

// A hash of the shape that does not depend on the order of a line's ends.
std::uint64_t ShapeHash(const Primitive& p) {
  auto mix = [](std::uint64_t v) {  // the finaliser of splitmix64
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    return v ^ (v >> 31);
  };
  // The bits of a float (the browser build's library has no std::bit_cast).
  auto bits = [](float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
  };
  auto point = [&](float x, float y) { return mix((std::uint64_t{bits(x)} << 32) | bits(y)); };
  const std::uint64_t ends = point(p.x1, p.y1) + point(p.x2, p.y2);
  const std::uint64_t rest = (std::uint64_t{static_cast<std::uint16_t>(p.clipLeft)} << 48) |
                             (std::uint64_t{static_cast<std::uint16_t>(p.clipTop)} << 32) |
                             (std::uint64_t{static_cast<std::uint16_t>(p.clipRight)} << 16) |
                             static_cast<std::uint16_t>(p.clipBottom);
  return mix(ends ^ mix(rest ^ (static_cast<std::uint64_t>(p.kind) << 8) ^ p.thickness));
}

// Liang-Barsky: cuts the segment to the box; false when nothing of it lies inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top,
                 double right, double bottom) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  const auto within = [](double v, double low, double high) { return v >= low && v <= high; };
  // With both ends in the box every quotient leaves t0 at 0 and t1 at 1 (the rounding of the
  // differences keeps their order), so the cut below only puts the ends back as it computes
  // them.
  const bool inside = within(x1, left, right) && within(x2, left, right) &&
                      within(y1, top, bottom) && within(y2, top, bottom);
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4 && !inside; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

// The pixels are an array of bytes, which calloc's memory holds as it is.
PagePixels* NewPixels() {
  auto* pixels = static_cast<PagePixels*>(std::calloc(1, sizeof(PagePixels)));
  if (pixels == nullptr) throw std::bad_alloc();
  return pixels;
}

}  // namespace

Page::PixelBlock::PixelBlock() : block_(NewPixels()) {}

Page::PixelBlock::PixelBlock(const PixelBlock& other) : block_(NewPixels()) {
  *block_ = *other.block_;
}

Page::PixelBlock& Page::PixelBlock::operator=(const PixelBlock& other) {
  *block_ = *other.block_;
  return *this;
}

void Page::Set(int x, int y, std::uint8_t colour) {
  if (!OnPage(x, y)) return;
  uniformColour_ = Mixed;
  (*pixels_)[Index(x, y)] = colour & 15;
  RecordRectangle({x, y, x, y}, colour & 15);
}

void Page::Fill(std::uint8_t colour) {
  if (uniformColour_ == (colour & 15)) return;
  pixels_->fill(colour & 15);
  StartRecording(colour & 15);
  uniformColour_ = colour & 15;
}

void Page::Restart(std::uint8_t background) {
  uniformColour_ = Mixed;
  StartRecording(background & 15);
}

void Page::StartRecording(std::uint8_t background) {
  recording_.Reset(background);
  pending_.clear();
  pendingRuns_.clear();
  pendingMost_ = 0;
}

void Page::Append(const Primitive& primitive) {
  Defer({Pending::Kind::Primitive, primitive, 0, 0}, 1);
}

// `most` is how many primitives the pending step could add. What waits is taken in as soon as
// it could bring the recording to its budget, with this step the last: if the recording then
// starts again from the pixels, they are the pixels after this step, as they would have been
// had each step been taken in at once.
void Page::Defer(const Pending& pending, std::size_t most) {
  uniformColour_ = Mixed;
  // Room for all that can wait at once, taken the first time: the system maps the memory in
  // only as it is used, and the list never moves as it grows.
  if (pending_.capacity() < PendingMost) pending_.reserve(PendingMost);
  pending_.push_back(pending);
  pending_.back().primitive.ink = ink_;
  pendingMost_ += most;
  if (pendingMost_ >= PendingMost ||
      recording_.primitives_.size() + pendingMost_ >= Recording::Budget) {
    TakePending();
  }
}

void Page::TakePending() {
  for (const Pending& p : pending_) {
    switch (p.kind) {
      case Pending::Kind::Primitive:
        Take(p.primitive);
        break;
      case Pending::Kind::Runs: {
        PLOTWELL_ASSERT(std::size_t{p.firstRun} + p.runCount <= pendingRuns_.size());
        const auto first = pendingRuns_.begin() + static_cast<std::ptrdiff_t>(p.firstRun);
        TakeRuns(first, first + static_cast<std::ptrdiff_t>(p.runCount), p.primitive);
        break;
      }
      case Pending::Kind::Clear: {
        const Rect area{static_cast<int>(p.primitive.x1), static_cast<int>(p.primitive.y1),
                        static_cast<int>(p.primitive.x2), static_cast<int>(p.primitive.y2)};
        DropUnder(area, 0);
        Take(p.primitive);
        break;
      }
    }
  }
  pending_.clear();
  pendingRuns_.clear();
  pendingMost_ = 0;
}

void Page::Take(const Primitive& primitive) {
  std::vector<Primitive>& primitives = recording_.primitives_;
  if (!primitives.empty() && SamePrimitive(primitives.back(), primitive)) return;
  if (!primitives.empty() && Merge(primitives.back(), primitive)) {
    recording_.shapes_.back() = static_cast<std::uint32_t>(ShapeHash(primitives.back()));
    return;
  }
  const auto shape = static_cast<std::uint32_t>(ShapeHash(primitive));
  DropHiddenBy(primitive, shape);
  if (primitives.size() >= Recording::Budget) {
    // The pixels already hold what is being recorded, so the base may take it in too.
    recording_.base_.assign(pixels_->begin(), pixels_->end());
    primitives.clear();
    recording_.shapes_.clear();
    recording_.dropped_ = 0;
    std::fill(recording_.latest_.begin(), recording_.latest_.end(), 0);
  }
  if (recording_.dropped_ > primitives.size() / 2) DropUnder(Rect{0, 0, -1, -1}, 0);
  primitives.push_back(primitive);
  recording_.shapes_.push_back(shape);
  recording_.latest_[shape % LatestSlots] = static_cast<std::uint32_t>(primitives.size());
}

// Primitives that a new one paints over entirely are dropped: they would add nothing to the
// picture but size, and a smoothed edge of theirs might show around the new one. A rectangle
// or a straight line of some size in the background colour (what erases: the paper of a
// console cell, a stroke over a progress line) hides whatever lies wholly under it nearby;
// any primitive hides the latest earlier one of the same shape (text drawn again in another
// colour), which a table by shape hash finds at once.
void Page::DropHiddenBy(const Primitive& p, std::uint32_t shape) {
  std::vector<Primitive>& primitives = recording_.primitives_;
  Rect area;
  if (p.colour == recording_.background_ && PaintsExactly(p, area) &&
      (area.right - area.left + 1) * (area.bottom - area.top + 1) >= HidingArea) {
    DropUnder(area, primitives.size() > HiddenLookBack ? primitives.size() - HiddenLookBack : 0);
  }
  std::vector<std::uint32_t>& latest = recording_.latest_;
  if (latest.empty()) latest.resize(LatestSlots);
  const std::uint32_t at = latest[shape % LatestSlots];  // its index + 1, or 0
  if (at != 0 && at <= primitives.size() && recording_.shapes_[at - 1] == shape &&
      SameShape(primitives[at - 1], p)) {
    // Marked, not erased: the primitives after it stay where they are until the next
    // compaction.
    primitives[at - 1] = Dropped();
    recording_.shapes_[at - 1] = 0;
    ++recording_.dropped_;
  }
}

const Recording& Page::Recorded() const {
  if (!pending_.empty()) const_cast<Page*>(this)->TakePending();
  if (recording_.dropped_ > 0) const_cast<Page*>(this)->DropUnder(Rect{0, 0, -1, -1}, 0);
  return recording_;
}

// Drops the primitives from index `from` on that lie wholly inside `area`, and those marked
// dropped.
void Page::DropUnder(Rect area, std::size_t from) {
  std::vector<Primitive>& primitives = recording_.primitives_;
  std::vector<std::uint32_t>& shapes = recording_.shapes_;
  // Most calls drop nothing: then nothing moves and the table of latest shapes stays valid.
  const auto first =
      std::find_if(primitives.begin() + static_cast<std::ptrdiff_t>(from), primitives.end(),
                   [&](const Primitive& p) { return IsDropped(p) || Under(p, area); });
  if (first == primitives.end()) return;
  std::size_t kept = static_cast<std::size_t>(first - primitives.begin());
  for (std::size_t i = kept; i < primitives.size(); ++i) {
    if (IsDropped(primitives[i])) {
      --recording_.dropped_;
      continue;
    }
    if (Under(primitives[i], area)) continue;
    primitives[kept] = primitives[i];
    shapes[kept] = shapes[i];
    ++kept;
  }
  primitives.resize(kept);
  shapes.resize(kept);
  // Indices moved: the table of latest shapes starts again.
  std::fill(recording_.latest_.begin(), recording_.latest_.end(), 0);
}

void Page::RecordLine(double x1, double y1, double x2, double y2, int thickness,
                      std::uint8_t colour, Rect clip) {
  if (!ClipSegment(x1, y1, x2, y2, clip.left - LineMargin, clip.top - LineMargin,
                   clip.right + LineMargin, clip.bottom + LineMargin)) {
    return;
  }
  Primitive p;
  p.kind = Primitive::Kind::Line;
  p.colour = colour & 15;
  p.thickness = thickness == 3 ? 3 : 1;
  p.x1 = static_cast<float>(x1);
  p.y1 = static_cast<float>(y1);
  p.x2 = static_cast<float>(x2);
  p.y2 = static_cast<float>(y2);
  p.clipLeft = static_cast<std::int16_t>(std::max(clip.left, 0));
  p.clipTop = static_cast<std::int16_t>(std::max(clip.top, 0));
  p.clipRight = static_cast<std::int16_t>(std::min(clip.right, ScreenWidth - 1));
  p.clipBottom = static_cast<std::int16_t>(std::min(clip.bottom, ScreenHeight - 1));
  Append(p);
}

void Page::RecordRectangle(Rect area, std::uint8_t colour) {
  if (area.left > area.right || area.top > area.bottom) return;
  PLOTWELL_ASSERT(OnPage(area.left, area.top) && OnPage(area.right, area.bottom));
  Append(RectanglePrimitive(area, colour & 15));
}

void Page::RecordRuns(std::vector<Run>& runs, std::uint8_t colour) {
  if (runs.empty()) return;
  const Pending pending{Pending::Kind::Runs, RectanglePrimitive({}, colour & 15),
                        static_cast<std::uint32_t>(pendingRuns_.size()),
                        static_cast<std::uint32_t>(runs.size())};
  pendingRuns_.insert(pendingRuns_.end(), runs.begin(), runs.end());
  Defer(pending, runs.size());
}

void Page::TakeRuns(std::vector<Run>::iterator first, std::vector<Run>::iterator last,
                    const Primitive& style) {
  // Runs of the same columns on consecutive rows become one rectangle.
  std::sort(first, last, [](const Run& a, const Run& b) {
    return std::tie(a.left, a.right, a.y) < std::tie(b.left, b.right, b.y);
  });
  for (auto i = first; i != last;) {
    auto j = i + 1;
    while (j != last && j->left == i->left && j->right == i->right && j->y == (j - 1)->y + 1) {
      ++j;
    }
    const Rect area{i->left, i->y, i->right, (j - 1)->y};
    if (area.left <= area.right && area.top <= area.bottom) {
      Primitive rectangle = RectanglePrimitive(area, style.colour);
      rectangle.ink = style.ink;
      Take(rectangle);
    }
    i = j;
  }
}

void Page::RecordClear(Rect area, std::uint8_t colour) {
  if (area.left > area.right || area.top > area.bottom) return;
  if (area.left <= 0 && area.top <= 0 && area.right >= ScreenWidth - 1 &&
      area.bottom >= ScreenHeight - 1) {
    StartRecording(colour & 15);
    uniformColour_ = colour & 15;
    return;
  }
  Defer({Pending::Kind::Clear, RectanglePrimitive(area, colour & 15), 0, 0}, 1);
}

}  // namespace platform
