#include "pdf/BackgroundDeflater.h"

#include <utility>

namespace pedido {

BackgroundDeflater::BackgroundDeflater() : thread_([this](std::stop_token stop) { run(stop); }) {}

BackgroundDeflater::~BackgroundDeflater() {
  thread_.request_stop();
  // The worker finishes the stream in hand before it sees the request.
}

void BackgroundDeflater::start(std::string& body) {
  {
    std::lock_guard lock(mutex_);
    input_.swap(body);
    body.clear();
    output_.clear();
    error_ = nullptr;
    handedOver_ = true;
    ready_ = false;
  }
  changed_.notify_all();
}

std::string_view BackgroundDeflater::take() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ready_; });
  handedOver_ = ready_ = false;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  return output_;
}

void BackgroundDeflater::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!changed_.wait(lock, stop, [this] { return handedOver_ && !ready_; })) return;
    // The buffers are the worker's until ready_ is set: the writer only waits meanwhile.
    lock.unlock();
    std::exception_ptr error;
    try {
      output_.assign(deflater_.compress(input_));
    } catch (...) {
      error = std::current_exception();
    }
    input_.clear();
    lock.lock();
    error_ = error;
    ready_ = true;
    changed_.notify_all();
  }
}

}  // namespace pedido
