#pragma once

#include <string>

#include "data/DataSet.h"

namespace pedido {

// The text a query field shows for its value, whatever the process locale: dates dd/mm/yyyy,
// times hh:mm:ss (a timestamp at midnight as its date alone), floating-point and NUMERIC values
// with up to 15 significant digits and a decimal point, anything else as its plain text; null
// as empty text.
std::u16string fieldDisplayText(FieldKind kind, const Variant& value);

}  // namespace pedido
