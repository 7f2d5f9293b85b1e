#include "data/ParameterScanner.h"

namespace pedido {

namespace {

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$';
}

// Index just past the region that starts at `i` with an opening quote or comment mark, or
// the end of the text when it is never closed.
size_t skipQuoted(std::string_view sql, size_t i) {
  const char quote = sql[i];
  const size_t close = sql.find(quote, i + 1);
  return close == std::string_view::npos ? sql.size() : close + 1;
}

size_t skipLineComment(std::string_view sql, size_t i) {
  const size_t end = sql.find('\n', i);
  return end == std::string_view::npos ? sql.size() : end + 1;
}

size_t skipBlockComment(std::string_view sql, size_t i) {
  const size_t end = sql.find("*/", i + 2);
  return end == std::string_view::npos ? sql.size() : end + 2;
}

}  // namespace

ScannedStatement scanParameters(std::string_view sql) {
  ScannedStatement out;
  out.sql.reserve(sql.size());
  size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    size_t next = i + 1;
    if (c == '\'' || c == '"') {
      // A doubled quote inside a string simply closes and reopens it, which copies the same.
      next = skipQuoted(sql, i);
    } else if (c == '-' && sql.substr(i, 2) == "--") {
      next = skipLineComment(sql, i);
    } else if (c == '/' && sql.substr(i, 2) == "/*") {
      next = skipBlockComment(sql, i);
    } else if (c == ':' && i + 1 < sql.size() && isNameChar(sql[i + 1])) {
      size_t end = i + 1;
      while (end < sql.size() && isNameChar(sql[end])) ++end;
      out.names.emplace_back(sql.substr(i + 1, end - i - 1));
      out.sql.push_back('?');
      i = end;
      continue;
    }
    out.sql.append(sql.substr(i, next - i));
    i = next;
  }
  return out;
}

}  // namespace pedido
