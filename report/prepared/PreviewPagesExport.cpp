// The export loop of the prepared-page store: pages are rebuilt one at a time and handed to
// the filter object by object.

#include <chrono>
#include <exception>
#include <iostream>
#include <mutex>
#include <shared_mutex>

#include "platform/core/Exception.h"
#include "report/model/ErrorReport.h"
#include "report/model/PropertyTable.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpCustomExportFilter.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/model/TrpShapeView.h"
#include "report/prepared/PageNumbers.h"
#include "report/prepared/TrpPreviewPages.h"

namespace pedido {

namespace {

// Raised when the filter asks to stop; not an error.
struct ExportTerminated {};

// Converts the system clock to a day count with the time of day as its fraction. For example,
// 43200 seconds past the 1970 epoch gives 25569.5.
DateTime now() {
  using namespace std::chrono;
  const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
  return DateTime{25569.0 + seconds / 86400.0};  // 1970-01-01 is day 25569
}

// Fills in the macros a memo may show: the page count, the copy name.
void fillMacros(TrpCustomMemoView& memo, int pageCount) {
  memo.FTotalPages = pageCount;
  // The copy number is always 1 here.
  memo.FCopyNo = 1;
  memo.ExtractMacros();
}

// Rethrows the stored exception to read its text: the platform Exception's message first, then
// what() of a standard exception, and a fixed text for anything else.
std::string messageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}

}  // namespace

void TrpPreviewPages::PrepareFilter(TrpCustomExportFilter& filter) {
  filter.CreationTime = now();
  filter.Report = &FReport;
}

// The export after the run. It stamps the filter, lets the callback and the dialog change it,
// turns PageNumbers into a selection, and writes each selected page in order. It then finishes the
// document and reports the first failure through ExportResult.
bool TrpPreviewPages::Export(TrpCustomExportFilter& filter) {
  PrepareFilter(filter);
  if (filter.OnBeforeExport) filter.OnBeforeExport(filter);
  if (filter.ShowDialog && filter.ShowModal() != TrpCustomExportFilter::mrOk) return false;
  // CurPage narrows the selection to page 1.
  if (filter.CurPage) filter.PageNumbers = "1";
  FReport.Terminated = false;
  const PageSelection selection = parsePageNumbers(filter.PageNumbers, GetCount());

  std::exception_ptr error;
  bool started = false;
  try {
    if (filter.OnBeginExport) filter.OnBeginExport(filter);
    started = filter.DoStart();
    if (started) {
      try {
        for (int i = 0; i < GetCount(); ++i) {
          // The selection is 1-based and the loop 0-based.
          if (selection.contains(i + 1)) ExportPage(filter, i);
        }
      } catch (const ExportTerminated&) {
        filter.Terminated = false;
      }
      // started is cleared before DoFinish, so a DoFinish that throws is not run a second time
      // below.
      started = false;
      filter.DoFinish();
    }
  } catch (...) {
    error = std::current_exception();
  }
  // The output is completed and closed also after an error, so a file is never left open.
  if (error && started) {
    try {
      filter.DoFinish();
    } catch (...) {
      // The first error is the one reported.
    }
  }
  // Runs on every path, whether the export succeeded or failed, before the result is reported.
  filter.ClearResources();
  return ExportResult(error);
}

// True when there was no error. Otherwise it replaces the report's error list with the one
// message, passes it to reportErrors with NewSilentMode and standard error, and returns false.
bool TrpPreviewPages::ExportResult(const std::exception_ptr& error) {
  if (!error) return true;
  FReport.Errors.Clear();
  FReport.Errors.Add(messageOf(error));
  reportErrors(FReport.Errors, FReport.EngineOptions.NewSilentMode, std::cerr);
  return false;
}

// Pins the page through FLockedPage while it is written, so that no cache eviction can free it.
// Afterwards it unpins the page and frees every rebuilt page, whether or not the write threw.
void TrpPreviewPages::ExportPage(TrpCustomExportFilter& filter, int index) {
  TrpReportPage* page = GetPage(index);
  if (page == nullptr) return;
  FLockedPage = page;
  try {
    WritePage(filter, *page, index, nullptr);
  } catch (...) {
    FLockedPage = nullptr;
    FreeRebuiltPages();
    throw;
  }
  FLockedPage = nullptr;
  FreeRebuiltPages();
}

// Called from the live export's thread. It returns false when the filter asked to stop; any other
// exception reaches the caller.
bool TrpPreviewPages::ExportLivePage(TrpCustomExportFilter& filter, int index,
                                     std::vector<LateObjects>* late) {
  // Rebuilt for this page alone: the page cache belongs to the engine's thread.
  const std::unique_ptr<TrpReportPage> page = Rebuild(index);
  // Kept also when the page fails: the places it held before are filled all the same.
  if (late != nullptr) late->push_back(LateObjects{index, {}});
  try {
    // Only this page's memos list grows while the page is written, so the pointer to late's last
    // element stays valid.
    WritePage(filter, *page, index, late != nullptr ? &late->back() : nullptr);
  } catch (const ExportTerminated&) {
    filter.Terminated = false;
    return false;
  }
  return true;
}

