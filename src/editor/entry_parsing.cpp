/*
 * Filters typed keys into an entry and turns the finished text into a number, a fraction or a yes
 * or no for a name. The two parsers go by the length of the text first and then by the characters
 * at each position, and convert it once it has passed. A refused text leaves Accepted false and
 * the values at their defaults, so a caller must test Accepted before using them.
 */
#include "editor/entry_parsing.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "graphics/format_number.h"
#include "platform/rounding.h"

namespace editor {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSign(char c) {
  return c == '+' || c == '-';
}
bool IsNonZeroDigit(char c) {
  return c >= '1' && c <= '9';
}

// The characters of `text` at the given positions, leaving out '/'.
std::string WithoutSlash(std::string_view text, std::size_t from, std::size_t to) {
  std::string out;
  // Both ends are included, so `to` must lie inside the text.
  for (std::size_t i = from; i <= to; ++i)
    if (text[i] != '/') out += text[i];
  return out;
}

// A one-digit whole number with an optional sign.
double WholeValue(std::string_view text) {
  // Looks at the first and last characters alone, so the text must not be empty: "-3" gives -3,
  // "3" gives 3.
  const bool negative = text.front() == '-';
  const int digit = text.back() - '0';
  return negative ? -digit : digit;
}

bool FourCharacterFraction(std::string_view t) {
  const bool firstOk = IsSign(t[0]) || IsDigit(t[0]);
  // The slash is second after a bare digit, as in "3/-2", or third after a signed one, as in
  // "-3/2".
  const bool secondOk = t[1] == '/' || (IsDigit(t[1]) && IsSign(t[0]));
  const bool notSignSlash = !(IsSign(t[0]) && t[1] == '/');
  const bool thirdOk = IsSign(t[2]) || t[2] == '/';
  return firstOk && secondOk && notSignSlash && thirdOk && IsNonZeroDigit(t[3]);
}

}  // namespace

void TypeCharacter(std::string& entry, int key) {
  // The letters up to 't' cover the names in IsTrigName and the "e" of ParseNumber.
  const bool accepted = (key >= '+' && key <= '9') || (key >= 'a' && key <= 't');
  if (accepted && entry.size() < EntryCapacity) entry += static_cast<char>(key);
}

ParsedNumber ParseNumber(std::string_view text) {
  ParsedNumber result;
  std::string_view number = text;
  bool accepted = false;
  if (text.size() == 1) {
    accepted = IsDigit(text[0]) || text[0] == 'e';
    if (text[0] == 'e') number = "2.7182818";
  } else if (text.size() == 2) {
    accepted = (IsSign(text[0]) || text[0] == '.' || IsDigit(text[0])) && IsDigit(text[1]);
  } else if (text.size() >= 3) {
    accepted = IsSign(text[0]) || text[0] == '.' || IsDigit(text[0]);
    // This loop lets more than one point through, so the shape is checked below before the text is
    // converted.
    for (std::size_t i = 1; i < text.size(); ++i)
      accepted = accepted && (text[i] == '.' || IsDigit(text[i]));
  }
  if (!accepted || !graphics::HasDecimalShape(number)) return result;
  const double value = graphics::DecimalValue(number);
  // 9999.9 passes; 10000 and -10000 do not.
  if (std::fabs(value) >= 10000) return result;
  result.Accepted = true;
  result.Value = value;
  return result;
}

ParsedFraction ParseFraction(std::string_view text) {
  ParsedFraction result;
  std::string numeratorText;
  std::string denominatorText = "1";
  bool accepted = false;
  switch (text.size()) {
    case 1:
      accepted = IsDigit(text[0]);
      numeratorText = text;
      break;
    case 2:
      accepted = IsSign(text[0]) && IsDigit(text[1]);
      numeratorText = text;
      break;
    case 3:
      accepted = IsDigit(text[0]) && text[1] == '/' && IsNonZeroDigit(text[2]);
      numeratorText = text.substr(0, 1);
      denominatorText = text.substr(2, 1);
      break;
    case 4:
      accepted = FourCharacterFraction(text);
      if (accepted) {
        numeratorText = WithoutSlash(text, 0, 1);
        denominatorText = WithoutSlash(text, 2, 3);
      }
      break;
    case 5:
      accepted = IsSign(text[0]) && IsDigit(text[1]) && text[2] == '/' && IsSign(text[3]) &&
                 IsNonZeroDigit(text[4]);
      numeratorText = text.substr(0, 2);
      denominatorText = text.substr(3, 2);
      break;
    default:
      break;
  }
  // WholeValue needs at least one character, so empty and refused texts must leave here.
  if (!accepted) return result;
  double numerator = WholeValue(numeratorText);
  double denominator = WholeValue(denominatorText);
  if (numerator < 0 && denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  // 3/-2 becomes -3/2. A zero numerator is not above 0, so 0/-2 keeps its negative denominator and
  // reduces to 0/-1.
  if (numerator > 0 && denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const Fraction reduced = ReduceFraction({numerator, denominator});
  result = {true, reduced.Numerator, reduced.Denominator};
  return result;
}

Fraction ReduceFraction(Fraction fraction) {
  // The divisors of one pass are tested against the values at its start, so a factor left over
  // needs the second pass: 8/8 becomes 2/2 by 4, then 1/1 by 2.
  const auto dividePass = [&](std::initializer_list<int> divisors) {
    const int a = platform::RoundToInt(fraction.Numerator);
    const int b = platform::RoundToInt(fraction.Denominator);
    for (const int d : divisors) {
      if (a % d == 0 && b % d == 0) {
        fraction.Numerator /= d;
        fraction.Denominator /= d;
      }
    }
  };
  dividePass({7, 5, 4, 3});
  dividePass({2, 3});
  return fraction;
}

bool IsTrigName(std::string_view text) {
  constexpr std::array<std::string_view, 7> names{"sin",  "cos",  "tan", "ctn",
                                                  "sinh", "cosh", "tanh"};
  for (const auto name : names)
    if (text == name) return true;
  return false;
}

}  // namespace editor
