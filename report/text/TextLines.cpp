/*
 * Out-of-line TextLines members: a read that accepts any index, and the CR LF join.
 */
#include "report/text/TextLines.h"

namespace pedido {

const std::u16string& TextLines::operator[](size_t i) const {
  static const std::u16string empty;
  return i < lines_.size() ? lines_[i].text : empty;
}

std::u16string TextLines::Joined() const {
  size_t size = 0;
  // Reserves the exact size: each line plus two characters for CR LF.
  for (const auto& line : lines_) size += line.text.size() + 2;
  std::u16string out;
  out.reserve(size);
  for (const auto& line : lines_) {
    out += line.text;
    out += u"\r\n";
  }
  return out;
}

}  // namespace pedido
