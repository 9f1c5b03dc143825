#include "platform/page.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace platform {

namespace {

// Lines are cut to their clip rectangle and this many pixels around it before they are kept,
// so that a recorded end is never far off the page, however far the line reached.
constexpr double LineMargin = 2;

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
  if (last.colour != next.colour) return false;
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
    return std::tie(p.kind, p.colour, p.thickness, p.x1, p.y1, p.x2, p.y2, p.clipLeft, p.clipTop,
                    p.clipRight, p.clipBottom);
  };
  return key(a) == key(b);
}

// True when every pixel the primitive may have painted lies inside `area`.
bool Under(const Primitive& p, Rect area) {
  double left = std::min(p.x1, p.x2), right = std::max(p.x1, p.x2);
  double top = std::min(p.y1, p.y2), bottom = std::max(p.y1, p.y2);
  if (p.kind == Primitive::Kind::Line) {
    // Rounded ends and the neighbours of a 3-pixel line stay within two pixels.
    left = std::max<double>(left - 2, p.clipLeft);
    top = std::max<double>(top - 2, p.clipTop);
    right = std::min<double>(right + 2, p.clipRight);
    bottom = std::min<double>(bottom + 2, p.clipBottom);
  }
  return left >= area.left && right <= area.right && top >= area.top && bottom <= area.bottom;
}

// Liang-Barsky: cuts the segment to the box; false when nothing of it lies inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top,
                 double right, double bottom) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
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

}  // namespace

void Page::Set(int x, int y, std::uint8_t colour) {
  if (!OnPage(x, y)) return;
  pixels_[Index(x, y)] = colour & 15;
  RecordRectangle({x, y, x, y}, colour & 15);
}

void Page::Fill(std::uint8_t colour) {
  pixels_.fill(colour & 15);
  recording_.background_ = colour & 15;
  recording_.base_.clear();
  recording_.primitives_.clear();
}

void Page::Append(const Primitive& primitive) {
  std::vector<Primitive>& primitives = recording_.primitives_;
  if (!primitives.empty() &&
      (Merge(primitives.back(), primitive) || SamePrimitive(primitives.back(), primitive))) {
    return;
  }
  if (primitives.size() >= Recording::Budget) {
    // The pixels already hold what is being recorded, so the base may take it in too.
    recording_.base_.assign(pixels_.begin(), pixels_.end());
    primitives.clear();
  }
  primitives.push_back(primitive);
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
  Append(RectanglePrimitive(area, colour & 15));
}

void Page::RecordRuns(std::vector<Run>& runs, std::uint8_t colour) {
  // Runs of the same columns on consecutive rows become one rectangle.
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    return std::tie(a.left, a.right, a.y) < std::tie(b.left, b.right, b.y);
  });
  for (std::size_t i = 0; i < runs.size();) {
    std::size_t j = i + 1;
    while (j < runs.size() && runs[j].left == runs[i].left && runs[j].right == runs[i].right &&
           runs[j].y == runs[j - 1].y + 1) {
      ++j;
    }
    RecordRectangle({runs[i].left, runs[i].y, runs[i].right, runs[j - 1].y}, colour);
    i = j;
  }
}

void Page::RecordClear(Rect area, std::uint8_t colour) {
  if (area.left > area.right || area.top > area.bottom) return;
  if (area.left <= 0 && area.top <= 0 && area.right >= ScreenWidth - 1 &&
      area.bottom >= ScreenHeight - 1) {
    recording_.background_ = colour & 15;
    recording_.base_.clear();
    recording_.primitives_.clear();
    return;
  }
  std::vector<Primitive>& primitives = recording_.primitives_;
  primitives.erase(std::remove_if(primitives.begin(), primitives.end(),
                                  [&](const Primitive& p) { return Under(p, area); }),
                   primitives.end());
  RecordRectangle(area, colour);
}

void Page::PutBack(Rect area, const std::uint8_t* kept, std::uint8_t under) {
  std::array<std::vector<Run>, 16> runs;
  const int width = area.right - area.left + 1;
  for (int y = area.top; y <= area.bottom; ++y) {
    std::uint8_t* row = Row(y);
    const std::uint8_t* from = kept + static_cast<std::ptrdiff_t>(y - area.top) * width;
    for (int x = area.left; x <= area.right; ++x) {
      const std::uint8_t colour = from[x - area.left] & 15;
      if (row[x] != under || colour == under) continue;
      row[x] = colour;
      std::vector<Run>& ofColour = runs[colour];
      if (!ofColour.empty() && ofColour.back().y == y && ofColour.back().right + 1 == x) {
        ofColour.back().right = x;
      } else {
        ofColour.push_back({y, x, x});
      }
    }
  }
  for (std::size_t colour = 0; colour < runs.size(); ++colour) {
    RecordRuns(runs[colour], static_cast<std::uint8_t>(colour));
  }
}

}  // namespace platform
