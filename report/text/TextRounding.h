#pragma once

#include <cmath>
#include <cstdint>

namespace pedido::text {

// Layout rounding: Round is to the nearest integer with ties to even (2462.5 -> 2462),
// Trunc is toward zero. Both saturate instead of overflowing on absurd inputs.
inline int32_t Round(double x) {
  if (!(x > -2147483648.0)) return INT32_MIN;
  if (!(x < 2147483647.0)) return INT32_MAX;
  double r = std::round(x);  // halves away from zero
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return static_cast<int32_t>(r);
}

inline int32_t Trunc(double x) {
  if (!(x > -2147483648.0)) return INT32_MIN;
  if (!(x < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(x);
}

// a * b / c rounded to the nearest, halves away from zero (font point-size arithmetic).
inline int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t num = int64_t{a} * b;
  const int64_t q = (2 * (num < 0 ? -num : num) + (c < 0 ? -c : c)) / (2 * int64_t{c < 0 ? -c : c});
  return static_cast<int32_t>(((num < 0) != (c < 0)) ? -q : q);
}

}  // namespace pedido::text
