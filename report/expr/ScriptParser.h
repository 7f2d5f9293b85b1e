#pragma once

#include <string_view>

#include "report/expr/ScriptAst.h"

namespace pedido::script {

// Parses a whole script: optional "program" and "uses" clauses, "var" sections, procedures and
// functions, and an optional main block ending in "end.". Names are left unresolved (the
// resolver binds them). Throws EScriptError with the position of the offending token.
Program parseProgram(std::u16string_view source);

// Parses one expression that must use all of the text.
NodePtr parseExpression(std::u16string_view source);

// The declared type for a type name, or false when the name is no type.
bool typeFromName(std::u16string_view name, Type& type);

}  // namespace pedido::script
