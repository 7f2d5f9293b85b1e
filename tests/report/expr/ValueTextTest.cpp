/*
 * Checks valueToText, which turns a Variant into Spanish-style display text. Reals use a decimal
 * comma and at most 15 significant digits, with E notation for very large or tiny values, and
 * booleans print as True and False. Dates print as dd/mm/yyyy, with an h:mm:ss time added when the
 * day has a fraction. A parameterised suite lists value and text pairs, and two further tests
 * check that out-of-range dates throw an Exception naming the value and that the process locale
 * does not change the output.
 */
#include "report/expr/ValueText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "platform/core/Exception.h"
#include "platform/core/Utf.h"

namespace pedido {
namespace {

struct Case {
  Variant value;
  const char* text;
};

class ValueTextTest : public ::testing::TestWithParam<Case> {};

// The text is converted to UTF-8 to compare with the narrow expectation; the int64 case
// 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so it shows that integers keep
// every digit.
TEST_P(ValueTextTest, WritesSpanishText) {
  EXPECT_EQ(utf16ToUtf8(valueToText(GetParam().value)), GetParam().text);
}

// Day numbers: 45419 is 2024-05-07, 0 is 1899-12-30.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueTextTest,
    ::testing::Values(
        Case{Variant(), ""}, Case{Variant(u""), ""}, Case{Variant(u"a [b]"), "a [b]"},
        Case{Variant(int32_t{-42}), "-42"},
        Case{Variant(int64_t{9007199254740993}), "9007199254740993"}, Case{Variant(true), "True"},
        Case{Variant(false), "False"}, Case{Variant(2.5), "2,5"}, Case{Variant(3.0), "3"},
        Case{Variant(1234.5), "1234,5"}, Case{Variant(-0.25), "-0,25"},
        Case{Variant(0.1 + 0.2), "0,3"}, Case{Variant(1.0 / 3), "0,333333333333333"},
        Case{Variant(2.0 / 3), "0,666666666666667"},
        Case{Variant(123456789012345.0), "123456789012345"}, Case{Variant(1e15), "1E15"},
        Case{Variant(-1.5e20), "-1,5E20"}, Case{Variant(0.00001), "0,00001"},
        Case{Variant(1.25e-6), "1,25E-6"}, Case{Variant(DateTime{45419}), "07/05/2024"},
        Case{Variant(DateTime{45419.75}), "07/05/2024 18:00:00"},
        Case{Variant(DateTime{45419 + (9 * 3600 + 5 * 60 + 7) / 86400.0}), "07/05/2024 9:05:07"},
        Case{Variant(DateTime{0.5}), "12:00:00"}, Case{Variant(DateTime{2}), "01/01/1900"},
        Case{Variant(DateTime{-1}), "29/12/1899"}, Case{Variant(DateTime{-693593}), "01/01/0001"},
        Case{Variant(DateTime{-693593.5}), "01/01/0001 12:00:00"},
        Case{Variant(DateTime{2958465.75}), "31/12/9999 18:00:00"}));

// Day numbers beyond 0001-01-01 and 9999-12-31, and values that are no number at all, overflowed
// the civil-date arithmetic: they are an error that names the value.
TEST(ValueText, DatesOutsideTheYears1To9999AreAnError) {
  // Each value is shown in the message with the real-number format: 1E300, -INF, NAN, and
  // 9,2233720368547E18 with its trailing zeros dropped.
  const std::pair<double, const char*> cases[] = {
      {-693594, "-693594"},
      {2958466, "2958466"},
      {1e300, "1E300"},
      {9223372036854700000.0, "9,2233720368547E18"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::nan(""), "NAN"},
  };
  // ADD_FAILURE marks a value that converted without throwing, and the loop continues with the
  // next case.
  for (const auto& [days, shown] : cases) {
    try {
      valueToText(Variant(DateTime{days}));
      ADD_FAILURE() << shown;
    } catch (const Exception& e) {
      EXPECT_EQ(e.message(),
                std::string("Date value ") + shown + " is outside the years 1 to 9999");
    }
  }
}

TEST(ValueText, IgnoresTheProcessLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // setlocale returns a pointer into static storage that the next call may overwrite, so the name
  // is copied before the locale is switched.
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "C.UTF-8")) {
    GTEST_SKIP() << "no other locale installed";
  }
  EXPECT_EQ(valueToText(Variant(1234.5)), u"1234,5");
  // EXPECT_EQ does not return on failure, so the old locale is restored either way.
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace pedido
