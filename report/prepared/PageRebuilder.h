#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace pedido {

class TrpReportPage;

// Rebuilds one page at a time on a thread of its own, so that the export can rebuild the next
// page while it writes the current one. What the rebuild reads (the stored records and the
// source copies) must stay untouched meanwhile; the writer only changes the page it holds.
class PageRebuilder {
 public:
  using Rebuild = std::function<std::unique_ptr<TrpReportPage>(int index)>;

  explicit PageRebuilder(Rebuild rebuild);
  ~PageRebuilder();  // waits for the page in hand
  PageRebuilder(const PageRebuilder&) = delete;
  PageRebuilder& operator=(const PageRebuilder&) = delete;

  // Starts rebuilding page `index`; a page started before must have been taken.
  void start(int index);
  // The page started for `index`, once it is ready; null when none was started for it.
  // Rethrows what rebuilding it threw.
  std::unique_ptr<TrpReportPage> take(int index);

 private:
  void run();

  Rebuild rebuild_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int index_ = -1;      // the page started and not yet taken, or -1
  bool ready_ = false;  // its result is in page_ (or error_)
  bool stop_ = false;
  std::unique_ptr<TrpReportPage> page_;
  std::exception_ptr error_;
  std::thread thread_;  // started with the first page
};

}  // namespace pedido
