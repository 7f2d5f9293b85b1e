#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Variant.h"

namespace pedido {

// Conversions between the values the tool works with and the server's wire forms. The
// server counts dates in days since 1858-11-17 and times in 1/10000 s since midnight.

int32_t toServerDate(DateTime value);
uint32_t toServerTime(DateTime value);
DateTime fromServerDate(int32_t date);
DateTime fromServerTime(uint32_t time);
DateTime fromServerTimestamp(int32_t date, uint32_t time);

struct CivilDate {
  int year = 0, month = 0, day = 0;
};
// The calendar day of a date-time (its whole-day part).
CivilDate civilDate(DateTime value);

// A scaled integer (NUMERIC, DECIMAL) as a double: 250 with scale -2 gives 2.5.
double scaledToDouble(int64_t value, int scale);

// The value bound to a numeric parameter: text is read as a decimal number, and text that
// is no number gives 0.
double numericValue(const Variant& value);

// The value bound to an exact numeric parameter of the given scale, as the scaled integer
// the server expects. Text is read as a decimal number; text that is no number gives 0.
int64_t toScaledInteger(const Variant& value, int scale);

// The bytes of a text parameter declared `maxBytes` long, in the connection's code page.
// Trailing blanks past the declared length are dropped (they compare equal anyway). Text
// that still does not fit, or that the code page cannot hold, gives nothing: cutting it
// could match a different row, so it must match none.
std::optional<std::string> textParameterBytes(std::u16string_view text, size_t maxBytes);

// The text form of a non-text value bound to a text parameter.
std::u16string valueAsText(const Variant& value);

// Drops the blanks that pad a CHAR value.
std::string_view trimTrailingBlanks(std::string_view text);

}  // namespace pedido
