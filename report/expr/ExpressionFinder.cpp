#include "report/expr/ExpressionFinder.h"

namespace pedido {

namespace {

bool startsAt(std::u16string_view text, size_t i, std::u16string_view what) {
  // Delimiters are almost always one character: compare it directly.
  if (what.size() == 1) return text[i] == what[0];
  return text.compare(i, what.size(), what) == 0;
}

struct Match {
  size_t open = 0;   // position of the opening delimiter
  size_t close = 0;  // position of the closing delimiter
  bool closed = false;
};

// Finds the next bracket pair at or after from; open == npos when there is none.
Match findPair(std::u16string_view text, size_t from, const ExpressionDelimiters& d) {
  Match m;
  const size_t start = text.find(d.open, from);
  if (start == std::u16string_view::npos) {
    m.open = std::u16string_view::npos;
    return m;
  }
  m.open = start;
  int depth = 0;
  bool outsideDouble = true;
  bool outsideSingle = true;
  for (size_t j = start; j < text.size(); ++j) {
    if (outsideDouble && outsideSingle) {
      // A delimiter's own characters are read once, as that delimiter: a closing delimiter
      // inside or overlapping the opening one (as in "[],]" or "<%,%>" over "<%>") closes
      // nothing, and a quote in a delimiter opens no quotation.
      if (startsAt(text, j, d.open)) {
        ++depth;
        j += d.open.size() - 1;
        continue;
      }
      if (startsAt(text, j, d.close)) {
        if (--depth == 0) {
          m.close = j;
          m.closed = true;
          return m;
        }
        j += d.close.size() - 1;
        continue;
      }
    }
    if (text[j] == u'"' && outsideSingle) {
      outsideDouble = !outsideDouble;
    } else if (text[j] == u'\'' && outsideDouble) {
      outsideSingle = !outsideSingle;
    }
  }
  return m;
}

}  // namespace

ExpressionDelimiters ExpressionDelimiters::parse(std::u16string_view setting) {
  ExpressionDelimiters d;
  const size_t comma = setting.find(u',');
  if (comma == std::u16string_view::npos || comma == 0 || comma + 1 == setting.size()) return d;
  d.open = setting.substr(0, comma);
  d.close = setting.substr(comma + 1);
  return d;
}

std::u16string expandExpressions(std::u16string text, const ExpressionDelimiters& delimiters,
                                 size_t formatCount, const ExpressionCallback& evaluate,
                                 const UnclosedCallback& unclosed) {
  if (text.find(delimiters.open) == std::u16string::npos) return text;
  size_t i = 0;
  size_t k = 0;
  while (i < text.size()) {
    const Match m = findPair(text, i, delimiters);
    if (m.open == std::u16string::npos) break;
    std::u16string value;
    size_t end = text.size();
    if (m.closed) {
      const size_t first = m.open + delimiters.open.size();
      value = evaluate(std::u16string_view(text).substr(first, m.close - first), k);
      end = m.close + delimiters.close.size();
      if (k + 1 < formatCount) ++k;
    } else {
      value = unclosed(std::u16string_view(text).substr(m.open));
    }
    text.replace(m.open, end - m.open, value);
    i = m.open + value.size();
  }
  return text;
}

}  // namespace pedido
