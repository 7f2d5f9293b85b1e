#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Variant.h"

namespace pedido {

// The rows of a result in one block of values, row after row. A long order's lines then cost
// their values alone, without a vector of its own per row.
class ResultRows {
 public:
  // Empties the rows and gives their memory back.
  void clear();
  // Moves the values of `row` in as the next row; every row is as wide as the first.
  void append(std::vector<Variant>& row);
  // All rows are in: gives back the room kept for more.
  void finish() { values_.shrink_to_fit(); }

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Throws std::out_of_range for a row or column that is not there.
  const Variant& at(size_t row, size_t column) const;

 private:
  std::vector<Variant> values_;
  size_t width_ = 0;
  size_t count_ = 0;
};

}  // namespace pedido
