#include "core/game_math.h"

#include <cmath>

namespace zev2 {
namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi / 2 in three parts: the first two of 33 bits each, so that n times
// either is exact for n below 2^20, and what is left.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;

// The series' coefficients (-1)^(n / 2) / n! for n = first, first + 2, ...,
// folded by the compiler.
struct Series {
  double c[8];
};
constexpr Series series_from(int first) {
  Series s{};
  for (int k = 0; k < 8; ++k) {
    const int n = first + 2 * k;
    double factorial = 1;
    for (int i = 2; i <= n; ++i) factorial *= i;
    s.c[k] = ((n / 2) % 2 ? -1 : 1) / factorial;
  }
  return s;
}
constexpr Series kSine = series_from(3);     // r^3 .. r^17
constexpr Series kCosine = series_from(4);   // r^4 .. r^18

// sin r and cos r for |r| <= pi / 4 (a little beyond does no harm): the
// series to r^17 and r^18, whose next terms are below 1e-19.
double sin_near_zero(double r) {
  const double r2 = r * r;
  double p = kSine.c[7];
  for (int k = 6; k >= 0; --k) p = p * r2 + kSine.c[k];
  return r + r * r2 * p;
}
double cos_near_zero(double r) {
  const double r2 = r * r;
  double p = kCosine.c[7];
  for (int k = 6; k >= 0; --k) p = p * r2 + kCosine.c[k];
  return (1 - 0.5 * r2) + r2 * r2 * p;
}

// x = r + q * pi / 2 with |r| <= pi / 4 and q in 0..3; false when x is not finite.
bool reduce(double x, double& r, int& q) {
  if (!std::isfinite(x)) return false;
  const double n = std::floor(x * kTwoOverPi + 0.5);
  r = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
  q = static_cast<int>(n - 4 * std::floor(n / 4));
  return true;
}

// atan t for 0 <= t <= 1: halved twice by atan t = 2 atan(t / (1 + sqrt(1 + t^2)))
// to at most tan(pi / 16), then the series to t^25.
double atan_to_one(double t) {
  for (int i = 0; i < 2; ++i) t = t / (1 + std::sqrt(1 + t * t));
  const double t2 = t * t;
  double p = 1.0 / 25;
  for (int n = 23; n >= 3; n -= 2) p = p * -t2 + 1.0 / n;
  return 4 * (t - t * t2 * p);
}

}  // namespace

double game_sin(double x) {
  double r = 0;
  int q = 0;
  if (!reduce(x, r, q)) return x - x;   // NaN
  switch (q) {
    case 0: return sin_near_zero(r);
    case 1: return cos_near_zero(r);
    case 2: return -sin_near_zero(r);
    default: return -cos_near_zero(r);
  }
}

double game_cos(double x) {
  double r = 0;
  int q = 0;
  if (!reduce(x, r, q)) return x - x;
  switch (q) {
    case 0: return cos_near_zero(r);
    case 1: return -sin_near_zero(r);
    case 2: return -cos_near_zero(r);
    default: return sin_near_zero(r);
  }
}

double game_atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ax = std::fabs(x), ay = std::fabs(y);
  double a = 0;   // the angle in the first quadrant
  if (ay == 0) {
    a = 0;
  } else if (ax == 0) {
    a = kHalfPi;
  } else if (std::isinf(ax) && std::isinf(ay)) {
    a = kHalfPi / 2;
  } else if (ay > ax) {
    a = kHalfPi - atan_to_one(ax / ay);
  } else {
    a = atan_to_one(ay / ax);
  }
  if (std::signbit(x)) a = kPi - a;
  return std::signbit(y) ? -a : a;
}

}  // namespace zev2
