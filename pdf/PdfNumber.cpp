#include "pdf/PdfNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace pedido {

namespace {

constexpr double kPowersOfTen[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Below this the scaled product is off by less than 2^-23, so a fraction more than 1e-6 away
// from one half rounds the same way as the exact decimal value of the double would.
constexpr double kFastLimit = 1e9;
constexpr double kHalfMargin = 1e-6;

// True when the exact value of `magnitude` lies exactly halfway between two numbers of
// `decimals` digits: its odd binary mantissa has the exponent -(decimals + 1).
bool isExactHalf(double magnitude, int decimals) {
  if (magnitude == 0) return false;
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++exponent;
  }
  return exponent == -(decimals + 1);
}

// Adds one unit in the last place to a string of digits and at most one point.
void incrementLastDigit(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The exact route: the conversion of the standard library rounds the exact binary value
// correctly and leaves only true halves, which go away from zero here.
std::string exactDigits(double magnitude, int decimals) {
  std::array<char, 400> buffer;
  const bool half = isExactHalf(magnitude, decimals);
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                 std::chars_format::fixed, decimals + (half ? 1 : 0));
  if (ec != std::errc()) return "0";
  std::string digits(buffer.data(), end);
  if (half) {
    digits.pop_back();                     // the 5
    if (decimals == 0) digits.pop_back();  // the point before it
    incrementLastDigit(digits);
  }
  return digits;
}

// |value| × 10^decimals as an integer of units, rounded halves away from zero; false when the
// product is too large or too close to a half to be trusted.
bool fastUnits(double magnitude, int decimals, uint64_t& units) {
  const double scaled = magnitude * kPowersOfTen[decimals];
  if (!(scaled < kFastLimit)) return false;
  const auto whole = static_cast<uint64_t>(scaled);  // truncation is floor for non-negatives
  const double fraction = scaled - static_cast<double>(whole);
  if (fraction > 0.5 - kHalfMargin && fraction < 0.5 + kHalfMargin) return false;
  units = whole + (fraction > 0.5 ? 1 : 0);
  return true;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr uint32_t kIntegerPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};

// Writes `value` (below 10^width) in exactly `width` digits ending at `end`.
char* writeFixedWidth(char* end, uint64_t value, int width) {
  char* p = end;
  for (; width >= 2; width -= 2) {
    const char* pair = kDigitPairs + 2 * (value % 100);
    value /= 100;
    *--p = pair[1];
    *--p = pair[0];
  }
  if (width == 1) *--p = static_cast<char>('0' + value % 10);
  return p;
}

// Writes `value` in as many digits as it needs ending at `end`.
char* writeNatural(char* end, uint64_t value) {
  char* p = end;
  while (value >= 100) {
    const char* pair = kDigitPairs + 2 * (value % 100);
    value /= 100;
    *--p = pair[1];
    *--p = pair[0];
  }
  if (value >= 10) {
    *--p = kDigitPairs[2 * value + 1];
    *--p = kDigitPairs[2 * value];
  } else {
    *--p = static_cast<char>('0' + value);
  }
  return p;
}

// Writes units / 10^decimals, its sign, and for Trimmed without trailing zeros, in one append.
void appendUnits(std::string& out, uint64_t units, int decimals, bool negative, bool trimmed) {
  char buffer[40];
  char* const end = buffer + sizeof buffer;
  char* p = end;
  // Constant divisors for the usual 2 and 3 decimals: a division by a variable costs more than
  // the whole rest of the formatting.
  uint64_t whole, fraction;
  switch (decimals) {
    case 2:
      whole = units / 100, fraction = units % 100;
      break;
    case 3:
      whole = units / 1000, fraction = units % 1000;
      break;
    default:
      whole = units / kIntegerPowersOfTen[decimals];
      fraction = units % kIntegerPowersOfTen[decimals];
  }
  int digits = decimals;
  if (trimmed) {
    while (digits > 0 && fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
  }
  if (digits > 0) {
    p = writeFixedWidth(p, fraction, digits);
    *--p = '.';
  }
  p = writeNatural(p, whole);
  if (negative && units != 0) *--p = '-';
  out.append(p, end - p);
}

bool isAllZero(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0' || c == '.'; });
}

}  // namespace

void appendPdfNumber(std::string& out, double value, int decimals, PdfNumberStyle style) {
  if (decimals < 0 || decimals > 9) decimals = std::clamp(decimals, 0, 9);
  if (!std::isfinite(value)) value = 0;
  const double magnitude = std::fabs(value);
  const bool trimmed = style == PdfNumberStyle::Trimmed;
  uint64_t units = 0;
  if (fastUnits(magnitude, decimals, units)) {
    appendUnits(out, units, decimals, value < 0, trimmed);
    return;
  }
  const size_t start = out.size();
  const std::string digits = exactDigits(magnitude, decimals);
  if (value < 0 && !isAllZero(digits)) out += '-';
  out += digits;
  if (!trimmed || decimals == 0) return;
  size_t end = out.size();
  while (end > start && out[end - 1] == '0') --end;
  if (end > start && out[end - 1] == '.') --end;
  out.resize(end);
}

}  // namespace pedido
