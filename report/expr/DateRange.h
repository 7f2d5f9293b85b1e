#pragma once

#include "platform/core/Variant.h"

namespace pedido {

// The dates this system can show: the years 1 to 9999, with any time of day. Day numbers count
// from 1899-12-30, so the first day, 0001-01-01, is -693593 and the last, 9999-12-31, 2958465.
bool isShowableDate(DateTime value);

// A date of that day number; throws Exception, naming the value, when it is not showable (NaN
// and infinities included), so that no later date arithmetic can overflow.
DateTime checkedDate(double days);

}  // namespace pedido
