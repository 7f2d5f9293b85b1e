#include "data/TZField.h"

#include "data/FieldDisplayText.h"
#include "data/TZQuery.h"

namespace pedido {

const Variant& TZField::raw() const { return query_.currentValue(index_); }

bool TZField::isNull() const { return raw().isNull(); }

Variant TZField::value() const {
  const Variant& v = raw();
  // A text blob reads as text, empty rather than null.
  if (v.isNull() && kind_ == FieldKind::Memo) return Variant(std::u16string());
  return v;
}

std::u16string TZField::displayText() const { return fieldDisplayText(kind_, raw()); }

}  // namespace pedido
