/*
 * A single worker thread rebuilds the page named by start and parks the result, or the exception,
 * until take collects it. One mutex and one condition variable guard the index, the ready flag and
 * the result slots.
 */
#include "report/prepared/PageRebuilder.h"

#include <utility>

#include "report/model/TrpPage.h"

namespace pedido {

PageRebuilder::PageRebuilder(Rebuild rebuild) : rebuild_(std::move(rebuild)) {}

PageRebuilder::~PageRebuilder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PageRebuilder::start(int index) {
  {
    std::lock_guard lock(mutex_);
    index_ = index;
    ready_ = false;
    page_.reset();
    error_ = nullptr;
  }
  if (!thread_.joinable()) {
    thread_ = std::thread([this] { run(); });
  } else {
    changed_.notify_all();
  }
}

std::unique_ptr<TrpReportPage> PageRebuilder::take(int index) {
  std::unique_lock lock(mutex_);
  if (index_ != index) return nullptr;
  changed_.wait(lock, [this] { return ready_; });
  // Clearing index_ lets the worker wait for the next start, and makes a second take of the same
  // index return null.
  index_ = -1;
  ready_ = false;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  return std::move(page_);
}

void PageRebuilder::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Wakes for a started page that is not yet rebuilt, or to stop. The destructor joins after
    // setting stop_, so a rebuild in progress finishes first.
    changed_.wait(lock, [this] { return stop_ || (index_ >= 0 && !ready_); });
    if (stop_) return;
    const int index = index_;
    // The result slots are the worker's until ready_ is set: the writer only waits meanwhile.
    lock.unlock();
    std::unique_ptr<TrpReportPage> page;
    std::exception_ptr error;
    try {
      page = rebuild_(index);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    page_ = std::move(page);
    error_ = error;
    ready_ = true;
    changed_.notify_all();
  }
}

}  // namespace pedido
