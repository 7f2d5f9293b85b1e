/*
 * Runs a whole preparation. Run calls Initialize, starts every data source and runs RunReportPages
 * once, or twice when DoublePass is on. It then fires the stop event and calls Finalize before
 * rethrowing any caught failure. Each visible report page runs once per row of its own data
 * source, or PageCount times without one. Each run goes through BeginPageRun (header list, page
 * geometry, first prepared page), ShowNullBand for the objects outside bands, the band loop or a
 * manual build, and a closing EndPage with FIsLastPage set. The header list built here is what
 * OpenPreparedPage reprints at each page break.
 */
#include "report/engine/TrpEngine.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>

#include "report/model/TrpBand.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/prepared/TrpPreviewPages.h"
#include "report/text/MemoTextLayout.h"

namespace pedido {

namespace {

// Local date and time of day as day numbers since 1899-12-30.
void currentDateAndTime(DateTime& date, DateTime& time) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Days from the civil date (proleptic Gregorian calendar).
  int y = local.tm_year + 1900;
  const int m = local.tm_mon + 1;
  const int d = local.tm_mday;
  // January and February count as months of the previous year, so a leap day falls at the end of
  // the counted year.
  y -= m <= 2 ? 1 : 0;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long daysSinceEpoch = static_cast<long>(era) * 146097 + doe - 719468;  // from 1970-01-01
  date.days = static_cast<double>(daysSinceEpoch + 25569);
  // The time of day is a fraction of a day: 18:00:00 gives 64800 / 86400 = 0.75.
  time.days = (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
}

}  // namespace

TrpEngine::TrpEngine(TrpReport& report, TrpPreviewPages& previewPages)
    : TrpCustomEngine(report, previewPages) {
  // Memos measure and split themselves through the text layout from here on.
  InstallMemoTextLayout();
}

TrpEngine::~TrpEngine() { FShiftEngine.Clear(); }

bool TrpEngine::Initialize() {
  FPrevFooterHeight = 0;
  FPreviewPages.Initialize();
  FPreviewPages.FAddPageAction = apAdd;
  currentDateAndTime(FStartDate, FStartTime);
  FRunning = true;
  FReport.EngineRunning = true;
  FOutputTo = nullptr;
  // Every page's band tree is built before any conflict check. An error recorded in either loop
  // makes Initialize return false.
  for (int i = 0; i < FReport.PagesCount(); ++i) {
    TrpPage* page = FReport.GetPages(i);
    if (page != nullptr && page->Is<TrpReportPage>())
      BuildBandTree(static_cast<TrpReportPage&>(*page));
  }
  for (int i = 0; i < FReport.PagesCount(); ++i) {
    TrpPage* page = FReport.GetPages(i);
    if (page != nullptr && page->Is<TrpReportPage>())
      CheckDataSetConflicts(static_cast<TrpReportPage&>(*page));
  }
  return FReport.Errors.Empty();
}

void TrpEngine::CheckDataSetConflicts(TrpReportPage& page) {
  const TrpDataSet* pageDataSet = page.DataSet();
  if (pageDataSet == nullptr) return;
  for (TrpComponent* child : page.Objects()) {
    if (!child->Is<TrpDataBand>()) continue;
    // A page that walks a source cannot give the same source to one of its direct data bands,
    // because both would move the same cursor.
    if (static_cast<TrpDataBand*>(child)->DataSet() == pageDataSet) {
      FReport.Errors.Add("Cannot use the same dataset for Page.DataSet and Band.DataSet");
    }
  }
}

void TrpEngine::Finalize() {
  // Sources close in reverse list order. A failing close is swallowed, so the remaining sources
  // still close and Run rethrows its own failure.
  for (auto it = FReport.DataSets.rbegin(); it != FReport.DataSets.rend(); ++it) {
    if (it->DataSet == nullptr) continue;
    try {
      it->DataSet->Finalize();
    } catch (...) {
      // Closing a source must not hide the failure that ended the run.
    }
  }
  FRunning = false;
  FReport.EngineRunning = false;
  FPreviewPages.Finish();
  FShiftEngine.Clear();
}

bool TrpEngine::Run(bool /*runDialogs*/, bool /*clearLast*/, TrpReportPage* /*page*/) {
  // A failed Initialize still runs Finalize, which resets the running flags, but neither the start
  // event nor the stop event fires.
  if (!Initialize()) {
    Finalize();
    return false;
  }
  bool result = false;
  std::exception_ptr failure;
  try {
    for (TrpReportDataSet& item : FReport.DataSets) {
      if (item.DataSet != nullptr) item.DataSet->Initialize();
    }
    FReport.DoNotifyEvent(FReport, FReport.OnStartReport);
    // The templates have no dialog pages.
    result = true;
    for (int i = 0; i < FReport.PagesCount(); ++i) {
      TrpPage* page = FReport.GetPages(i);
      if (page == nullptr || !page->Is<TrpReportPage>()) continue;
      FPage = static_cast<TrpReportPage*>(page);
      FPreviewPages.AddSourcePage(*FPage);
    }
    // With DoublePass, the first pass is not final: its page count becomes FTotalPages and its
    // pages are cleared before the final pass. For example, a 12-page first pass makes TotalPagesN
    // read 12 throughout the second pass.
    FFinalPass = !FReport.EngineOptions.DoublePass;
    FPreviewPages.FinalPass = FFinalPass;
    FTotalPages = 0;
    FPreviewPages.BeginPass();
    RunReportPages();
    if (FReport.EngineOptions.DoublePass && !FReport.Terminated) {
      FTotalPages = FPreviewPages.GetCount();
      FPreviewPages.ClearFirstPassPages();
      FFinalPass = true;
      FPreviewPages.FinalPass = true;
      RunReportPages();
    }
  } catch (...) {
    // The first failure is kept, and the stop event and Finalize still run. A failure in the stop
    // event is kept only when nothing failed before it.
    failure = std::current_exception();
  }
  try {
    FReport.DoNotifyEvent(FReport, FReport.OnStopReport);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  Finalize();
  if (failure) std::rethrow_exception(failure);
  return result;
}

void TrpEngine::RunReportPages() {
  FFirstReportPage = true;
  for (int i = 0; i < FReport.PagesCount(); ++i) {
    TrpPage* page = FReport.GetPages(i);
    if (page == nullptr || !page->Is<TrpReportPage>() || !page->Visible()) continue;
    RunPage(static_cast<TrpReportPage&>(*page));
    // FFirstReportPage stays true until a whole page has run.
    if (FReport.Terminated) break;
    FFirstReportPage = false;
  }
}

void TrpEngine::RunPage(TrpReportPage& page) {
  FPage = &page;
  FIsFirstBand = true;
  FReport.DoNotifyEvent(page, page.OnBeforePrint);
  // With a page source, the page body repeats once per row, and each repeat starts its own
  // prepared pages.
  if (TrpDataSet* dataSet = page.DataSet()) {
    dataSet->First();
    while (!dataSet->Eof() && !FReport.Terminated) {
      RunPageBody(page);
      dataSet->Next();
    }
  } else {
    for (int i = 0; i < page.PageCount && !FReport.Terminated; ++i) RunPageBody(page);
  }
  FReport.DoNotifyEvent(page, page.OnAfterPrint);
}

void TrpEngine::RunPageBody(TrpReportPage& page) {
  // The body is skipped when no nested data band has a row, unless the page and the engine options
  // both allow empty pages.
  if (!(page.PrintIfEmpty && FReport.EngineOptions.PrintIfEmpty) && !HasDetailRows(page, false))
    return;
  BeginPageRun(page);
  ShowNullBand(page);
  if (FReport.OnManualBuild) {
    FReport.OnManualBuild(page);
  } else if (!page.OnManualBuild.empty()) {
    FReport.DoNotifyEvent(page, page.OnManualBuild);
  } else {
    LoopDataBands(page);
  }
  // FIsLastPage makes EndPage apply PrintOnLastPage to the footer and keep its height in
  // FPrevFooterHeight.
  FIsLastPage = true;
  EndPage();
  FIsLastPage = false;
}

void TrpEngine::BeginPageRun(TrpReportPage& page) {
  FHeaderList.clear();
  TrpBand* title = page.FindBand<TrpReportTitle>();
  TrpBand* header = page.FindBand<TrpPageHeader>();
  // TitleBeforeHeader sets the order in which the title and the page header show on the first
  // page.
  if (page.TitleBeforeHeader) {
    FHeaderList.push_back({title});
    FHeaderList.push_back({header});
  } else {
    FHeaderList.push_back({header});
    FHeaderList.push_back({title});
  }
  // The body size is the paper size minus both margins, each scaled by rp01cm.
  FPageHeight = page.PaperHeight() * rp01cm - page.TopMargin * rp01cm - page.BottomMargin * rp01cm;
  FPageWidth = page.PaperWidth() * rp01cm - page.LeftMargin * rp01cm - page.RightMargin * rp01cm;
  FCurX = 0;
  FCurY = 0;
  FCurColumn = 1;
  FIsFirstPage = true;
  FIsLastPage = false;
  OpenPreparedPage();
  // The title prints on the first page only.
  if (title != nullptr) RemoveFromHeaderList(title);
}

// The page's objects outside every band go on a band of their own, placed at the page's
// origin without moving the position of the next band.
void TrpEngine::ShowNullBand(TrpReportPage& page) {
  auto* nullBand = new TrpNullBand();
  // The null band covers the whole body, so the free objects keep their page positions.
  nullBand->SetBounds(0, 0, FPageWidth, GetPageHeight());
  std::vector<std::pair<size_t, TrpComponent*>> freeObjects;
  // The saved indexes are where Restore inserts each free object back into the page.
  const std::vector<TrpComponent*> children = page.Objects();
  for (size_t i = 0; i < children.size(); ++i) {
    if (!children[i]->Is<TrpBand>()) freeObjects.emplace_back(i, children[i]);
  }
  nullBand->SetParent(&page);
  for (auto& [index, object] : freeObjects) object->SetParent(nullBand);

  struct Restore {
    TrpEngine& engine;
    TrpReportPage& page;
    TrpNullBand* band;
    std::vector<std::pair<size_t, TrpComponent*>>& objects;
    double y;
    // Restore runs even when ShowBand throws. It returns FCurY to its value before the null band,
    // detaches the band, clears its shift data and deletes it.
    ~Restore() {
      engine.FCurY = y;
      band->SetParent(nullptr);
      for (auto& [index, object] : objects) page.InsertChild(index, object);
      engine.FShiftEngine.ClearContainer(*band);
      delete band;
    }
  } restore{*this, page, nullBand, freeObjects, FCurY};

  nullBand->AlignChildren();
  ShowBand(nullBand);
}

void TrpEngine::RemoveFromHeaderList(const TrpBand* band) {
  for (TrpHeaderListItem& item : FHeaderList) {
    // Entries are nulled rather than erased, so list positions stay stable; OpenPreparedPage and
    // HeaderHeight skip null bands.
    if (item.Band == band) item.Band = nullptr;
  }
}

}  // namespace pedido
