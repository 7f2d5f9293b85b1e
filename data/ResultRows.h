#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Variant.h"

namespace pedido {

// The rows of a result, row after row in blocks of values. A long order's lines then cost
// their values alone, without a vector of its own per row, and a row once in never moves.
//
// One thread may append while others read: a reader asking for a row not yet in waits until
// it arrives or the rows are finished. clear() is for when no one appends.
class ResultRows {
 public:
  // Empties the rows, gives their memory back and expects rows again.
  void clear();
  // Moves the values of `row` in as the next row; every row is as wide as the first.
  void append(std::vector<Variant>& row);
  // All rows are in (or no more will come): readers waiting for more stop waiting.
  void finish();

  // Waits until row `index` is in or the rows are finished; whether it is there.
  bool waitForRow(size_t index) const;
  // Waits until the rows are finished.
  void waitForFinish() const;

  // The rows in so far.
  size_t size() const;
  bool empty() const { return size() == 0; }
  // The value, or nullptr for a row or column that is not there (yet).
  const Variant* find(size_t row, size_t column) const;

 private:
  static constexpr size_t kRowsPerBlock = 64;

  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<std::unique_ptr<Variant[]>> blocks_;
  size_t width_ = 0;
  size_t count_ = 0;
  bool finished_ = false;
};

}  // namespace pedido
