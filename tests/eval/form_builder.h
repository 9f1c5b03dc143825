// Builders for evaluation tests and the fuzz seeds: form blocks and function sets written as
// the constants a reader of a formula sees.
#pragma once

#include <initializer_list>
#include <string_view>

#include "document/function_set.h"

namespace eval_test {

struct Fraction {
  double num = 1;
  double den = 1;
};

// Coef from element 0 on (the rest 0), powers from p0 on (the rest 1/1), both trig names.
inline document::FormBlock MakeBlock(std::initializer_list<double> coef,
                                     std::initializer_list<Fraction> powers = {},
                                     std::string_view name1 = "sin",
                                     std::string_view name2 = "sin") {
  document::FormBlock block;
  block.PowerNum.fill(1);
  block.PowerDen.fill(1);
  std::size_t i = 0;
  for (double c : coef) block.Coef[i++] = c;
  i = 0;
  for (Fraction p : powers) {
    block.PowerNum[i] = p.num;
    block.PowerDen[i] = p.den;
    ++i;
  }
  block.TrigName1.Assign(name1);
  block.TrigName2.Assign(name2);
  return block;
}

// A set whose F and G use the given blocks as the given forms; X is the Polynomial x.
inline document::FunctionSet MakeSet(document::FormKind kindF, const document::FormBlock& f,
                                     document::FormKind kindG, const document::FormBlock& g,
                                     int combination) {
  document::FunctionSet set;
  set.ChosenForm = {kindF, kindG, document::FormKind::Polynomial};
  set.Definitions[0].Form(kindF) = f;
  set.Definitions[1].Form(kindG) = g;
  set.Definitions[2].Form(document::FormKind::Polynomial) = MakeBlock({0, 1});
  set.Combination = document::CombinationNumber(combination);
  return set;
}

// The Polynomial c0 + c1 x^p1 (every other term zero, outer power 1/1).
inline document::FormBlock Linear(double c0, double c1, Fraction p1 = {}) {
  return MakeBlock({c0, c1}, {{1, 1}, p1});
}

}  // namespace eval_test