// For each page that held places, this rebuilds every kept memo from its class and its recorded
// difference. The difference is against the source copy when one matched, else against a new
// object. The memo goes back where it stood, gets the now-known page count, and the page's memos
// reach the filter in the order their places were held.
void TrpPreviewPages::FillLatePlaces(TrpCustomExportFilter& filter,
                                     std::vector<LateObjects>& late) {
  for (LateObjects& page : late) {
    if (page.memos.empty()) continue;
    std::vector<std::unique_ptr<TrpComponent>> made;
    std::vector<TrpComponent*> objects;
    for (const LateMemo& kept : page.memos) {
      std::unique_ptr<TrpComponent> obj = kept.type->create();
      if (kept.base != nullptr) {
        assignWithDiff(*obj, *kept.base, kept.record.data(), kept.record.size());
      } else {
        applyDiff(*obj, kept.record.data(), kept.record.size());
      }
      obj->Name = kept.name;
      obj->FAliasName = kept.alias;
      // Width and height come from the record; only the position is taken from where the memo
      // stood on the page.
      obj->SetBounds(kept.left, kept.top, obj->Width(), obj->Height());
      fillMacros(static_cast<TrpCustomMemoView&>(*obj), GetCount());
      objects.push_back(obj.get());
      // made owns the memos until FillPlaces returns; they are destroyed at the end of each page's
      // iteration.
      made.push_back(std::move(obj));
    }
    filter.FillPlaces(page.index, objects);
  }
}

// Brackets the page between StartPage and FinishPage. The background picture is written first,
// then each top-level object followed by its direct children. FinishPage runs even after a
// failure, so the filter's page is always closed, and the first exception is rethrown afterwards.
void TrpPreviewPages::WritePage(TrpCustomExportFilter& filter, TrpReportPage& page, int index,
                                LateObjects* late) {
  filter.StartPage(page, index);

  std::exception_ptr error;
  try {
    page.SetMarginOffset(index);

    TrpPictureView background;
    background.Name = "_pagebackground";
    background.SetColor(page.Color);
    background.Frame = page.Frame;
    // The background covers the page less its margins, each margin scaled by rp01cm.
    background.SetBounds(page.Left(), page.Top(),
                         page.Width() - (page.LeftMargin + page.RightMargin) * rp01cm,
                         page.Height() - (page.TopMargin + page.BottomMargin) * rp01cm);
    ExportObject(filter, background, late);

    for (TrpComponent* child : page.Objects()) {
      // (A live export does not suppress them: it cannot know which page is the last.)
      if (filter.SuppressPageHeadersFooters &&
          ((child->Is<TrpPageHeader>() && index > 0) ||
           (child->Is<TrpPageFooter>() && index != GetCount() - 1))) {
        continue;
      }
      ExportObject(filter, *child, late);
      // Only one level below each top-level object is visited here.
      for (TrpComponent* view : child->Objects()) ExportObject(filter, *view, late);
    }
  } catch (...) {
    error = std::current_exception();
  }
  try {
    filter.FinishPage(page, index);
  } catch (...) {
    if (!error) error = std::current_exception();
  }
  if (error) std::rethrow_exception(error);
}

// Skips everything outside data bands in data-only mode, and views not visible in export. A memo
// with macros on a live page is recorded and its place held. Any other object is drawn by its own
// ExportInternal, or else by the filter.
void TrpPreviewPages::ExportObject(TrpCustomExportFilter& filter, TrpComponent& obj,
                                   LateObjects* late) {
  const TrpComponent* parent = obj.Parent();
  if (filter.DataOnly && (parent == nullptr || !parent->Is<TrpDataBand>())) return;
  if (obj.Is<TrpView>() && !static_cast<TrpView&>(obj).Visibility.contains(vsExport)) return;
  if (obj.Is<TrpCustomMemoView>()) {
    auto& memo = static_cast<TrpCustomMemoView&>(obj);
    // Outside a live export the page count is already known, so macros are filled in now.
    if (late == nullptr) {
      fillMacros(memo, GetCount());
    } else if (memo.AllowExpressions() && memo.HasMacros()) {
      // The page count is not known yet: drawn at the end, where it stands now.
      LateMemo kept{nullptr,   &memo.ClassInfo(), {}, memo.AbsLeft(), memo.AbsTop(),
                    memo.Name, memo.FAliasName};
      {
        // FSources may grow on the engine's thread, hence the shared lock.
        std::shared_lock structure(FStructure);
        const TrpComponent* source = FindSource(memo.FAliasName);
        // The source copy is the base only when its class matches. Otherwise the record is taken
        // against a fresh object of the memo's class, which FillLatePlaces mirrors when it applies
        // the record.
        if (source != nullptr && &source->ClassInfo() == kept.type) kept.base = source;
      }
      if (kept.base != nullptr) {
        writeDiff(memo, *kept.base, kept.record);
      } else {
        writeDiff(memo, *kept.type->create(), kept.record);
      }
      // The record is kept until the end of the run, so its spare capacity is released.
      kept.record.shrink_to_fit();
      late->memos.push_back(std::move(kept));
      filter.HoldPlace();
      return;
    }
  }
  if (!obj.ExportInternal(filter)) filter.ExportObject(obj);
  // A stop request becomes ExportTerminated, which ends the page loop in Export and in
  // ExportLivePage.
  if (filter.Terminated) throw ExportTerminated{};
}

}  // namespace pedido
