/*
 * A worker thread started by the constructor waits on changed_ for a handed-over job. It deflates
 * input_, whole or in pieces, without holding the lock, then sets ready_. Calls must alternate:
 * start or startPieces, then take or takePieces.
 */
#include "pdf/BackgroundDeflater.h"

#include <algorithm>
#include <utility>

namespace pedido {

BackgroundDeflater::BackgroundDeflater() : thread_([this](std::stop_token stop) { run(stop); }) {}

BackgroundDeflater::~BackgroundDeflater() {
  // The jthread destructor joins after this body; the stop-aware wait in run returns false once it
  // is idle.
  thread_.request_stop();
  // The worker finishes the stream in hand before it sees the request.
}

void BackgroundDeflater::start(std::string& body) { handOver(body, nullptr); }

void BackgroundDeflater::startPieces(std::string& body, std::vector<std::size_t> cuts) {
  handOver(body, &cuts);
}

void BackgroundDeflater::handOver(std::string& body, std::vector<std::size_t>* cuts) {
  {
    std::lock_guard lock(mutex_);
    // The swap hands the caller the previous input_ buffer, which the worker cleared while keeping
    // its capacity.
    input_.swap(body);
    body.clear();
    output_.clear();
    inPieces_ = cuts != nullptr;
    if (cuts) cuts_ = std::move(*cuts);
    pieces_.clear();
    error_ = nullptr;
    handedOver_ = true;
    ready_ = false;
  }
  changed_.notify_all();
}

void BackgroundDeflater::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ready_; });
  // Clearing both flags keeps the worker's predicate false until the next handOver.
  handedOver_ = ready_ = false;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

std::string_view BackgroundDeflater::take() {
  wait();
  return output_;
}

std::vector<DeflatedPiece> BackgroundDeflater::takePieces() {
  wait();
  return std::move(pieces_);
}

void BackgroundDeflater::deflatePieces() {
  if (!pieceDeflater_) pieceDeflater_ = std::make_unique<PieceDeflater>();
  const std::string_view input = input_;
  std::size_t at = 0;
  for (std::size_t i = 0; i <= cuts_.size(); ++i) {
    // Each cut is clamped to the input and to the previous cut. A 10-byte input with cuts {4, 2,
    // 20} gives [0,4), [4,4), [4,10) and [10,10).
    const std::size_t end =
        i < cuts_.size() ? std::max(at, std::min(cuts_[i], input.size())) : input.size();
    pieces_.push_back(pieceDeflater_->deflate(input.substr(at, end - at)));
    at = end;
  }
}

void BackgroundDeflater::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!changed_.wait(lock, stop, [this] { return handedOver_ && !ready_; })) return;
    // The buffers are the worker's until ready_ is set: the writer only waits meanwhile.
    lock.unlock();
    std::exception_ptr error;
    try {
      if (inPieces_) {
        deflatePieces();
      } else {
        output_.assign(deflater_.compress(input_));
      }
    } catch (...) {
      error = std::current_exception();
    }
    // Clearing keeps the capacity for the next swap in handOver.
    input_.clear();
    lock.lock();
    error_ = error;
    ready_ = true;
    changed_.notify_all();
  }
}

}  // namespace pedido
