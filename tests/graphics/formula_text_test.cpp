/*
 * Checks the wording of formulas as the sequence of text pieces sent to a FormulaWriter, without
 * drawing pixels. A FormulaRecorder takes the writer's place and keeps each piece with its size
 * and its rise above or below the line. Most tests start from a neutral block, change a few fields
 * and compare the whole list, so spacing and the split into pieces count as well as the text.
 * WriteFormula is then checked for choosing the right form, label and variable letter.
 */
#include "graphics/formula_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/formula_text_internal.h"

namespace graphics {
namespace {

using document::FormBlock;
using Piece = FormulaRecorder::Piece;
using Pieces = std::vector<Piece>;

// Normal size is used for letters, names, brackets and signs; a rise of 7 lifts a piece into an
// exponent and -7 lowers it to a logarithm's base.
Piece N(const char* text, int rise = 0) {
  return {text, false, rise};
}
// Small size is used for numbers from the block, and for the blanks some drawers put beside them.
Piece S(const char* text, int rise = 0) {
  return {text, true, rise};
}

// Makes a failed comparison readable: a small 2 in an exponent appears as S"2"@7.
std::string Describe(const Pieces& pieces) {
  std::string out;
  for (const Piece& p : pieces)
    out +=
        std::string(p.IsSmall ? "S" : "N") + "\"" + p.Text + "\"@" + std::to_string(p.Rise) + " ";
  return out;
}

// A block with every constant 0, every power 1/1 and both names "sin".
FormBlock ZeroBlock() {
  FormBlock block;
  block.PowerNum.fill(1);
  block.PowerDen.fill(1);
  block.TrigName1.Assign("sin");
  block.TrigName2.Assign("sin");
  return block;
}

// Powers are fractions, so 3 and 2 stand for x to the 3/2; with a denominator of 1 only the
// numerator is written.
void Power(FormBlock& block, int j, double numerator, double denominator = 1) {
  block.PowerNum[static_cast<std::size_t>(j)] = numerator;
  block.PowerDen[static_cast<std::size_t>(j)] = denominator;
}

using Drawer = std::function<void(FormulaWriter&, std::string_view, const FormBlock&)>;

// The setUp step receives a block from ZeroBlock and needs to set only what differs from it.
struct Case {
  const char* name;
  std::function<void(FormBlock&)> setUp;
  Pieces expected;
};

void Check(const Drawer& draw, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Block and recorder are new for each case, so no field or piece carries over to the next.
    FormBlock block = ZeroBlock();
    c.setUp(block);
    FormulaRecorder recorder;
    draw(recorder, "F(x) = ", block);
    EXPECT_EQ(recorder.Pieces(), c.expected)
        << c.name << "\n  got:  " << Describe(recorder.Pieces())
        << "\n  want: " << Describe(c.expected);
    // Raising and lowering must cancel out, or text written afterwards would sit off the line.
    EXPECT_EQ(recorder.Rise(), 0) << c.name;
  }
}

TEST(DrawPolynomialFormula, LeavesOutZeroTermsAndUnitCoefficientsByValue) {
  Check(DrawPolynomialFormula,
        {
            {"all zero, whatever p0", [](FormBlock& b) { Power(b, 0, 3); }, {N("F(x) = "), S("0")}},
            {"outer power 0",
             [](FormBlock& b) {
               b.Coef[1] = 2;
               // Index 0 is the outer power here; raised to 0, a formula with a non-zero term is
               // written as 1, while the all-zero one stays 0.
               Power(b, 0, 0);
             },
             {N("F(x) = "), S("1")}},
            {"x squared minus 4",
             [](FormBlock& b) {
               b.Coef[2] = 1;
               Power(b, 2, 2);
               // Terms are joined by a plus sign and a negative number keeps its own minus, which
               // gives x^2 + -4.
               b.Coef[0] = -4;
             },
             {N("F(x) = "), N("x"), S("2", 7), N(" + "), S("-4")}},
            {"0.00001 is not zero by value",
             [](FormBlock& b) { b.Coef[2] = 0.00001; },
             {N("F(x) = "), S("0"), N("x")}},
            {"bare number, fractional power, braces",
             [](FormBlock& b) {
               // A coefficient of 1 is normally left out, but with the power 0 there is no x to
               // write, so the 1 has to appear.
               b.Coef[3] = 1;
               Power(b, 3, 0);
               b.Coef[1] = -3;
               Power(b, 1, 3, 2);
               // An outer power other than 1 puts the whole sum in braces, followed by the raised
               // power.
               Power(b, 0, 2);
             },
             {N("F(x) = "), N("{"), S("1"), N(" + "), S("-3"), N("x"), S("3", 7), N("/", 7),
              S("2", 7), N("}"), S("2", 7)}},
        });
}

TEST(DrawBinomialProductFormula, WritesFactorsAndTheZeroAndOneCasesAsOneText) {
  // The basic block is (x + 2)(3x + 4)(5x). Powers 1, 3 and 5 belong to x inside the factors, 2, 4
  // and 6 to the factors themselves, and 7 to the whole product.
  const auto standard = [](FormBlock& b) {
    for (int j = 1; j <= 6; ++j) b.Coef[static_cast<std::size_t>(j)] = j;
    b.Coef[6] = 0;
  };
  Check(DrawBinomialProductFormula,
        {
            {"a zero factor",
             [&](FormBlock& b) {
               standard(b);
               // With both coefficients 0 the second factor is 0, and so is the product. Label and
               // result come as one normal-size piece here, unlike the small 0 of the polynomial.
               b.Coef[3] = b.Coef[4] = 0;
             },
             {N("F(x) = 0")}},
            {"outer power 0",
             [&](FormBlock& b) {
               standard(b);
               Power(b, 7, 0);
             },
             {N("F(x) = 1")}},
            {"every factor raised to 0",
             [&](FormBlock& b) {
               // Each of the three factors becomes 1, so nothing is left to write but the product
               // 1.
               standard(b);
               Power(b, 2, 0);
               Power(b, 4, 0);
               Power(b, 6, 0);
             },
             {N("F(x) = 1")}},
            {"(x + 2)(3x + 4)(5x)",
             standard,
             {N("F(x) = "), N("("), N("x"), N(" + "), S("2"), N(")"), N(" "), N("("), S("3"),
              N("x"), N(" + "), S("4"), N(")"), N(" "), N("("), S("5"), N("x"), N(")"), N(" ")}},
            {"bare x, a factor left out, powers and braces",
             [&](FormBlock& b) {
               standard(b);
               b.Coef[1] = 1;
               // Without its constant and with a coefficient of 1, the first factor is a lone x
               // and loses its brackets, while 5x keeps them.
               b.Coef[2] = 0;
               // A factor raised to 0 is 1 and is left out of the product.
               Power(b, 4, 0);
               Power(b, 5, 2);
               Power(b, 6, -1, 2);
               Power(b, 7, 1, 3);
             },
             {N("F(x) = "), N("{"), N("x"), N(" "), N("("), S("5"), N("x"), S("2", 7), N(")"),
              S("-1", 7), N("/", 7), S("2", 7), N(" "), N("}"), S("1", 7), N("/", 7), S("3", 7)}},
        });
}

TEST(DrawTrigonometricFormula, LeavesOutVanishingTermsByText) {
  const auto sinOfX = [](FormBlock& b) {
    b.Coef[2] = 1;
    // Power 0 belongs to the x in front of the function. It starts as 1, so it must be set to 0 to
    // get plain sin x.
    Power(b, 0, 0);
    b.Coef[3] = 1;
  };
  const auto cosOfZero = [](const char* name) {
    return [name](FormBlock& b) {
      // The cosine and cosh of 0 are 1, so the term stays with its argument written as 0, whereas
      // a sin of 0 drops its term.
      b.Coef[2] = 2;
      b.TrigName1.Assign(name);
    };
  };
  Check(DrawTrigonometricFormula,
        {
            {"sin x", sinOfX, {N("F(x) = "), N("sin"), N(" "), N("x")}},
            {"ctn of zero",
             [](FormBlock& b) {
               // A ctn of zero turns the whole formula into 0; even the constant 5 is not written.
               b.Coef[1] = 5;
               b.Coef[2] = 1;
               b.TrigName1.Assign("ctn");
             },
             {N("F(x) = "), S("0")}},
            {"sin of zero and no constant",
             [](FormBlock& b) { b.Coef[2] = 1; },
             {N("F(x) = "), S("0")}},
            {"cos of zero",
             cosOfZero("cos"),
             {N("F(x) = "), S("2 "), N("x"), N(" "), N("cos"), N(" "), S("0")}},
            {"cosh of zero",
             cosOfZero("cosh"),
             {N("F(x) = "), S("2 "), N("x"), N(" "), N("cosh"), N(" "), S("0")}},
            {"constant and second term",
             [](FormBlock& b) {
               b.Coef[1] = 3;
               // This first term is a sin of zero and vanishes, leaving the constant 3 and the
               // second term.
               b.Coef[2] = 1;
               b.Coef[5] = -1;
               // Power 3 belongs to the x before the second function and power 4 to the function
               // itself, which gives x^2 tan^2.
               Power(b, 3, 2);
               b.TrigName2.Assign("tan");
               Power(b, 4, 2);
               b.Coef[6] = 2;
               b.Coef[7] = 1;
             },
             {N("F(x) = "), S("3"), N(" + "), S("-1 "), N("x"), S("2", 7), N("tan"), S("2", 7),
              N("("), S("2"), N("x"), N(" + "), S("1"), N(")")}},
            {"coefficient 1 with both powers 0",
             [](FormBlock& b) {
               b.Coef[2] = 1;
               b.Coef[3] = 1;
               // With x and the sine both raised to 0 the term is just its coefficient, so the 1
               // must be written.
               Power(b, 0, 0);
               Power(b, 1, 0);
             },
             {N("F(x) = "), S("1")}},
            {"outer power 0",
             [&](FormBlock& b) {
               sinOfX(b);
               Power(b, 6, 0);
             },
             {N("F(x) = "), S("1")}},
        });
}

TEST(DrawExponentialFormula, RaisesTheExponentAndWritesTheBaseE) {
  const double e = 2.7182818;
  Check(DrawExponentialFormula,
        {
            {"e to the x",
             [&](FormBlock& b) {
               b.Coef[0] = e;
               b.Coef[2] = 1;
               // Removes the x in front of the power, as otherwise the text would be x e^x.
               Power(b, 0, 0);
               b.Coef[3] = 1;
             },
             {N("F(x) = "), S(" "), N("e"), N("x", 7)}},
            {"0.00001 counts as zero by text",
             [](FormBlock& b) {
               b.Coef[1] = 2;
               // The coefficient formats as 0 at four decimals, so its term is dropped and only
               // the 2 remains; the polynomial tests the value itself and writes 0x.
               b.Coef[2] = 0.00001;
               b.Coef[3] = 1;
             },
             {N("F(x) = "), S("2")}},
            {"zero", [](FormBlock& b) { b.Coef[3] = 1; }, {N("F(x) = "), S("0")}},
            {"base 10 with everything",
             [](FormBlock& b) {
               // A base other than e is written as a small number. An exponent with two terms gets
               // brackets, and every piece of it carries the rise of 7.
               b.Coef[0] = 10;
               b.Coef[1] = 1;
               b.Coef[2] = 3;
               Power(b, 0, 2);
               b.Coef[3] = 2;
               b.Coef[4] = -1;
               // Power 2 is the outer one here; 1/2 brings the braces and a raised 1/2 after them.
               Power(b, 2, 1, 2);
             },
             {N("F(x) = "), N("{"), S("1"), N(" + "), S("3"), N("x"), S("2", 7), S(" "), S("10"),
              N("(", 7), S("2", 7), N("x", 7), N(" + ", 7), S("-1", 7), N(")", 7), N("}"),
              S("1", 7), N("/", 7), S("2", 7)}},
        });
}

TEST(DrawLogarithmicFormula, WritesTheBaseBelowTheLineAndDropsLogsOfOne) {
  const auto lnOfX = [](FormBlock& b) {
    b.Coef[0] = 2.7182818;
    b.Coef[2] = 1;
    Power(b, 0, 0);
    b.Coef[3] = 1;
  };
  Check(DrawLogarithmicFormula,
        {
            {"ln x", lnOfX, {N("F(x) = "), N(" log"), N("e", -7), N("x")}},
            {"log of 1",
             [&](FormBlock& b) {
               lnOfX(b);
               // The argument becomes 0x + 1 = 1, whose logarithm is 0 in every base, so the term
               // goes.
               b.Coef[3] = 0;
               b.Coef[4] = 1;
             },
             {N("F(x) = "), S("0")}},
            {"log of x to the 0",
             [&](FormBlock& b) {
               lnOfX(b);
               // x to the 0 is 1, so this is again a logarithm of 1.
               Power(b, 1, 0);
             },
             {N("F(x) = "), S("0")}},
            {"log of 0 with a constant",
             [&](FormBlock& b) {
               lnOfX(b);
               b.Coef[1] = 4;
               // With an argument of 0 the logarithm is left out and only the constant 4 is
               // written.
               b.Coef[3] = 0;
             },
             {N("F(x) = "), S("4")}},
            {"base 10 with everything",
             [](FormBlock& b) {
               // The base goes below the line with a rise of -7, and the two-term argument is put
               // in brackets.
               b.Coef[0] = 10;
               b.Coef[1] = 2;
               b.Coef[2] = 3;
               b.Coef[3] = 1;
               Power(b, 1, 2);
               b.Coef[4] = 5;
             },
             {N("F(x) = "), S("2"), N(" + "), S("3"), N("x"), N(" log"), S("10", -7), N("("),
              N("x"), S("2", 7), N(" + "), S("5"), N(")")}},
        });
}

TEST(WriteFormula, UsesTheChosenFormTheLabelAndTheVariableLetter) {
  document::FunctionSet set;
  // The entries are in the order F, G, X, the same order as the Definitions indexed below.
  set.ChosenForm = {document::FormKind::Polynomial, document::FormKind::Polynomial,
                    document::FormKind::Exponential};
  FormBlock& poly = set.Definitions[1].Form(document::FormKind::Polynomial);
  poly = ZeroBlock();
  poly.Coef[1] = 1;
  FormBlock& exp = set.Definitions[2].Form(document::FormKind::Exponential);
  exp = ZeroBlock();
  // Both 2.718 and the longer 2.7182818 used earlier are written as the letter e.
  exp.Coef[0] = 2.718;
  exp.Coef[2] = 1;
  exp.Coef[3] = 1;
  // The letter replaces x in the factor and in the exponent, but the label stays X(x).
  exp.VariableLetter = 't';

  FormulaRecorder g;
  WriteFormula(g, document::Function::G, set);
  EXPECT_EQ(g.Pieces(), (Pieces{N("G(x) = "), N("x")}));

  FormulaRecorder x;
  WriteFormula(x, document::Function::X, set);
  EXPECT_EQ(x.Pieces(), (Pieces{N("X(x) = "), N("t"), S(" "), N("e"), N("t", 7)}));

  // 9 is not the number of a known form, so only the label is written.
  set.ChosenForm[0] = document::FormNumber(9);
  FormulaRecorder bad;
  WriteFormula(bad, document::Function::F, set);
  EXPECT_EQ(bad.Pieces(), (Pieces{N("F(x) = ")}));
}

TEST(CombinationLabel, NamesEveryCombinationAndNothingElse) {
  const char* labels[] = {"",
                          "H(x) = F(x) + G(x)",
                          "H(x) = F(x) - G(x)",
                          "H(x) = G(x) - F(x)",
                          "H(x) = F(x) * G(x)",
                          "H(x) = F(x) / G(x)",
                          "H(x) = G(x) / F(x)",
                          "H(x) = F(G(x))",
                          "H(x) = G(F(x))",
                          ""};
  // Numbers 0 and 9 lie just outside the eight combinations and give an empty label.
  for (int m = 0; m <= 9; ++m)
    EXPECT_EQ(CombinationLabel(document::CombinationNumber(m)), labels[m]) << m;
}

}  // namespace
}  // namespace graphics
