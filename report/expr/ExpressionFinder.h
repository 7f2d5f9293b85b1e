#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pedido {

// The opening and closing delimiters of a memo's `ExpressionDelimiters` ("[,]" gives "[" and
// "]"). A setting without a comma, or with an empty side, falls back to "[" and "]".
struct ExpressionDelimiters {
  std::u16string open = u"[";
  std::u16string close = u"]";

  static ExpressionDelimiters parse(std::u16string_view setting);
};

// Evaluates one expression (the text between the delimiters) with the format item of the given
// index and answers the text to insert.
using ExpressionCallback =
    std::function<std::u16string(std::u16string_view expression, size_t formatIndex)>;

// Called for an opening delimiter that has no closing one; answers the text to insert in place
// of the unclosed rest, or throws.
using UnclosedCallback = std::function<std::u16string(std::u16string_view rest)>;

// Replaces every delimited expression of text by its value, left to right. Nesting counts only
// outside quotes ("..." and '...', each opaque to the other), so a closing delimiter inside a
// quoted field name does not end the expression. The format index starts at 0 and advances
// after each expression up to formatCount - 1. Inserted text is never scanned again.
std::u16string expandExpressions(std::u16string text, const ExpressionDelimiters& delimiters,
                                 size_t formatCount, const ExpressionCallback& evaluate,
                                 const UnclosedCallback& unclosed);

}  // namespace pedido
