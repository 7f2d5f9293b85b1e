/*
 * Checks formatPdfNumber, which prints a double with a given number of decimals, either fixed and
 * padded with zeros or trimmed of trailing zeros and a bare point. Rounding follows the exact
 * binary value, halves go away from zero, and results that round to zero lose their minus sign.
 */
#include "pdf/PdfNumber.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace pedido {
namespace {

struct NumberCase {
  double value;
  int decimals;
  PdfNumberStyle style;
  const char* text;
};

TEST(PdfNumber, FixedAndTrimmedForms) {
  using enum PdfNumberStyle;
  // Rounding can carry into the integer part, as when 99.999 becomes 100, and zero decimals print
  // no point.
  const NumberCase cases[] = {
      {595.5, 2, Fixed, "595.50"},
      {842.25, 2, Fixed, "842.25"},
      {0.75, 2, Fixed, "0.75"},
      {0, 2, Fixed, "0.00"},
      {0.8, 3, Trimmed, "0.8"},
      {1.0, 3, Trimmed, "1"},
      {0, 3, Trimmed, "0"},
      {12.5, 2, Trimmed, "12.5"},
      {100, 3, Trimmed, "100"},
      {147.0 / 255, 3, Trimmed, "0.576"},
      {30.0 / 255, 3, Trimmed, "0.118"},
      {-3.25, 2, Fixed, "-3.25"},
      {-0.001, 2, Fixed, "0.00"},
      {-0.001, 2, Trimmed, "0"},
      {0.05, 2, Fixed, "0.05"},
      {7, 0, Fixed, "7"},
      {1e12 + 0.5, 1, Fixed, "1000000000000.5"},
      {1.5, 5, Fixed, "1.50000"},
      {0.000123, 9, Fixed, "0.000123000"},
      {0.000123, 9, Trimmed, "0.000123"},
      {-1234567.25, 1, Trimmed, "-1234567.3"},
      {99.999, 2, Trimmed, "100"},
      {0.004, 2, Trimmed, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatPdfNumber(c.value, c.decimals, c.style), c.text)
        << c.value << " with " << c.decimals;
  }
}

// Halves of the exact binary value go away from zero; values that merely print like a half
// (2.675 is 2.67499999... in binary) round by their exact value.
TEST(PdfNumber, HalvesGoAwayFromZero) {
  using enum PdfNumberStyle;
  // 0.125 and 0.375 are exact in binary, so they are true halves and round up in magnitude.
  const NumberCase cases[] = {
      {0.125, 2, Fixed, "0.13"},
      {-0.125, 2, Fixed, "-0.13"},
      {0.375, 2, Fixed, "0.38"},
      {2.5, 0, Fixed, "3"},
      {-2.5, 0, Fixed, "-3"},
      {0.0625, 3, Fixed, "0.063"},
      {2.675, 2, Fixed, "2.67"},
      {1.005, 2, Fixed, "1.00"},
      {9.995, 2, Fixed, "9.99"},
      {99.995, 2, Fixed, "100.00"},
      {1e15 + 0.5, 0, Fixed, "1000000000000001"},
      {0.0005, 3, Trimmed, "0.001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatPdfNumber(c.value, c.decimals, c.style), c.text)
        << c.value << " with " << c.decimals;
  }
}

TEST(PdfNumber, NonFiniteValuesBecomeZero) {
  // NaN and negative infinity both print as zero in the requested style.
  EXPECT_EQ(formatPdfNumber(std::numeric_limits<double>::quiet_NaN(), 2, PdfNumberStyle::Fixed),
            "0.00");
  EXPECT_EQ(formatPdfNumber(-std::numeric_limits<double>::infinity(), 3, PdfNumberStyle::Trimmed),
            "0");
}

// Every fixed text reads back as the nearest number of that many decimals.
TEST(PdfNumber, RoundTripsThroughParsing) {
  unsigned seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // seed >> 8 keeps 24 bits, so the int is never negative and the values span about -1003.01 to
    // 1003.0. The decimals run from 0 to 3.
    const double value = (static_cast<int>(seed >> 8) % 2000000 - 1000000) / 997.0;
    const int decimals = static_cast<int>(seed % 4);
    const std::string text = formatPdfNumber(value, decimals, PdfNumberStyle::Fixed);
    const double back = std::strtod(text.c_str(), nullptr);
    double step = 1;
    for (int k = 0; k < decimals; ++k) step /= 10;
    // A correctly rounded text lies within half a step of the value, which is 0.0005 for three
    // decimals. The 1e-12 absorbs the error of parsing.
    ASSERT_LE(std::abs(back - value), step / 2 + 1e-12) << value << " -> " << text;
  }
}

}  // namespace
}  // namespace pedido
