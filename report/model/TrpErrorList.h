#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pedido {

// The report's error lines: kept sorted (ignoring case) and without duplicates.
class TrpErrorList {
 public:
  void Add(std::string_view line);
  void Clear() { lines_.clear(); }
  bool Empty() const { return lines_.empty(); }
  size_t Count() const { return lines_.size(); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // Every line followed by CR LF.
  std::string Text() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace pedido
