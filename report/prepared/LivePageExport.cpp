#include "report/prepared/LivePageExport.h"

#include <system_error>
#include <vector>

#include "report/model/TrpCustomExportFilter.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpReport.h"
#include "report/prepared/TrpPreviewPages.h"

namespace pedido {

LivePageExport::LivePageExport(TrpReport& report, TrpCustomExportFilter& filter,
                               size_t heldBytesBudget)
    : FReport(report), FFilter(filter), FHeldBytesBudget(heldBytesBudget) {
  // Whatever needs the whole run first (a second pass, a page selection, knowing the last
  // page) or someone's answer (a dialog, a callback) is exported the usual way, afterwards.
  if (report.EngineOptions.DoublePass || filter.ShowDialog || filter.CurPage ||
      !filter.PageNumbers.empty() || filter.SuppressPageHeadersFooters || filter.OnBeforeExport ||
      !filter.CanHoldPlaces())
    return;
  TrpPreviewPages& pages = TrpPreviewPages::Of(report);
  if (pages.FLive != nullptr) return;
  pages.PrepareFilter(filter);
  FPages = &pages;
  pages.FLive = this;
  try {
    FThread = std::thread([this] { Run(); });
    FActive = true;
  } catch (const std::system_error&) {
    Detach();  // no thread to spare: exported afterwards
  }
}

LivePageExport::~LivePageExport() {
  if (FThread.joinable()) {
    {
      std::lock_guard lock(FMutex);
      FAbandoned = true;
    }
    FChanged.notify_all();
    FThread.join();
  }
  Detach();
}

void LivePageExport::Detach() {
  if (FPages != nullptr && FPages->FLive == this) FPages->FLive = nullptr;
}

void LivePageExport::PagesComplete(int count) {
  {
    std::lock_guard lock(FMutex);
    FComplete = count;
  }
  FChanged.notify_one();
}

bool LivePageExport::WaitForPage(int index) {
  std::unique_lock lock(FMutex);
  FChanged.wait(lock, [&] { return FAbandoned || FRunEnded || index < FComplete; });
  return !FAbandoned && index < FComplete;
}

bool LivePageExport::WaitForEnd() {
  std::unique_lock lock(FMutex);
  FChanged.wait(lock, [&] { return FAbandoned || FRunEnded; });
  return !FAbandoned;
}

bool LivePageExport::End() {
  if (!FThread.joinable()) return true;
  {
    std::lock_guard lock(FMutex);
    FComplete = FPages->GetCount();
    FRunEnded = true;
  }
  FChanged.notify_all();
  FThread.join();
  Detach();
  FReport.Terminated = false;
  return FPages->ExportResult(FError);
}

void LivePageExport::Run() {
  TrpPreviewPages& pages = *FPages;
  std::vector<TrpPreviewPages::LateObjects> late;
  std::exception_ptr error;
  bool started = false;
  bool stopped = false;  // the filter asked to stop
  int next = 0;          // the first page not exported
  try {
    if (FFilter.OnBeginExport) FFilter.OnBeginExport(FFilter);
    started = FFilter.DoStart();
    // Each page as it is completed, its page count left in a place, as long as what the filter
    // holds for the places stays within the budget: past it, the document goes on after the
    // run. Whether the run has ended by then makes no difference, so that the document's
    // bytes (the order in which glyphs are first drawn) never depend on timing.
    while (started && FFilter.HeldBytes() <= FHeldBytesBudget && WaitForPage(next)) {
      if (!pages.ExportLivePage(FFilter, next, &late)) {
        stopped = true;
        break;
      }
      ++next;
    }
  } catch (...) {
    error = std::current_exception();
  }
  // The late objects need the page count, and the document is finished after the run.
  if (!WaitForEnd()) {
    FFilter.Abandon();
    FFilter.ClearResources();
    return;
  }
  if (started) {
    // Also after a failure: the pages written so far make a whole document, as they do when
    // the export runs after the preparation. The first failure is the one reported.
    try {
      pages.FillLatePlaces(FFilter, late);
      // The held pages are written: the rest follow with the page count in place.
      for (; !error && !stopped && next < pages.GetCount(); ++next) {
        stopped = !pages.ExportLivePage(FFilter, next, nullptr);
      }
    } catch (...) {
      if (!error) error = std::current_exception();
    }
    try {
      FFilter.DoFinish();
    } catch (...) {
      if (!error) error = std::current_exception();
    }
  }
  FFilter.ClearResources();
  FError = error;
}

}  // namespace pedido
