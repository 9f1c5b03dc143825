// plotwell-fontgen: turns the packaged console and Hershey fonts into src/platform/font_data.cpp.
//
//   plotwell-fontgen VGA8.psf VGA14.psf SANS.jhf SERIF.jhf > font_data.cpp
//
// The PSF files are uncompressed PSF1 fonts with a Unicode table; their glyphs are remapped to
// the PC character set (code page 437) through that table. The .jhf files are Hershey fonts in
// James Hurt's format, one glyph a line from code 32. Any short or malformed input ends the
// program with a message naming the file and the problem, and nothing is written.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError(path + ": cannot be opened");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Unicode code point of each PC character code (code page 437, with the graphic characters
// that the PC shows for the control codes 1 to 31 and 127).
constexpr std::array<std::uint16_t, 256> Cp437ToUnicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Look-alikes tried when a font has no glyph for a code's own code point. Code 0 and the
// no-break space show as blanks on the PC.
const std::map<std::uint16_t, std::uint16_t> Substitutes = {
    {0x0000, 0x0020}, {0x00A0, 0x0020}, {0x25BA, 0x25B6}, {0x25C4, 0x25C0}, {0x00DF, 0x03B2},
    {0x00B5, 0x03BC}, {0x03B5, 0x2208}, {0x03C6, 0x0278}, {0x2219, 0x00B7}, {0x00B7, 0x2219},
};

struct BitmapGlyphs {
  int height = 0;
  std::vector<std::uint8_t> rows;     // 256 * height
  std::vector<std::uint8_t> present;  // 256
};

// PSF1: magic 0x36 0x04, mode byte (bit 0: 512 glyphs, bits 1 and 2: a Unicode table follows),
// glyph height in bytes; then the glyphs; then, for each glyph, 16-bit little-endian code
// points ending in 0xFFFF, where 0xFFFE starts combining sequences (skipped here).
BitmapGlyphs ReadPsf1(const std::string& path, int expectedHeight) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  if (bytes.size() < 4) throw InputError(path + ": shorter than a PSF1 header");
  if (bytes[0] != 0x36 || bytes[1] != 0x04) throw InputError(path + ": not a PSF1 font");
  const int mode = bytes[2];
  const int height = bytes[3];
  if (height != expectedHeight) {
    throw InputError(path + ": glyphs are " + std::to_string(height) + " rows, expected " +
                     std::to_string(expectedHeight));
  }
  if ((mode & 0x06) == 0) throw InputError(path + ": has no Unicode table");
  const std::size_t glyphCount = (mode & 0x01) ? 512 : 256;
  const std::size_t tableStart = 4 + glyphCount * static_cast<std::size_t>(height);
  if (bytes.size() < tableStart) throw InputError(path + ": glyph data is cut short");

  std::map<std::uint16_t, std::size_t> glyphOfCodePoint;
  std::size_t offset = tableStart;
  for (std::size_t glyph = 0; glyph < glyphCount; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (offset + 2 > bytes.size()) throw InputError(path + ": Unicode table is cut short");
      const auto value = static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
      offset += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) inSequence = true;
      if (!inSequence) glyphOfCodePoint.emplace(value, glyph);
    }
  }

  BitmapGlyphs out;
  out.height = height;
  out.rows.assign(256 * static_cast<std::size_t>(height), 0);
  out.present.assign(256, 0);
  for (std::size_t code = 0; code < 256; ++code) {
    std::uint16_t codePoint = Cp437ToUnicode[code];
    auto found = glyphOfCodePoint.find(codePoint);
    if (found == glyphOfCodePoint.end()) {
      const auto substitute = Substitutes.find(codePoint);
      if (substitute != Substitutes.end()) found = glyphOfCodePoint.find(substitute->second);
    }
    if (found == glyphOfCodePoint.end()) continue;
    const std::size_t source = 4 + found->second * static_cast<std::size_t>(height);
    for (int row = 0; row < height; ++row) out.rows[code * height + row] = bytes[source + row];
    out.present[code] = 1;
  }
  return out;
}

struct StrokeGlyph {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> points;  // (PenUpValue, PenUpValue) lifts the pen
};
constexpr int PenUpValue = -128;

