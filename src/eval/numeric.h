// Numeric routines shared by evaluation, plotting, the axes and the presentation screens.
// Reals are doubles holding Real48 values or wider results. Angles are in radians, except the
// argument of RotatePoint, which is in degrees. The routines are pure: an argument BtoP or
// Log10 cannot take is part of the value they return.
#pragma once

#include <string_view>

namespace eval {

// pi as the program's constant 3.1415926536, held as the nearest Real48 (an exact literal, so
// other libraries may use it in their own constants).
inline constexpr double Pi = 0x1.921fb54448p+1;

// A result with the error that made it: the value, or NoValue and the line that names the
// argument the routine could not take (empty when there was none). The caller that holds the
// machine shows the line and waits for Enter.
struct Numeric {
  double Value = 0;
  std::string_view Error;
};

Numeric BtoP(double b, double p);  // b to the power p, b >= 0
Numeric Log10(double v);           // decimal logarithm, v > 0
double Sinh(double u);             // argument limited to +-38
double Cosh(double u);

void PolarOfPoint(double x1, double y1, double x2, double y2, double& angle, double& distance);
void RotatePoint(double degrees, double px, double py, double cx, double cy, double& x, double& y);
void PolarToRect(double theta, double r, double x0, double y0, double& x, double& y);
void EllipticToRect(double c, double mu, double nu, double& x, double& y);
void EllipticPoint(double f, double mu, double nu, double& x, double& y);
bool Between(double a, double v, double b);  // a <= v <= b or b <= v <= a

}  // namespace eval
