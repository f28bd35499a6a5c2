// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/degrees.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace kelvamor {
namespace {

constexpr double kPi = 3.141592653589793;  // the double nearest to π
constexpr double kRadiansPerDegree = kPi / 180;
constexpr double kDegreesPerRadian = 180 / kPi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Taylor coefficients of sin and cos, highest first for Horner's scheme. On |x| <= π/4 the
// first term left out is below 2^-60 of the result.
constexpr std::size_t kTrigTerms = 9;
constexpr std::array<double, kTrigTerms> kSinCoefficients = [] {
  std::array<double, kTrigTerms> c{};
  double factorial = 1;  // (2n+1)!
  for (std::size_t n = 0; n < kTrigTerms; ++n) {
    if (n > 0) factorial *= static_cast<double>((2 * n) * (2 * n + 1));
    c[kTrigTerms - 1 - n] = (n % 2 == 0 ? 1 : -1) / factorial;
  }
  return c;
}();
constexpr std::array<double, kTrigTerms> kCosCoefficients = [] {
  std::array<double, kTrigTerms> c{};
  double factorial = 1;  // (2n)!
  for (std::size_t n = 0; n < kTrigTerms; ++n) {
    if (n > 0) factorial *= static_cast<double>((2 * n - 1) * (2 * n));
    c[kTrigTerms - 1 - n] = (n % 2 == 0 ? 1 : -1) / factorial;
  }
  return c;
}();

// Series of asin(a) / a in a², highest first: (2n)! / (4^n (n!)² (2n+1)). For a <= 1/2 the
// terms shrink at least fourfold each, and 28 of them leave less than 2^-60.
constexpr std::size_t kAsinTerms = 28;
constexpr std::array<double, kAsinTerms> kAsinCoefficients = [] {
  std::array<double, kAsinTerms> c{};
  double ratio = 1;  // (2n)! / (4^n (n!)²), by ratio[n] = ratio[n-1] (2n-1) / (2n)
  for (std::size_t n = 0; n < kAsinTerms; ++n) {
    const auto k = static_cast<double>(n);
    if (n > 0) ratio = ratio * (2 * k - 1) / (2 * k);
    c[kAsinTerms - 1 - n] = ratio / (2 * k + 1);
  }
  return c;
}();

template <std::size_t N>
double Horner(const std::array<double, N>& coefficients, double x) {
  double sum = 0;
  for (const double c : coefficients) sum = sum * x + c;
  return sum;
}

// sin(x) and cos(x) for |x| <= π/4.
double SinSeries(double x) { return x * Horner(kSinCoefficients, x * x); }
double CosSeries(double x) { return Horner(kCosCoefficients, x * x); }

// asin(a) in radians for 0 <= a <= 1/2.
double AsinSeries(double a) { return a * Horner(kAsinCoefficients, a * a); }

}  // namespace

double SinDegrees(double degrees) {
  if (!std::isfinite(degrees)) return kNaN;
  // Reduced by whole turns and by symmetry to 0..45 degrees of either function. Every step
  // below is exact: fmod always is, and each subtraction takes a number from within a factor
  // of two of itself (Sterbenz), so no error enters before the one conversion to radians.
  double r = std::fmod(degrees, 360.0);
  bool negative = r < 0;
  if (negative) r = -r;
  if (r >= 180) {  // sin(r) = -sin(r - 180)
    r -= 180;
    negative = !negative;
  }
  if (r > 90) r = 180 - r;  // sin(r) = sin(180 - r)
  const double value = r > 45 ? CosSeries((90 - r) * kRadiansPerDegree)
                              : SinSeries(r * kRadiansPerDegree);
  return negative ? -value : value;
}

double CosDegrees(double degrees) {
  if (!std::isfinite(degrees)) return kNaN;
  // cos is even: reduced to 0..180 by whole turns, then cos(r) = -cos(180 - r) above 90;
  // each step exact as in SinDegrees.
  double r = std::fabs(std::fmod(degrees, 360.0));
  if (r > 180) r = 360 - r;
  bool negative = false;
  if (r > 90) {
    r = 180 - r;
    negative = true;
  }
  const double value = r > 45 ? SinSeries((90 - r) * kRadiansPerDegree)
                              : CosSeries(r * kRadiansPerDegree);
  return negative ? -value : value;
}

double AsinDegrees(double x) {
  if (!(x >= -1 && x <= 1)) return kNaN;
  const double a = std::fabs(x);
  double radians;
  if (a <= 0.5) {
    radians = AsinSeries(a);
  } else {
    // asin(a) = π/2 - 2 asin(√((1 - a)/2)); 1 - a and the halving are exact here.
    radians = kPi / 2 - 2 * AsinSeries(std::sqrt((1 - a) / 2));
  }
  double degrees = radians * kDegreesPerRadian;
  if (a == 1) degrees = 90;  // π/2 × 180/π in doubles is not quite 90
  return x < 0 ? -degrees : degrees;
}

}  // namespace kelvamor
