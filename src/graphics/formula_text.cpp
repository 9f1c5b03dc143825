/*
 * Reduces a function's coefficient block to a simplified formula and sends it to a FormulaWriter
 * as texts and vertical moves. WriteFormula picks the routine for the chosen form. The binomial
 * product frames itself; the other forms hand WriteFramed a body that runs only when the formula
 * is neither plain 0 nor plain 1. The int parameters of the helpers are slots in the block, not
 * values: slot j of Coef and slot j of PowerNum and PowerDen are separate quantities. Each move
 * off the line is undone by an equal move back, so a formula ends at the height where it began.
 */
#include "graphics/formula_text.h"

#include <array>
#include <limits>

#include "eval/forms.h"
#include "graphics/format_number.h"
#include "graphics/formula_text_internal.h"

namespace graphics {

namespace {

using document::FormBlock;

// The same distance as RaisePixels in formula_display.h, but defined separately: changing one does
// not change the other.
constexpr int PowerRise = 7;

// Value tests compare a number exactly; text tests compare its display text.
double PowerValue(const FormBlock& block, int j) {
  const auto i = static_cast<std::size_t>(j);
  // NaN is unequal to every number, so a power with denominator 0 passes neither the "is 0" nor
  // the "is 1" tests and is written out as it stands, such as 3/0.
  if (block.PowerDen[i] == 0) return std::numeric_limits<double>::quiet_NaN();
  return block.PowerNum[i] / block.PowerDen[i];
}

double CoefValue(const FormBlock& block, int j) {
  return block.Coef[static_cast<std::size_t>(j)];
}

std::string CoefText(const FormBlock& block, int j) {
  return FormatNumber(CoefValue(block, j));
}

// The display text has 3 decimals at this size, so 2.71828 becomes "2.718" and reads as "e", and
// so does any other base that rounds to 2.718.
std::string BaseText(const FormBlock& block) {
  const std::string text = CoefText(block, 0);
  return text == "2.718" ? "e" : text;
}

std::string Letter(const FormBlock& block) {
  return std::string(1, block.VariableLetter);
}

// Power j of the block, raised 7 pixels: nothing for 1, the numerator alone over 1, else
// numerator "/" denominator.
void DrawPower(FormulaWriter& out, const FormBlock& block, int j) {
  // The quotient decides whether anything is written, but the stored parts are what is written:
  // 2/2 leaves nothing, while 4/2 appears as "4/2" and not as 2.
  if (PowerValue(block, j) == 1) return;
  const auto i = static_cast<std::size_t>(j);
  out.MoveUp(PowerRise);
  out.Small(FormatNumber(block.PowerNum[i]));
  if (block.PowerDen[i] != 1) {
    out.Normal("/");
    out.Small(FormatNumber(block.PowerDen[i]));
  }
  out.MoveUp(-PowerRise);
}

// The letter e is written in normal size like the other letters, a numeric base in small size like
// the other numbers.
void DrawBase(FormulaWriter& out, const std::string& base) {
  if (base == "e") {
    out.Normal(base);
  } else {
    out.Small(base);
  }
}

// Writes " + " before every part of a sum but the first.
class SumJoiner {
 public:
  // NextPart has to be called just before a part is written, and only for parts that will be
  // written; otherwise a " + " is left with nothing beside it.
  explicit SumJoiner(FormulaWriter& out) : out_(out) {}
  void NextPart() {
    if (any_) out_.Normal(" + ");
    any_ = true;
  }
  bool Any() const { return any_; }

