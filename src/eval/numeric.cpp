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

void PolarOfPoint(double x1, double y1, double x2, double y2, double& angle, double& distance) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  if (std::fabs(dx) > VerticalLimit) {
    angle = std::atan(dy / dx);
    distance = std::fabs(dx / std::cos(angle));
    // arctan gives the half-plane of dx > 0; turn by pi for the left half-plane.
    if (dy >= 0 && dx < 0) {
      angle = angle - Pi;
    } else if (dy < 0 && dx < 0) {
      angle = angle + Pi;
    }
  } else {
    distance = std::fabs(dy);
    angle = dy >= 0 ? Pi / 2 : Pi / 2 * 3;
  }
}

void RotatePoint(double degrees, double px, double py, double cx, double cy, double& x, double& y) {
  const double turn = degrees / 180 * Pi;
  double angle = 0;
  double radius = 0;
  PolarOfPoint(cx, cy, px, py, angle, radius);
  x = std::cos(angle + turn) * radius + cx;
  y = std::sin(angle + turn) * radius + cy;
}

void PolarToRect(double theta, double r, double x0, double y0, double& x, double& y) {
  x = std::cos(theta) * r + x0;
  y = std::sin(theta) * r + y0;
}

void EllipticToRect(double c, double mu, double nu, double& x, double& y) {
  x = (Cosh(mu) * c) * std::cos(nu);
  y = (Sinh(mu) * c) * std::sin(nu);
}

void EllipticPoint(double f, double mu, double nu, double& x, double& y) {
  EllipticToRect(f / 2, mu, nu, x, y);
}

bool Between(double a, double v, double b) {
  return (a <= v && v <= b) || (b <= v && v <= a);
}

}  // namespace eval
