/*
 * Converts between DateTime (whole days since 1899-12-30, fraction the time of day) and the
 * server's day numbers and 1/10000-second times, and turns Variants into what parameters are bound
 * with: doubles, scaled integers, Windows-1252 bytes or text. Every numeric conversion of text
 * goes through parseDecimal, and every date shown as text goes through civilDate and toServerTime.
 */
#include "data/SqlValueConversion.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/Win1252.h"
#include "platform/core/Utf.h"

namespace pedido {

namespace {

// Server day number of 1899-12-30, day 0 of DateTime.
constexpr int32_t kDayZero = 15018;
// 1/10000 s per day: 86400 × 10000.
constexpr double kTimeUnitsPerDay = 864000000.0;

// Exponents 0 to 18 come exactly from the table; all others, negative ones included, fall to
// std::pow.
double powerOfTen(int exponent) {
  static constexpr std::array<double, 19> powers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                    1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                    1e14, 1e15, 1e16, 1e17, 1e18};
  return exponent >= 0 && exponent < int(powers.size()) ? powers[exponent]
                                                        : std::pow(10.0, exponent);
}

// NaN and infinities give 0; from ±9.2e18 outward the result saturates, so llround never sees a
// value outside int64_t.
int64_t roundToInt64(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(std::llround(v));
}

// A decimal number with optional sign, digits and one '.', nothing else; blanks around it
// are allowed.
std::optional<double> parseDecimal(std::u16string_view text) {
  // Any character above 0x7F rejects the whole text, so only plain ASCII reaches from_chars.
  std::string ascii;
  for (char16_t c : text) {
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  // Only spaces are trimmed; an empty or all-blank text gives nothing.
  const size_t first = ascii.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const size_t last = ascii.find_last_not_of(' ');
  std::string_view s(ascii.data() + first, last - first + 1);
  // from_chars takes a leading '-' but not '+', so one '+' is dropped here; "+-5" still fails.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // Rejects text with no digit at all, such as "-" or "inf".
  bool digits = false;
  for (char c : s) digits |= (c >= '0' && c <= '9');
  if (!digits) return std::nullopt;
  double value = 0;
  // The fixed format stops before an exponent, so "1e5" leaves text unread and fails the end
  // check.
  const auto [end, ec] =
      std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

int32_t toServerDate(DateTime value) {
  return static_cast<int32_t>(std::trunc(value.days)) + kDayZero;
}

uint32_t toServerTime(DateTime value) {
  // fabs makes a negative DateTime's fraction count forward from midnight too: -1.25 gives 0.25, a
  // quarter day.
  const double fraction = std::fabs(value.days - std::trunc(value.days));
  const double units = std::round(fraction * kTimeUnitsPerDay);
  // Rounding can reach a full day (fraction 0.9999999999 gives 864000000); the date part is not
  // carried over, so the time is held at the last unit of the day.
  return units >= kTimeUnitsPerDay ? uint32_t(kTimeUnitsPerDay - 1) : uint32_t(units);
}

DateTime fromServerDate(int32_t date) { return DateTime{double(date - kDayZero)}; }

DateTime fromServerTime(uint32_t time) { return DateTime{time / kTimeUnitsPerDay}; }

DateTime fromServerTimestamp(int32_t date, uint32_t time) {
  // Before day 0 the fraction still counts forward from midnight, so it carries the sign.
  const double day = date - kDayZero;
  // Example: date 15017, time 432000000 gives day -1, fraction 0.5, result -1.5.
  const double fraction = time / kTimeUnitsPerDay;
  return DateTime{day >= 0 ? day + fraction : day - fraction};
}

double scaledToDouble(int64_t value, int scale) {
  // Example: 250 with scale -2 divides by powerOfTen(2) = 100, giving 2.5.
  if (scale >= 0) return static_cast<double>(value) * powerOfTen(scale);
  return static_cast<double>(value) / powerOfTen(-scale);
}

CivilDate civilDate(DateTime value) {
  // From the server day number (day 0 = 1858-11-17 = Julian day 2400001).
  const int64_t a = int64_t(toServerDate(value)) + 2400001 + 32044;
  // Traced for DateTime 0: server day 15018, a = 2447063, b = 66, c = 36463, d = 99, e = 304, m =
  // 9, which yields 1899-12-30.
  const int64_t b = (4 * a + 3) / 146097;
  const int64_t c = a - 146097 * b / 4;
  const int64_t d = (4 * c + 3) / 1461;
  const int64_t e = c - 1461 * d / 4;
  const int64_t m = (5 * e + 2) / 153;
  return CivilDate{int(100 * b + d - 4800 + m / 10), int(m + 3 - 12 * (m / 10)),
                   int(e - (153 * m + 2) / 5 + 1)};
}

double numericValue(const Variant& value) {
  switch (value.type()) {
    case Variant::Type::Null:
      return 0;
    case Variant::Type::Boolean:
      return value.asBool() ? 1 : 0;
    case Variant::Type::Integer:
      return value.asInteger();
    case Variant::Type::Int64:
      return double(value.asInt64());
    case Variant::Type::Double:
      return value.asDouble();
    case Variant::Type::DateTime:
      return value.asDateTime().days;
    case Variant::Type::String:
      return parseDecimal(value.asString()).value_or(0);
  }
  // Reached only by a type the switch does not list; it reads as 0.
  return 0;
}

int64_t toScaledInteger(const Variant& value, int scale) {
  // Whole numbers stay exact; everything else goes through a double.
  if (scale == 0 && value.type() == Variant::Type::Integer) return value.asInteger();
  if (scale == 0 && value.type() == Variant::Type::Int64) return value.asInt64();
  // Example: text "12.34" with scale -2 reads as 12.34, is multiplied by powerOfTen(2) and rounds
  // to 1234.
  return roundToInt64(numericValue(value) * powerOfTen(-scale));
}

std::optional<std::string> textParameterBytes(std::u16string_view text, size_t maxBytes) {
  std::optional<std::string> bytes = encodeWin1252(text);
  if (!bytes) return std::nullopt;
  // Example with maxBytes 3: "AB   " trims to "AB", which fits, so the bytes are cut to "AB " with
  // one blank kept; "ABCD" still overflows and gives nothing.
  if (bytes->size() > maxBytes) {
    const std::string_view trimmed = trimTrailingBlanks(*bytes);
    if (trimmed.size() > maxBytes) return std::nullopt;
    bytes->resize(maxBytes);
  }
  return bytes;
}

std::u16string valueAsText(const Variant& value) {
  char buffer[64];
  switch (value.type()) {
    case Variant::Type::Null:
      return u"";
    case Variant::Type::Boolean:
      return value.asBool() ? u"True" : u"False";
    case Variant::Type::Integer:
      return utf8ToUtf16(std::to_string(value.asInteger()));
    case Variant::Type::Int64:
      return utf8ToUtf16(std::to_string(value.asInt64()));
    case Variant::Type::Double: {
      const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.asDouble());
      // to_chars writes the shortest text that reads back as the same double; on failure the text
      // is empty.
      return utf8ToUtf16(std::string_view(buffer, ec == std::errc() ? end - buffer : 0));
    }
    case Variant::Type::DateTime: {
      // The server reads this form for date and timestamp columns alike.
      const DateTime dt = value.asDateTime();
      const CivilDate date = civilDate(dt);
      const uint32_t time = toServerTime(dt);
      // Whole seconds only, the ten-thousandths dropped. Example: 0.75 days is 648000000 units,
      // 64800 s, 18:00:00.
      const unsigned seconds = time / 10000;
      std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02u:%02u:%02u", date.year, date.month,
                    date.day, seconds / 3600, seconds / 60 % 60, seconds % 60);
      return utf8ToUtf16(buffer);
    }
    case Variant::Type::String:
      return value.asString();
  }
  return u"";
}

std::string_view trimTrailingBlanks(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  // No non-blank character, empty text included, gives an empty view; otherwise a view into the
  // same text.
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

}  // namespace pedido
