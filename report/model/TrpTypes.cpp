/*
 * Implements the two integer rounding helpers the header declares; both are pure functions with no
 * shared state.
 */
#include "report/model/TrpTypes.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace pedido {

long long roundHalfEven(double value) {
  // 2^63 is exact as a double; every double below it converts.
  constexpr double kLimit = 9223372036854775808.0;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return LLONG_MAX;
  if (value < -kLimit) return LLONG_MIN;
  const double floor = std::floor(value);
  const double diff = value - floor;
  if (diff < 0.5) return static_cast<long long>(floor);
  if (diff > 0.5) return static_cast<long long>(floor) + 1;
  const long long f = static_cast<long long>(floor);
  // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3,
  // and since -3 % 2 is -1 the floor is odd, so the result is -2.
  return (f % 2 == 0) ? f : f + 1;
}

int mulDiv(int a, int b, int c) {
  // A zero divisor returns -1 instead of dividing.
  if (c == 0) return -1;
  const long long n = static_cast<long long>(a) * b;
  const bool negative = (n < 0) != (c < 0);
  const long long an = std::llabs(n);
  const long long ac = std::llabs(static_cast<long long>(c));
  // For example, mulDiv(7, 1, 2) gives (7 + 1) / 2 = 4, and mulDiv(-7, 1, 2) gives -4.
  const long long q = (an + ac / 2) / ac;  // halves away from zero
  return static_cast<int>(negative ? -q : q);
}

}  // namespace pedido
