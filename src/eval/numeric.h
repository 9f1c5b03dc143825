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

// A point of the world plane.
struct WorldPoint {
  double x = 0;
  double y = 0;
};

// A point seen from a centre: its angle from the positive x direction, counter-clockwise, and
// its distance.
struct PolarPoint {
  double Angle = 0;
  double Distance = 0;
};

// The angle is arctan's, turned by pi in the left half-plane (so between -3 pi/2 and 3 pi/2); a
// point within 1.0E-5 of the centre's vertical gets pi/2 or 3 pi/2 exactly.
PolarPoint PolarOfPoint(WorldPoint centre, WorldPoint p);
WorldPoint RotatePoint(double degrees, WorldPoint p, WorldPoint centre);
WorldPoint PolarToRect(double theta, double r, WorldPoint origin);
// The point with elliptical coordinates mu, nu and foci at (-c, 0) and (c, 0).
WorldPoint EllipticToRect(double c, double mu, double nu);
// The same with the foci f apart.
WorldPoint EllipticPoint(double f, double mu, double nu);
bool Between(double a, double v, double b);  // a <= v <= b or b <= v <= a

}  // namespace eval
