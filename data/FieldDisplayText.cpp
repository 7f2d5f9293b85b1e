/*
 * Formats a field value as display text that does not depend on the process locale, choosing the
 * format by field kind. Dates and times go through civilDate and toServerTime, floating and
 * NUMERIC kinds through std::to_chars, and every other kind through valueAsText. A null value
 * gives empty text whatever its kind.
 */
#include "data/FieldDisplayText.h"

#include <charconv>
#include <cstdio>

#include "data/SqlValueConversion.h"
#include "platform/core/Utf.h"

namespace pedido {

namespace {

std::u16string formatDate(DateTime value) {
  const CivilDate d = civilDate(value);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", d.day, d.month, d.year);
  return utf8ToUtf16(buffer);
}

std::u16string formatTime(DateTime value) {
  // Dividing by 10000 leaves whole seconds of the day, which the hour and minute split below
  // relies on; e.g. 45296 seconds prints 12:34:56.
  const unsigned seconds = toServerTime(value) / 10000;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return utf8ToUtf16(buffer);
}

// As "%.15g" prints in the C locale; printf itself would take the decimal separator from the
// process locale.
std::u16string formatDouble(double value) {
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  // A failed conversion gives empty text instead of reading an unset buffer.
  return utf8ToUtf16(std::string_view(buffer, ec == std::errc() ? end - buffer : 0));
}

}  // namespace

std::u16string fieldDisplayText(FieldKind kind, const Variant& value) {
  if (value.isNull()) return u"";
  switch (kind) {
    case FieldKind::Date:
      return formatDate(value.asDateTime());
    case FieldKind::Time:
      return formatTime(value.asDateTime());
    case FieldKind::Timestamp: {
      const DateTime dt = value.asDateTime();
      // Midnight shows as the date alone.
      if (toServerTime(dt) == 0) return formatDate(dt);
      return formatDate(dt) + u" " + formatTime(dt);
    }
    case FieldKind::Float:
    case FieldKind::Double:
    case FieldKind::BCD:
      return formatDouble(value.asDouble());
    case FieldKind::FixedChar:
    case FieldKind::String:
    case FieldKind::Smallint:
    case FieldKind::Integer:
    case FieldKind::Largeint:
    case FieldKind::Boolean:
    case FieldKind::Memo:
    case FieldKind::Blob:
      return valueAsText(value);
  }
  // Reached only for a value outside the enumerators, which the switch does not name.
  return valueAsText(value);
}

}  // namespace pedido