struct StrokeGlyphs {
  std::vector<StrokeGlyph> glyphs;  // from code 32
  int baseline = 0;
  int capHeight = 0;
};

int ParseField(const std::string& path, int lineNumber, const std::string& field) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(field, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  while (used < field.size() && field[used] == ' ') ++used;
  if (used == 0 || used != field.size()) {
    throw InputError(path + ":" + std::to_string(lineNumber) + ": bad number field '" + field +
                     "'");
  }
  return value;
}

// Each glyph: a 5-column number, a 3-column count of coordinate pairs (the first pair is the
// left and right edge), then the pairs, each coordinate a character offset from 'R'; " R"
// lifts the pen. Long glyphs may continue on the following lines.
StrokeGlyphs ReadJhf(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw InputError(path + ": cannot be opened");
  StrokeGlyphs out;
  std::string line;
  int lineNumber = 0;
  auto nextLine = [&]() {
    if (!std::getline(in, line)) return false;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  while (nextLine()) {
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    const int startLine = lineNumber;
    if (line.size() < 10) throw InputError(path + ":" + std::to_string(startLine) + ": too short");
    ParseField(path, startLine, line.substr(0, 5));
    const int pairs = ParseField(path, startLine, line.substr(5, 3));
    if (pairs < 1 || pairs > 1000) {
      throw InputError(path + ":" + std::to_string(startLine) + ": bad pair count");
    }
    std::string data = line.substr(8);
    while (data.size() < 2 * static_cast<std::size_t>(pairs)) {
      if (!nextLine()) {
        throw InputError(path + ":" + std::to_string(startLine) + ": glyph cut short");
      }
      data += line;
    }
    if (data.size() != 2 * static_cast<std::size_t>(pairs)) {
      throw InputError(path + ":" + std::to_string(startLine) + ": glyph longer than its count");
    }
    StrokeGlyph glyph;
    for (int i = 0; i < pairs; ++i) {
      const char cx = data[2 * i];
      const char cy = data[2 * i + 1];
      if (cx < ' ' || cx > '~' || cy < ' ' || cy > '~') {
        throw InputError(path + ":" + std::to_string(startLine) + ": bad coordinate character");
      }
      if (i == 0) {
        glyph.left = cx - 'R';
        glyph.right = cy - 'R';
      } else if (cx == ' ' && cy == 'R') {
        glyph.points.emplace_back(PenUpValue, PenUpValue);
      } else {
        glyph.points.emplace_back(cx - 'R', cy - 'R');
      }
    }
    out.glyphs.push_back(std::move(glyph));
  }
  // Capitals are measured on 'H'.
  constexpr std::size_t HIndex = 'H' - 32;
  if (out.glyphs.size() <= HIndex) throw InputError(path + ": fewer glyphs than 'H'");
  int top = 1000, bottom = -1000;
  for (const auto& [x, y] : out.glyphs[HIndex].points) {
    if (x == PenUpValue) continue;
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  if (top >= bottom) throw InputError(path + ": glyph 'H' has no height");
  out.baseline = bottom;
  out.capHeight = bottom - top;
  return out;
}

std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
  return text;
}

// Writes `items` (each ending in a comma) on lines indented by four, wrapped before column
// 100, and `tail` after the last one.
void WriteWrapped(std::ostream& out, const std::vector<std::string>& items,
                  const std::string& tail) {
  std::string line = "   ";
  for (const std::string& item : items) {
    if (line.size() + 1 + item.size() > 99) {
      out << line << "\n";
      line = "   ";
    }
    line += " " + item;
  }
  out << line << tail << "\n";
}

// One glyph a line, with its PC code.
void WriteBitmapFace(std::ostream& out, const std::string& name, const BitmapGlyphs& face) {
  out << "const std::uint8_t " << name << "Rows[] = {\n";
  for (std::size_t code = 0; code < 256; ++code) {
    std::vector<std::string> items;
    for (int row = 0; row < face.height; ++row) {
      items.push_back(Hex(face.rows[code * face.height + row]) + ",");
    }
    WriteWrapped(out, items, "  // " + Hex(static_cast<unsigned>(code)));
  }
  out << "};\nconst std::uint8_t " << name << "Present[] = {\n";
  std::vector<std::string> flags;
  for (std::uint8_t flag : face.present) flags.push_back(std::to_string(flag) + ",");
  WriteWrapped(out, flags, "");
  out << "};\n\n";
}

// Glyph boxes one a line; the points of each glyph on lines of their own.
void WriteStrokeFace(std::ostream& out, const std::string& name, const StrokeGlyphs& face) {
  out << "const StrokeGlyph " << name << "Glyphs[] = {\n";
  std::size_t first = 0;
  for (std::size_t i = 0; i < face.glyphs.size(); ++i) {
    const StrokeGlyph& glyph = face.glyphs[i];
    out << "    {" << glyph.left << ", " << glyph.right << ", " << first << ", "
        << glyph.points.size() << "},  // " << Hex(static_cast<unsigned>(32 + i)) << "\n";
    first += glyph.points.size();
  }
  if (first > 65535) throw InputError(name + ": too many points");
  out << "};\nconst std::int8_t " << name << "Points[] = {\n";
  for (std::size_t i = 0; i < face.glyphs.size(); ++i) {
    std::vector<std::string> items;
    for (const auto& [x, y] : face.glyphs[i].points) {
      items.push_back(std::to_string(x) + ", " + std::to_string(y) + ",");
    }
    if (!items.empty()) WriteWrapped(out, items, "");
  }
  out << "};\n\n";
}

constexpr const char* Provenance =
    R"(// Generated by tools/fontgen (scripts/generate-fonts.sh). Do not edit.
//
// Bitmap fonts: Uni2-VGA8.psf.gz (8 x 8) and Uni2-VGA14.psf.gz (8 x 14) from the Debian
// package console-setup-linux, remapped to the PC character set (code page 437) through their
// Unicode tables. The console fonts are in the public domain.
//
// Stroke fonts: futural.jhf (small sans font) and timesr.jhf (serif title font) from the
// Debian package hershey-fonts-data. Their licence asks that the following acknowledgements
// be distributed with the font data:
//   - The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the
//     U. S. National Bureau of Standards.
//   - The format of the Font data in this distribution was originally created by
//       James Hurt
//       Cognition, Inc.
//       900 Technology Park Drive
//       Billerica, MA 01821
//       (mit-eddie!ci-dandelion!hurt)
// The font data may be converted into any other format except the format distributed by the
// U.S. NTIS.
)";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: plotwell-fontgen VGA8.psf VGA14.psf SANS.jhf SERIF.jhf > font_data.cpp\n";
    return 2;
  }
  try {
    const BitmapGlyphs vga8 = ReadPsf1(argv[1], 8);
    const BitmapGlyphs vga14 = ReadPsf1(argv[2], 14);
    const StrokeGlyphs sans = ReadJhf(argv[3]);
    const StrokeGlyphs serif = ReadJhf(argv[4]);

    std::ostringstream out;
    out << Provenance << "\n#include \"platform/font_data.h\"\n\n"
        << "// clang-format off\nnamespace platform::font_data {\nnamespace {\n\n";
    WriteBitmapFace(out, "Vga8", vga8);
    WriteBitmapFace(out, "Vga14", vga14);
    WriteStrokeFace(out, "Sans", sans);
    WriteStrokeFace(out, "Serif", serif);
    out << "}  // namespace\n\n"
        << "const BitmapFace Vga8 = {8, Vga8Rows, Vga8Present};\n"
        << "const BitmapFace Vga14 = {14, Vga14Rows, Vga14Present};\n"
        << "const StrokeFace SansStrokes = {32, " << sans.glyphs.size()
        << ", SansGlyphs, SansPoints, " << sans.baseline << ", " << sans.capHeight << "};\n"
        << "const StrokeFace SerifStrokes = {32, " << serif.glyphs.size()
        << ", SerifGlyphs, SerifPoints, " << serif.baseline << ", " << serif.capHeight << "};\n\n"
        << "}  // namespace platform::font_data\n// clang-format on\n";
    std::cout << out.str();
    return std::cout.good() ? 0 : 1;
  } catch (const InputError& error) {
    std::cerr << "plotwell-fontgen: " << error.what() << "\n";
    return 1;
  }
}
