// The export's second thread for rebuilding the next page: pages come back for the index they
// were started for, failures come back to the writer, and an abandoned page is waited for.
#include "report/prepared/PageRebuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "report/model/TrpPage.h"

namespace pedido {
namespace {

std::unique_ptr<TrpReportPage> pageNamed(int index) {
  auto page = std::make_unique<TrpReportPage>();
  page->Name = "Page" + std::to_string(index);
  return page;
}

TEST(PageRebuilder, PagesComeBackForTheirIndexAndFailuresToTheWriter) {
  PageRebuilder ahead([](int index) {
    if (index == 3) throw std::runtime_error("Corrupt prepared object record");
    return pageNamed(index);
  });
  EXPECT_EQ(ahead.take(0), nullptr);  // nothing started
  for (int index : {1, 2}) {
    ahead.start(index);
    EXPECT_EQ(ahead.take(index + 5), nullptr);  // another page: not waited for, not lost
    const auto page = ahead.take(index);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Name, "Page" + std::to_string(index));
    EXPECT_EQ(ahead.take(index), nullptr);  // taken once
  }
  ahead.start(3);
  EXPECT_THROW(ahead.take(3), std::runtime_error);
  ahead.start(4);  // the thread goes on after a failure
  EXPECT_EQ(ahead.take(4)->Name, "Page4");
}

TEST(PageRebuilder, APageStillBeingRebuiltIsWaitedForAtTheEnd) {
  std::atomic<bool> started = false;
  std::atomic<bool> finished = false;
  {
    PageRebuilder ahead([&](int index) {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      finished = true;
      return pageNamed(index);
    });
    ahead.start(7);
    while (!started) std::this_thread::yield();
  }
  // What the rebuild reads may go right after the export: it must not run on.
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace pedido
