#include "report/model/TrpErrorList.h"

#include <algorithm>

namespace pedido {

namespace {

// ASCII only, so the order never depends on the process locale.
int foldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Case-insensitive order of the sorted error list (ASCII folding).
int compareIgnoreCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = foldAscii(static_cast<unsigned char>(a[i]));
    const int cb = foldAscii(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

void TrpErrorList::Add(std::string_view line) {
  const auto it = std::lower_bound(
      lines_.begin(), lines_.end(), line,
      [](const std::string& a, std::string_view b) { return compareIgnoreCase(a, b) < 0; });
  if (it != lines_.end() && compareIgnoreCase(*it, line) == 0) return;
  lines_.insert(it, std::string(line));
}

std::string TrpErrorList::Text() const {
  std::string text;
  for (const auto& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace pedido
