#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Variant.h"
#include "report/expr/ScriptAst.h"

namespace pedido::script {

// Conversions and operators on script values, with the variant rules of the script language:
// numbers mix freely, a text meets a number by being read as one, null propagates through
// arithmetic. Failures throw pedido::Exception with a message; the interpreter adds the
// position.

int32_t toInteger(const Variant& v);
int64_t toInt64(const Variant& v);
double toDouble(const Variant& v);
bool toBoolean(const Variant& v);
// Null reads as the empty text; numbers and dates as this system writes them.
std::u16string toText(const Variant& v);

// Converts a value for storage in a variable, parameter or property of the declared type.
ScriptValue convertTo(const ScriptValue& v, Type type);
ScriptValue initialValue(Type type);

Variant binaryOp(Op op, const Variant& a, const Variant& b);
Variant unaryOp(Op op, const Variant& a);
// Variant equality: texts by their UTF-16 code units (case matters), numbers by value, null
// equal only to null.
bool variantsEqual(const Variant& a, const Variant& b);
bool valuesEqual(const ScriptValue& a, const ScriptValue& b);

}  // namespace pedido::script
