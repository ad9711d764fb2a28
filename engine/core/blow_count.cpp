#include "core/blow_count.h"

#include <array>

#include "core/interpolate.h"

namespace torva::engine {

namespace {

// φ (degrees) against N at s = 0 lb/in².
constexpr std::array<double, 7> kN0 = {0, 2, 4, 6, 10, 15, 20};
constexpr std::array<double, 7> kPhi0 = {0, 32, 34, 36, 38, 42, 45};
static_assert(strictlyIncreasing(kN0));

// φ against N at s = 20 lb/in².
constexpr std::array<double, 11> kN20 = {6, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
constexpr std::array<double, 11> kPhi20 = {30, 32, 34, 36, 37, 39, 40, 41, 42, 44, 45};
static_assert(strictlyIncreasing(kN20));

// φ against N at s = 40 lb/in².
constexpr std::array<double, 17> kN40 = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90};
constexpr std::array<double, 17> kPhi40 = {31, 32, 34, 35, 36, 36, 37, 38, 39, 39, 40, 41, 42, 42, 43, 44, 44};
static_assert(strictlyIncreasing(kN40));

double c0(double n) { return interpolate(kN0, kPhi0, n); }
double c20(double n) { return interpolate(kN20, kPhi20, n); }
double c40(double n) { return interpolate(kN40, kPhi40, n); }

// Between the s = 20 and s = 40 curves.
double middleRegion(double n, double s) {
  if (n <= 6) return 30;
  if (n < 10) return 30 + 0.5 * (n - 6);
  if (n <= 55) return c20(n) - ((s - 20) / 20) * (c20(n) - c40(n));
  if (n < 90) return c40(n) + ((40 - s) / 20) * (45 - c40(n));
  return 50;
}

}  // namespace

double frictionAngleFromBlowCount(double n, double s) {
  if (s <= 20) {
    if (n < 6) return c0(n) - (s / 20) * (c0(n) - 30);
    if (n < 20) return c0(n) - (s / 20) * (c0(n) - c20(n));
    if (n < 55) return c20(n) + ((20 - s) / 20) * (45 - c20(n));
    return middleRegion(n, s);
  }
  if (s < 40) return middleRegion(n, s);
  // At and beyond 40 lb/in² the s = 40 curve holds; below its first point it runs as the low-N branch
  // of the curves above (30° to N = 6, then up to 31° at N = 10), and above its last point it stays 44°.
  if (n <= 6) return 30;
  if (n <= 10) return 30 + (n - 6) / 4;
  return c40(n);
}

}  // namespace torva::engine
