#include "report/expr/DateRange.h"

#include <string>

#include "platform/core/Exception.h"
#include "platform/core/Utf.h"
#include "report/expr/ValueText.h"

namespace pedido {

namespace {

constexpr double kFirstDay = -693593;  // 0001-01-01
constexpr double kLastDay = 2958465;   // 9999-12-31

}  // namespace

bool isShowableDate(DateTime value) {
  // The date part counts whole days toward zero, so a day's time of day lies within one day
  // on either side of its number. NaN fails both comparisons.
  return value.days > kFirstDay - 1 && value.days < kLastDay + 1;
}

DateTime checkedDate(double days) {
  const DateTime value{days};
  if (isShowableDate(value)) return value;
  throw Exception("Date value " + utf16ToUtf8(floatToText(days)) +
                  " is outside the years 1 to 9999");
}

}  // namespace pedido
