#include "data/ResultRows.h"

#include <iterator>
#include <stdexcept>

namespace pedido {

void ResultRows::clear() {
  values_ = std::vector<Variant>();
  width_ = count_ = 0;
}

void ResultRows::append(std::vector<Variant>& row) {
  if (count_ == 0) width_ = row.size();
  if (row.size() != width_) throw std::logic_error("A result row of another width");
  values_.insert(values_.end(), std::make_move_iterator(row.begin()),
                 std::make_move_iterator(row.end()));
  ++count_;
}

const Variant& ResultRows::at(size_t row, size_t column) const {
  if (row >= count_ || column >= width_) throw std::out_of_range("No such result value");
  return values_[row * width_ + column];
}

}  // namespace pedido
