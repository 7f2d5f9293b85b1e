#pragma once

#include <string>

#include "platform/core/Variant.h"

namespace pedido {

// Value to text as the users of this system read it, whatever the process locale: Spanish
// short date (dd/mm/yyyy), a non-zero time of day after a blank (H:mm:ss), decimal comma,
// general number format with up to 15 significant digits and no thousands separator. A date
// outside the years 1 to 9999 throws Exception (DateRange.h).
std::u16string valueToText(const Variant& value);

std::u16string floatToText(double value);
std::u16string dateTimeToText(DateTime value);
std::u16string integerToText(int64_t value);

}  // namespace pedido