 private:
  FormulaWriter& out_;
  bool any_ = false;
};

// The steps every formula shares: the label, the zero case, the one case (outer power 0) and
// the braces around a body whose outer power is not 1.
template <typename Body>
void WriteFramed(FormulaWriter& out, std::string_view label, const FormBlock& block, int outerPower,
                 bool zero, Body body) {
  out.Normal(label);
  // Zero is tested before the power, so a zero body with outer power 0 is written as 0, not 1.
  if (zero) {
    out.Small("0");
    return;
  }
  const double power = PowerValue(block, outerPower);
  if (power == 0) {
    out.Small("1");
    return;
  }
  if (power != 1) out.Normal("{");
  body();
  if (power != 1) {
    out.Normal("}");
    // Slot outerPower is raised after the closing brace, so the power applies to the whole body.
    DrawPower(out, block, outerPower);
  }
}

// (first x^q + second), the parentheses left out for a bare x^q.
void DrawInnerBinomial(FormulaWriter& out, const FormBlock& block, int first, int second, int q) {
  // Coefficients 2 and 3 with power 1 give "(2x + 3)" when the letter is x. Callers must rule out
  // the case where both coefficients show as "0", since only the parentheses would be written.
  const std::string firstText = CoefText(block, first);
  const std::string secondText = CoefText(block, second);
  const bool parentheses = !(firstText == "1" && secondText == "0");
  const double power = PowerValue(block, q);
  if (parentheses) out.Normal("(");
  if (firstText != "0") {
    // A coefficient of 1 is dropped only when the letter follows it. With power 0 there is no
    // letter, and the 1 is the whole term.
    if (!(firstText == "1" && power != 0)) out.Small(firstText);
    if (power != 0) {
      out.Normal(Letter(block));
      DrawPower(out, block, q);
    }
  }
  if (firstText != "0" && secondText != "0") out.Normal(" + ");
  if (secondText != "0") out.Small(secondText);
  if (parentheses) out.Normal(")");
}

void DrawBinomialFactor(FormulaWriter& out, const FormBlock& block, int m) {
  // Factor m uses slots 2m + 1 and 2m + 2 for its two coefficients. The power in the first of
  // these belongs to the letter, the power in the second to the whole factor. For m = 1,
  // coefficients 3 and 4 are used, power 3 is on the letter and power 4 is on the factor.
  const int a = 2 * m + 1;
  const int b = 2 * m + 2;
  const std::string aText = CoefText(block, a);
  const std::string bText = CoefText(block, b);
  const double aPower = PowerValue(block, a);
  // The parentheses also stay when the factor's own power is not 1: without them x^2 raised to 3
  // would show two powers side by side.
  const bool parentheses = !(aText == "1" && bText == "0" && PowerValue(block, b) == 1);
  if (parentheses) out.Normal("(");
  if (aText != "0") {
    if (!(aText == "1" && aPower != 0)) out.Small(aText);
    if (aPower != 0) {
      out.Normal(Letter(block));
      DrawPower(out, block, a);
    }
  }
  if (aText != "0" && bText != "0") out.Normal(" + ");
  if (bText != "0") out.Small(bText);
  if (parentheses) out.Normal(")");
  DrawPower(out, block, b);
  // The blank separates this factor from the next one.
  out.Normal(" ");
}

// cos 0 = 1 and cosh 0 = 1: such a term is written with its argument "0" rather than left
// out. The same rule is used for both names, so the two read alike on the screen.
bool IsOneAtZero(std::string_view name) {
  return name == "cos" || name == "cosh";
}

// One term of the sum: the slots it occupies in the block and the name of its function. With these
// passed in, the same code serves both terms.
struct TrigTerm {
  eval::TrigTermIndices At;
  std::string_view Name;
};

// A term vanishes when its coefficient shows as "0", or when its argument does and the function is
// neither cos nor cosh. So sin of 0 is left out, while cos of 0 is kept.
bool TrigTermPresent(const FormBlock& block, const TrigTerm& term) {
  if (CoefText(block, term.At.Coefficient) == "0") return false;
  const bool innerZero = CoefText(block, term.At.InnerCoefficient) == "0" &&
                         CoefText(block, term.At.InnerConstant) == "0";
  return IsOneAtZero(term.Name) || !innerZero;
}

// The cotangent has no value at 0. One such term makes DrawTrigonometricFormula write the whole
// formula as 0, whatever the other parts hold.
bool CotangentOfZero(const FormBlock& block, const TrigTerm& term) {
  return term.Name == "ctn" && CoefText(block, term.At.InnerCoefficient) == "0" &&
         CoefText(block, term.At.InnerConstant) == "0";
}

// Writes coefficient, letter with its power, function name with its power, then the argument.
// Coefficient 2, letter power 1, sin with power 2 and argument coefficients 3 and 0 with power 1
// give "2 x sin", a raised 2 and "(3x)". The caller has already checked TrigTermPresent.
void DrawTrigTerm(FormulaWriter& out, const FormBlock& block, const TrigTerm& term) {
  const std::string c = CoefText(block, term.At.Coefficient);
  const double xPower = PowerValue(block, term.At.XPower);
  const double namePower = PowerValue(block, term.At.NamePower);
  if (c != "1") out.Small(c + " ");
  if (xPower != 0) {
    out.Normal(Letter(block));
    // DrawPower writes nothing for power 1, so a blank is needed to keep the letter apart from the
    // name.
    if (xPower == 1) {
      out.Normal(" ");
    } else {
      DrawPower(out, block, term.At.XPower);
    }
  }
  if (namePower != 0) {
    out.Normal(term.Name);
    DrawPower(out, block, term.At.NamePower);
    if (namePower == 1) out.Normal(" ");
    const bool innerZero = CoefText(block, term.At.InnerCoefficient) == "0" &&
                           CoefText(block, term.At.InnerConstant) == "0";
    if (IsOneAtZero(term.Name) && innerZero) {
      out.Small("0");
    } else {
      DrawInnerBinomial(out, block, term.At.InnerCoefficient, term.At.InnerConstant,
                        term.At.InnerPower);
    }
  }
  // The coefficient 1 was skipped above. If the letter and the name are gone too, nothing has been
  // written yet, and the term's value of 1 must still appear.
  if (c == "1" && xPower == 0 && namePower == 0) out.Small("1");
}

}  // namespace

std::string_view FunctionLabel(document::Function function) {
  // There are only three labels, so H must not be passed; its line comes from CombinationLabel.
  constexpr std::array<std::string_view, 3> labels{"F(x) = ", "G(x) = ", "X(x) = "};
  return labels[document::Index(function)];
}

std::string_view CombinationLabel(document::Combination combination) {
  constexpr std::array<std::string_view, document::CombinationCount> labels{
      "H(x) = F(x) + G(x)", "H(x) = F(x) - G(x)", "H(x) = G(x) - F(x)", "H(x) = F(x) * G(x)",
      "H(x) = F(x) / G(x)", "H(x) = G(x) / F(x)", "H(x) = F(G(x))",     "H(x) = G(F(x))"};
  // The check comes before the lookup because the array's index operator does not test its range.
  if (!document::IsCombination(combination)) return {};
  return labels[document::Index(combination)];
}

void DrawPolynomialFormula(FormulaWriter& out, std::string_view label, const FormBlock& block) {
  bool zero = true;
  // Exact values are tested here, not display texts, and all six coefficients must be 0.
  for (int j = 0; j <= 5; ++j) zero = zero && CoefValue(block, j) == 0;
  WriteFramed(out, label, block, 0, zero, [&] {
    SumJoiner sum(out);
    // Terms follow their slots from 5 down to 1, whatever powers the slots hold, and the constant
    // in slot 0 comes last. With 2 and power 2 in slot 5, 1 and power 1 in slot 1 and -3 in slot
    // 0, the line reads 2x^2 + x + -3: the joiner is a plus even before a negative number.
    for (int j = 5; j >= 1; --j) {
      const double c = CoefValue(block, j);
      if (c == 0) continue;
      const double power = PowerValue(block, j);
      sum.NextPart();
      if (c != 1 || power == 0) out.Small(CoefText(block, j));
      if (power != 0) {
        out.Normal(Letter(block));
        DrawPower(out, block, j);
      }
    }
    if (CoefValue(block, 0) != 0) {
      sum.NextPart();
      out.Small(CoefText(block, 0));
    }
  });
}

void DrawBinomialProductFormula(FormulaWriter& out, std::string_view label,
                                const FormBlock& block) {
  bool zero = false;
  bool anyFactor = false;
  for (int m = 0; m < 3; ++m) {
    // One factor with both coefficients 0 makes the product 0. This holds even if that factor's
    // own power is 0, since zero is tested before the powers.
    zero = zero || (CoefValue(block, 2 * m + 1) == 0 && CoefValue(block, 2 * m + 2) == 0);
    anyFactor = anyFactor || PowerValue(block, 2 * m + 2) != 0;
  }
  // The zero and one cases write the label and the number as one text. Every factor raised to
  // 0 makes the product 1 as well: that is written the same way instead of empty braces.
  if (zero) {
    out.Normal(std::string(label) + "0");
    return;
  }
  // The power of the whole product is in slot 7, after the six used by the three factors.
  const double power = PowerValue(block, 7);
  if (power == 0 || !anyFactor) {
    out.Normal(std::string(label) + "1");
    return;
  }
  out.Normal(label);
  if (power != 1) out.Normal("{");
  // A factor raised to 0 is 1 and is skipped; anyFactor above guarantees that at least one is left
  // to write.
  for (int m = 0; m < 3; ++m)
    if (PowerValue(block, 2 * m + 2) != 0) DrawBinomialFactor(out, block, m);
  if (power != 1) {
    out.Normal("}");
    DrawPower(out, block, 7);
  }
}

void DrawTrigonometricFormula(FormulaWriter& out, std::string_view label, const FormBlock& block) {
  const TrigTerm first{eval::FirstTrigTerm, block.TrigName1.View()};
  const TrigTerm second{eval::SecondTrigTerm, block.TrigName2.View()};
  const bool firstPresent = TrigTermPresent(block, first);
  const bool secondPresent = TrigTermPresent(block, second);
  const std::string c1 = CoefText(block, 1);
  // Nothing remains when the constant in slot 1 and both terms are absent. Because this case is
  // taken out here, the body below writes at least one part.
  const bool zero = (c1 == "0" && !firstPresent && !secondPresent) ||
                    CotangentOfZero(block, first) || CotangentOfZero(block, second);
  WriteFramed(out, label, block, 6, zero, [&] {
    SumJoiner sum(out);
    if (c1 != "0") {
      sum.NextPart();
      out.Small(c1);
    }
    if (firstPresent) {
      sum.NextPart();
      DrawTrigTerm(out, block, first);
    }
    if (secondPresent) {
      sum.NextPart();
      DrawTrigTerm(out, block, second);
    }
  });
}

// The constant is coefficient 1, and the second part is coefficient 2 times the letter to power 0
// times the base in coefficient 0. The exponent is built from coefficients 3 and 4 with power 1 on
// its letter, and power 2 is the outer power.
void DrawExponentialFormula(FormulaWriter& out, std::string_view label, const FormBlock& block) {
  const std::string c1 = CoefText(block, 1);
  const std::string c2 = CoefText(block, 2);
  const bool exponentEmpty = CoefText(block, 3) == "0" && CoefText(block, 4) == "0";
  const bool zero = c1 == "0" && c2 == "0";
  WriteFramed(out, label, block, 2, zero, [&] {
    SumJoiner sum(out);
    if (c1 != "0") {
      sum.NextPart();
      out.Small(c1);
    }
    if (c2 == "0") return;
    sum.NextPart();
    // The 1 is dropped only when a base with an exponent follows; with an empty exponent it may be
    // the only thing this part has to show.
    if (!(c2 == "1" && !exponentEmpty)) out.Small(c2);
    if (PowerValue(block, 0) != 0) {
      out.Normal(Letter(block));
      DrawPower(out, block, 0);
    }
    // Any base to the power 0 is 1, so the base is left out as well.
    if (exponentEmpty) return;
    out.Small(" ");
    DrawBase(out, BaseText(block));
    // Powers inside the exponent are raised from here, so they stand 14 pixels above the line.
    out.MoveUp(PowerRise);
    DrawInnerBinomial(out, block, 3, 4, 1);
    out.MoveUp(-PowerRise);
  });
}

// Uses the slots of the exponential form, except that coefficients 3 and 4 and power 1 make up the
// argument of the logarithm instead of an exponent.
void DrawLogarithmicFormula(FormulaWriter& out, std::string_view label, const FormBlock& block) {
  const std::string c1 = CoefText(block, 1);
  const std::string c2 = CoefText(block, 2);
  const std::string c3 = CoefText(block, 3);
  const std::string c4 = CoefText(block, 4);
  // The argument is 0, or 1 whose logarithm is 0.
  const bool logAbsent = c2 == "0" || (c3 == "0" && c4 == "0") || (c3 == "0" && c4 == "1") ||
                         (c3 == "1" && PowerValue(block, 1) == 0 && c4 == "0");
  const bool zero = c1 == "0" && logAbsent;
  WriteFramed(out, label, block, 2, zero, [&] {
    SumJoiner sum(out);
    if (c1 != "0") {
      sum.NextPart();
      out.Small(c1);
    }
    if (logAbsent) return;
    sum.NextPart();
    // The name "log" always follows, so a factor of 1 can be dropped without a further test.
    if (c2 != "1") out.Small(c2);
    if (PowerValue(block, 0) != 0) {
      out.Normal(Letter(block));
      DrawPower(out, block, 0);
    }
    out.Normal(" log");
    // The base hangs 7 pixels below the line; the move back must come before the argument, or the
    // argument would be lowered too.
    out.MoveUp(-PowerRise);
    DrawBase(out, BaseText(block));
    out.MoveUp(PowerRise);
    DrawInnerBinomial(out, block, 3, 4, 1);
  });
}

void WriteFormula(FormulaWriter& out, document::Function function,
                  const document::FunctionSet& set) {
  const std::string_view label = FunctionLabel(function);
  const document::FormKind form = set.Chosen(function);
  // Without a valid form only the label is written, and the block is not looked up.
  if (!document::IsFormKind(form)) {
    out.Normal(label);
    return;
  }
  const FormBlock& block = set.ChosenBlock(function);
  switch (form) {
    case document::FormKind::Polynomial:
      DrawPolynomialFormula(out, label, block);
      break;
    case document::FormKind::BinomialProduct:
      DrawBinomialProductFormula(out, label, block);
      break;
    case document::FormKind::Trigonometric:
      DrawTrigonometricFormula(out, label, block);
      break;
    case document::FormKind::Exponential:
      DrawExponentialFormula(out, label, block);
      break;
    // Takes whatever valid form the cases above leave over, so a newly added form needs its own
    // case or it will be written as a logarithm.
    default:
      DrawLogarithmicFormula(out, label, block);
      break;
  }
}

}  // namespace graphics
