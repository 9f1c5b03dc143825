/*
 * Builds the SVG text in a single string that grows as the shapes arrive. SvgPicture writes the
 * root element, lets TraceRecording drive an SvgSink that appends to the same string, then closes
 * the root. The sink scales screen coordinates to the picture's size and holds no shapes back, so
 * AddQuad is valid only between BeginFill and EndFill, while the path's data attribute is open.
 */
#include "hosts/svg_picture.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "hosts/picture_shapes.h"
#include "platform/assert.h"

namespace hosts {

namespace {

// Coordinates are written to a thousandth of a picture pixel, with the C library's
// formatting left out so that no locale can change the decimal point.
void AppendNumber(std::string& out, double value) {
  // Rounding comes before the split, so 1.9996 carries over to 2, and -0.0004 becomes plain 0
  // without a sign.
  long long n = std::llround(value * 1000);
  if (n < 0) {
    out += '-';
    n = -n;
  }
  out += std::to_string(n / 1000);
  int fraction = static_cast<int>(n % 1000);
  if (fraction == 0) return;
  char digits[5] = {'.', static_cast<char>('0' + fraction / 100),
                    static_cast<char>('0' + fraction / 10 % 10),
                    static_cast<char>('0' + fraction % 10), 0};
  // 1.25 gives the digits .250, cut to .25; the loop stops because a fraction of zero has already
  // returned.
  int length = 4;
  while (digits[length - 1] == '0') --length;
  out.append(digits, static_cast<std::size_t>(length));
}

std::string Hex(platform::Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

class SvgSink final : public ShapeSink {
 public:
  // The axes scale separately: at 1280 x 960, x doubles while y grows by 960/350, about 2.743.
  SvgSink(std::string& out, int width, int height)
      : out_(out),
        width_(width),
        height_(height),
        scaleX_(double(width) / platform::ScreenWidth),
        scaleY_(double(height) / platform::ScreenHeight) {}

  void Background(platform::Rgb colour) override {
    out_ += "<rect width=\"" + std::to_string(width_) + "\" height=\"" + std::to_string(height_) +
            "\" fill=\"" + Hex(colour) + "\"/>\n";
  }

  void BeginFill(platform::Rgb colour, const ClipBox* clip) override {
    std::string clipName;
    // Must precede the path's opening tag, since ClipName may append a whole clipPath element to
    // the same string.
    if (clip != nullptr) clipName = ClipName(*clip);
    out_ += "<path fill=\"" + Hex(colour) + "\"";
    if (!clipName.empty()) out_ += " clip-path=\"url(#" + clipName + ")\"";
    out_ += " d=\"";
  }

  void AddQuad(const Quad& quad) override {
    for (std::size_t i = 0; i < quad.size(); ++i) {
      // Each quad is a closed subpath of its own, so one path element can carry many.
      out_ += i == 0 ? "M" : " L";
      AppendNumber(out_, quad[i].x * scaleX_);
      out_ += ' ';
      AppendNumber(out_, quad[i].y * scaleY_);
    }
    out_ += "Z";
  }

  void EndFill() override { out_ += "\"/>\n"; }

 private:
  // The id of a clip path for the box, written before its first use.
  std::string ClipName(const ClipBox& box) {
    const auto key = std::make_tuple(box.left, box.top, box.right, box.bottom);
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second;
    // Entries are never removed, so the map's size before the insert gives an unused number: c0,
    // then c1.
    std::string name = "c" + std::to_string(clips_.size());
    clips_.emplace(key, name);
    out_ += "<clipPath id=\"" + name + "\"><rect x=\"";
    AppendNumber(out_, box.left * scaleX_);
    out_ += "\" y=\"";
    AppendNumber(out_, box.top * scaleY_);
    out_ += "\" width=\"";
    AppendNumber(out_, (box.right - box.left) * scaleX_);
    out_ += "\" height=\"";
    AppendNumber(out_, (box.bottom - box.top) * scaleY_);
    out_ += "\"/></clipPath>\n";
    return name;
  }

  // The caller's string, which must outlive the sink.
  std::string& out_;
  int width_, height_;
  double scaleX_, scaleY_;
  std::map<std::tuple<double, double, double, double>, std::string> clips_;
};

}  // namespace

std::string SvgPicture(const platform::Page& page, PictureStyle style, int width) {
  PLOTWELL_ASSERT(width >= MinPictureWidth && width <= MaxPictureWidth);
  const int height = PictureHeight(width);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      std::to_string(width) + "px\" height=\"" + std::to_string(height) + "px\" viewBox=\"0 0 " +
      std::to_string(width) + " " + std::to_string(height) + "\" version=\"1.1\">\n";
  SvgSink sink(out, width, height);
  TraceRecording(page.Recorded(), style, sink);
  out += "</svg>\n";
  return out;
}

}  // namespace hosts
