#include "eval/numeric.h"

#include <cmath>
#include <numbers>

#include "document/real48.h"
#include "eval/limits.h"

namespace eval {

Numeric BtoP(double b, double p) {
  if (b < 0) return {document::NoValue, "A base value < 0 was passed to function, BtoP."};
  if (b == 0) return {0, {}};
  // Every power of the forms has b = 10; its logarithm is the constant, which the platform's
  // logarithm of 10 equals exactly (checked by the tests).
  const double lnB = b == 10 ? std::numbers::ln10 : std::log(b);
  return {std::exp(lnB * p), {}};
}

Numeric Log10(double v) {
  if (v > 0) return {std::log(v) / std::numbers::ln10, {}};
  return {document::NoValue, "A value < or = to 0 was passed to function, Log10."};
}

double Sinh(double u) {
  if (std::fabs(u) < ExponentLimit) return (std::exp(u) - std::exp(-u)) / 2;
  // Beyond the limit both are held at their value at 38.
  const double limit = (std::exp(ExponentLimit) - std::exp(-ExponentLimit)) / 2;
  return u < 0 ? -limit : limit;
}

double Cosh(double u) {
  if (std::fabs(u) < ExponentLimit) return (std::exp(u) + std::exp(-u)) / 2;
  return (std::exp(ExponentLimit) + std::exp(-ExponentLimit)) / 2;
}

PolarPoint PolarOfPoint(WorldPoint centre, WorldPoint p) {
  const double dx = p.x - centre.x;
  const double dy = p.y - centre.y;
  if (std::fabs(dx) <= VerticalLimit) return {dy >= 0 ? Pi / 2 : Pi / 2 * 3, std::fabs(dy)};
  double angle = std::atan(dy / dx);
  const double distance = std::fabs(dx / std::cos(angle));
  // arctan gives the half-plane of dx > 0; turn by pi for the left half-plane.
  if (dy >= 0 && dx < 0) {
    angle = angle - Pi;
  } else if (dy < 0 && dx < 0) {
    angle = angle + Pi;
  }
  return {angle, distance};
}

WorldPoint RotatePoint(double degrees, WorldPoint p, WorldPoint centre) {
  const double turn = degrees / 180 * Pi;
  const double dx = p.x - centre.x;
  if (turn == 0 && dx > VerticalLimit) {
    // Right of the vertical PolarOfPoint's angle is the arc tangent itself, and with no turn
    // (of either sign) its cosine is the one the distance was divided by (a zero angle turned
    // by +0 is +0, whose cosine is the same 1): only the sine is left to compute.
    const double angle = std::atan((p.y - centre.y) / dx);
    const double cosine = std::cos(angle);
    const double distance = std::fabs(dx / cosine);
    return {cosine * distance + centre.x, std::sin(angle + turn) * distance + centre.y};
  }
  const PolarPoint polar = PolarOfPoint(centre, p);
  return {std::cos(polar.Angle + turn) * polar.Distance + centre.x,
          std::sin(polar.Angle + turn) * polar.Distance + centre.y};
}

WorldPoint PolarToRect(double theta, double r, WorldPoint origin) {
  return {std::cos(theta) * r + origin.x, std::sin(theta) * r + origin.y};
}

WorldPoint EllipticToRect(double c, double mu, double nu) {
  return {(Cosh(mu) * c) * std::cos(nu), (Sinh(mu) * c) * std::sin(nu)};
}

WorldPoint EllipticPoint(double f, double mu, double nu) {
  return EllipticToRect(f / 2, mu, nu);
}

bool Between(double a, double v, double b) {
  return (a <= v && v <= b) || (b <= v && v <= a);
}

}  // namespace eval
