#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/expr/ScriptError.h"

namespace pedido {

enum class TokenKind {
  End,
  Identifier,  // also the reserved words; the parser tells them apart, ignoring case
  Integer,
  Float,
  String,
  ValueRef,  // <Source."FIELD">: text is what lies between the angle brackets
  Symbol,    // text is the symbol: ":=", "<>", "<=", ">=", "+", "(", ...
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::u16string text;  // identifier as written, string value, symbol or number text
  ScriptPos pos;
};

// Splits a script into tokens. Comments ("//" to the end of the line, "{ }" and "(* *)") are
// skipped. A "<" where an operand is expected starts a value reference that runs to the next
// ">" outside double quotes on the same line; elsewhere it is the less-than operator.
std::vector<Token> tokenizeScript(std::u16string_view source);

bool isReservedWord(std::u16string_view word);

}  // namespace pedido
