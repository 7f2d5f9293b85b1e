#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pedido {

// Paragraph flags of a wrapped line.
inline constexpr int kParaStart = 1;  // first line of a source line
inline constexpr int kParaEnd = 2;    // last line of a source line

// The wrapped lines of a layout, each with its paragraph flags and the position of its first
// character in the source text. Reads past the end give an empty line and flags 0; writing
// flags past the end is ignored.
class TextLines {
 public:
  struct Line {
    std::u16string text;
    int flags = 0;
    size_t sourceOffset = 0;  // 0-based, in the layout's plain text
  };

  size_t Count() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  const std::u16string& operator[](size_t i) const;
  int Flags(size_t i) const { return i < lines_.size() ? lines_[i].flags : 0; }
  void SetFlags(size_t i, int flags) {
    if (i < lines_.size()) lines_[i].flags = flags;
  }
  size_t SourceOffset(size_t i) const { return i < lines_.size() ? lines_[i].sourceOffset : 0; }

  void Add(std::u16string text, size_t sourceOffset) {
    lines_.push_back({std::move(text), 0, sourceOffset});
  }
  void Clear() { lines_.clear(); }
  // Drops lines from index `from` on.
  void Truncate(size_t from) {
    if (from < lines_.size()) lines_.resize(from);
  }
  // All lines, each followed by CR LF.
  std::u16string Joined() const;

 private:
  std::vector<Line> lines_;
};

}  // namespace pedido
