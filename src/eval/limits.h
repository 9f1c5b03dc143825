// The decimal literals of the evaluation rules, each held as the Real48 nearest to it (the
// tests check every one against document::ToReal48 of its literal). They are written as exact
// hexadecimal literals so that they are constants of the program, not computed at start-up.
#pragma once

namespace eval {

inline constexpr double ZeroBaseLimit = 0x1.1039d428a8p-123;  // 1.0E-37: a smaller base is 0
inline constexpr double ZeroExponentLimit =
    0x1.a95a5b7f88p-117;                     // 1.0E-35: a smaller exponent is 0
inline constexpr double ExponentLimit = 38;  // limit of a power's decimal exponent and of the
                                             // argument of the hyperbolic functions
inline constexpr double VerticalLimit = 0x1.4f8b588e36p-17;  // 1.0E-5: PolarOfPoint's |dx| test

}  // namespace eval
