/*
 * Collects result rows from a producer while readers wait for them. append stores each row's
 * values in fixed-size blocks under the mutex and wakes waiters, finish marks the end, and
 * waitForRow and waitForFinish block until a row or the end arrives. A block never moves once
 * made, so a pointer from find stays valid while rows are added, until clear.
 */
#include "data/ResultRows.h"

#include <stdexcept>

namespace pedido {

void ResultRows::clear() {
  std::lock_guard lock(mutex_);
  // Swapping with an empty list frees the blocks' memory.
  decltype(blocks_)().swap(blocks_);
  width_ = count_ = 0;
  finished_ = false;
}

void ResultRows::append(std::vector<Variant>& row) {
  std::unique_lock lock(mutex_);
  // The first row fixes the width; a later row of another width throws and is not stored.
  if (count_ == 0) width_ = row.size();
  if (row.size() != width_) throw std::logic_error("A result row of another width");
  // When count_ is a multiple of kRowsPerBlock, slot is 0 and a new block starts.
  const size_t slot = count_ % kRowsPerBlock;
  if (slot == 0) {
    // Under the lock: readers index the block list.
    blocks_.push_back(std::make_unique<Variant[]>(kRowsPerBlock * width_));
  }
  Variant* values = blocks_.back().get() + slot * width_;
  for (size_t i = 0; i < width_; ++i) values[i] = std::move(row[i]);
  ++count_;
  // Unlocking before the notify lets a woken reader take the mutex at once.
  lock.unlock();
  arrived_.notify_all();
}

void ResultRows::finish() {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  arrived_.notify_all();
}

bool ResultRows::waitForRow(size_t index) const {
  std::unique_lock lock(mutex_);
  arrived_.wait(lock, [&] { return index < count_ || finished_; });
  // False only once finished with no row at `index`.
  return index < count_;
}

void ResultRows::waitForFinish() const {
  std::unique_lock lock(mutex_);
  arrived_.wait(lock, [&] { return finished_; });
}

size_t ResultRows::size() const {
  std::lock_guard lock(mutex_);
  return count_;
}

const Variant* ResultRows::find(size_t row, size_t column) const {
  std::lock_guard lock(mutex_);
  if (row >= count_ || column >= width_) return nullptr;
  return &blocks_[row / kRowsPerBlock][(row % kRowsPerBlock) * width_ + column];
}

}  // namespace pedido
