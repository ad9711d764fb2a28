// Piecewise-linear charts that clamp at both ends: every design chart and correlation table of the
// engine is read through interpolate().
#pragma once

#include <array>
#include <cstddef>

namespace torva::engine {

template <std::size_t N>
constexpr bool strictlyIncreasing(const std::array<double, N>& x) {
  for (std::size_t i = 1; i < N; ++i)
    if (!(x[i - 1] < x[i])) return false;
  return true;
}

// y at v on the chart through (x[i], y[i]); y[0] below x[0] and y[N-1] above x[N-1].
template <std::size_t N>
constexpr double interpolate(const std::array<double, N>& x, const std::array<double, N>& y, double v) {
  static_assert(N >= 1);
  if (!(v > x[0])) return y[0];
  for (std::size_t i = 1; i < N; ++i)
    if (v <= x[i]) return y[i - 1] + (y[i] - y[i - 1]) * (v - x[i - 1]) / (x[i] - x[i - 1]);
  return y[N - 1];
}

}  // namespace torva::engine
