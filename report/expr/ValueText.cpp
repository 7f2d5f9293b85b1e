/*
 * Turns values into the header's fixed text format, whatever the locale. Doubles are rebuilt from
 * the 15-significant-digit scientific output of to_chars into fixed or E notation with a decimal
 * comma. Date-times are split into a civil date and an H:mm:ss time; valueToText picks the
 * converter by the variant's type.
 */
#include "report/expr/ValueText.h"

#include <charconv>
#include <cmath>

#include "report/expr/DateRange.h"

namespace pedido {

namespace {

constexpr char16_t kDecimalSeparator = u',';
constexpr char16_t kDateSeparator = u'/';
constexpr char16_t kTimeSeparator = u':';
constexpr int kPrecision = 15;

std::u16string widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

void appendTwoDigits(std::u16string& out, int n) {
  out.push_back(static_cast<char16_t>(u'0' + n / 10));
  out.push_back(static_cast<char16_t>(u'0' + n % 10));
}

// Civil date of a day count from 1970-01-01 (proleptic Gregorian calendar).
void civilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  // Shifts the count to start in March of year 0 so each year ends with February and its leap day;
  // era is a floor division into 400-year cycles. Example: z = 0 gives era 4, doe 135080, yoe 369,
  // doy 306, mp 10, hence 1 January 1970.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

void appendDate(std::u16string& out, int64_t dayNumber) {
  // Day 0 is 1899-12-30, which is day -25569 counted from 1970-01-01.
  int64_t y = 0;
  int m = 0, d = 0;
  // Example: day 45419 is 19850 days after 1970-01-01 and gives "07/05/2024"; a short year is
  // zero-padded, year 5 giving "0005".
  civilFromDays(dayNumber - 25569, y, m, d);
  appendTwoDigits(out, d);
  out.push_back(kDateSeparator);
  appendTwoDigits(out, m);
  out.push_back(kDateSeparator);
  std::u16string year = integerToText(y < 0 ? -y : y);
  if (y < 0) out.push_back(u'-');
  out.append(4 - std::min<size_t>(4, year.size()), u'0');
  out += year;
}

void appendTime(std::u16string& out, int64_t ms) {
  const int64_t secs = ms / 1000;
  // Hours are not padded and milliseconds are dropped: 0.75 of a day, 64800000 ms, gives
  // "18:00:00".
  out += integerToText(secs / 3600);
  out.push_back(kTimeSeparator);
  appendTwoDigits(out, static_cast<int>(secs / 60 % 60));
  out.push_back(kTimeSeparator);
  appendTwoDigits(out, static_cast<int>(secs % 60));
}

}  // namespace

std::u16string integerToText(int64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return widen(std::string_view(buf, r.ptr - buf));
}

std::u16string floatToText(double value) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";
  if (value == 0) return u"0";

  // The 15 significant digits and the decimal exponent, independent of any locale.
  char buf[40];
  const auto r =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kPrecision - 1);
  const std::string_view sci(buf, r.ptr - buf);
  const size_t e = sci.find('e');
  const bool negative = sci[0] == '-';
  std::string digits;
  // Keeps only the digits, skipping sign and point: 2.5 prints as "2.50000000000000e+00", whose 15
  // digits trim to "25" with exponent 0.
  for (char c : sci.substr(0, e)) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  int exponent = 0;  // value = d.ddd × 10^exponent
  const char* expFirst = sci.data() + e + 1;
  // from_chars does not accept a leading plus sign.
  if (*expFirst == '+') ++expFirst;
  std::from_chars(expFirst, sci.data() + sci.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::u16string out;
  if (negative) out.push_back(u'-');
  // Exponents of 15 and above, and magnitudes below 0.00001, switch to E notation: 1e15 gives
  // "1E15", 1e-6 gives "1E-6".
  const bool fixed = exponent < kPrecision && std::fabs(value) >= 0.00001;
  if (fixed) {
    const int intDigits = exponent + 1;
    // Example: 0.001 has exponent -3, so intDigits is -2 and the text is "0," then two zeros then
    // "1".
    if (intDigits <= 0) {
      out += u"0";
      out.push_back(kDecimalSeparator);
      out.append(static_cast<size_t>(-intDigits), u'0');
      out += widen(digits);
      return out;
    }
    for (int i = 0; i < intDigits; ++i) {
      // Large values run out of digits before the point: 1200 trims to "12" and is padded back to
      // "1200".
      out.push_back(i < static_cast<int>(digits.size()) ? digits[i] : u'0');
    }
    if (static_cast<int>(digits.size()) > intDigits) {
      out.push_back(kDecimalSeparator);
      out += widen(std::string_view(digits).substr(intDigits));
    }
    return out;
  }
  out.push_back(digits[0]);
  if (digits.size() > 1) {
    out.push_back(kDecimalSeparator);
    out += widen(std::string_view(digits).substr(1));
  }
  out.push_back(u'E');
  out += integerToText(exponent);
  return out;
}

std::u16string dateTimeToText(DateTime value) {
  checkedDate(value.days);  // the civil-date arithmetic needs a day of the years 1 to 9999
  // The date part counts whole days toward zero; the time of day is the fraction's size.
  const double datePart = std::trunc(value.days);
  int64_t ms = std::llround(std::fabs(value.days - datePart) * 86400000.0);
  if (ms >= 86400000) ms = 86399999;  // a fraction that rounds up to midnight stays in its day
  std::u16string out;
  // Only a zero date part means time only: 0.5 gives "12:00:00", while -1.25 gives "29/12/1899
  // 6:00:00", the fraction being taken by size.
  const bool timeOnly = datePart == 0;
  if (!timeOnly) appendDate(out, static_cast<int64_t>(datePart));
  // A date with less than one second of time prints no time.
  if (timeOnly || ms / 1000 != 0) {
    if (!timeOnly) out.push_back(u' ');
    appendTime(out, ms);
  }
  return out;
}

std::u16string valueToText(const Variant& value) {
  switch (value.type()) {
    case Variant::Type::Null:
      return {};
    case Variant::Type::Boolean:
      return value.asBool() ? u"True" : u"False";
    case Variant::Type::Integer:
      return integerToText(value.asInteger());
    case Variant::Type::Int64:
      return integerToText(value.asInt64());
    case Variant::Type::Double:
      return floatToText(value.asDouble());
    case Variant::Type::DateTime:
      return dateTimeToText(value.asDateTime());
    case Variant::Type::String:
      return value.asString();
  }
  return {};
}

}  // namespace pedido
