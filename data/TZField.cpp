#include "data/TZField.h"

#include <charconv>
#include <cstdio>

#include "data/SqlValueConversion.h"
#include "data/TZQuery.h"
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
  const unsigned seconds = toServerTime(value) / 10000;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return utf8ToUtf16(buffer);
}

std::u16string formatDouble(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return utf8ToUtf16(buffer);
}

}  // namespace

const Variant& TZField::raw() const { return query_.currentValue(index_); }

bool TZField::isNull() const { return raw().isNull(); }

Variant TZField::value() const {
  const Variant& v = raw();
  // A text blob reads as text, empty rather than null.
  if (v.isNull() && kind_ == FieldKind::Memo) return Variant(std::u16string());
  return v;
}

std::u16string TZField::displayText() const {
  const Variant& v = raw();
  if (v.isNull()) return u"";
  switch (kind_) {
    case FieldKind::Date:
      return formatDate(v.asDateTime());
    case FieldKind::Time:
      return formatTime(v.asDateTime());
    case FieldKind::Timestamp: {
      const DateTime dt = v.asDateTime();
      // Midnight shows as the date alone.
      if (toServerTime(dt) == 0) return formatDate(dt);
      return formatDate(dt) + u" " + formatTime(dt);
    }
    case FieldKind::Float:
    case FieldKind::Double:
    case FieldKind::BCD:
      return formatDouble(v.asDouble());
    case FieldKind::FixedChar:
    case FieldKind::String:
    case FieldKind::Smallint:
    case FieldKind::Integer:
    case FieldKind::Largeint:
    case FieldKind::Boolean:
    case FieldKind::Memo:
    case FieldKind::Blob:
      return valueAsText(v);
  }
  return valueAsText(v);
}

}  // namespace pedido
