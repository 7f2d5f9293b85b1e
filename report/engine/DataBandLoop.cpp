/*
 * Walks the data bands nested under a page or band row by row, printing each qualifying row with
 * its header, its nested bands and its footer. HasDetailRows decides whether a row qualifies by
 * recursing into the nested bands and moving their sources. LoopDataBands calls it before showing
 * a row, and its own First resets those sources when it descends. Both functions read band lists
 * through subBandsOf and fall back to the band's virtual source. Each band keeps its own line
 * counters, which are copied into FCurLine and FCurLineThrough just before the band shows.
 */
#include "report/engine/TrpEngine.h"
#include "report/expr/ReportExpressions.h"
#include "report/expr/ScriptOps.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"

namespace pedido {

namespace {

TrpDataSet* dataSetOf(const TrpDataBand& band) {
  TrpDataSet* dataSet = band.DataSet();
  // A band without a source of its own uses FVirtualDataSet; when both are null, the callers skip
  // the band.
  return dataSet != nullptr ? dataSet : band.FVirtualDataSet;
}

// Pages and bands keep their nested data bands in separate FSubBands fields, so the owner's kind
// picks the cast; anything that is not a report page is cast as a band.
const std::vector<TrpDataBand*>& subBandsOf(const TrpComponent& owner) {
  if (owner.Is<TrpReportPage>()) return static_cast<const TrpReportPage&>(owner).FSubBands;
  return static_cast<const TrpBand&>(owner).FSubBands;
}

}  // namespace

// A master row has data when one of its nested bands has a row that has data; the scan leaves
// the nested source on that row (the first one for the templates).
bool TrpEngine::HasDetailRows(TrpComponent& owner, bool printIfDetailEmpty) {
  if (printIfDetailEmpty) return true;
  const std::vector<TrpDataBand*>& subBands = subBandsOf(owner);
  // This fallback is true only for a band with no nested bands. A page without nested bands, or an
  // owner whose nested bands yield no row, gives false.
  bool result = subBands.empty() && !owner.Is<TrpPage>();
  for (TrpDataBand* band : subBands) {
    TrpDataSet* dataSet = dataSetOf(*band);
    if (dataSet == nullptr) continue;
    // The master-detail event fires before First, so whatever its handler does to the detail
    // source is in place before the scan.
    FReport.DoNotifyEvent(*band, band->OnMasterDetail);
    dataSet->First();
    while (!dataSet->Eof()) {
      // The recursion passes the nested band's own flag, so a nested band set to print when empty
      // makes its first row count at once.
      if (HasDetailRows(*band, band->PrintIfDetailEmpty)) return true;
      dataSet->Next();
    }
  }
  return result;
}

void TrpEngine::LoopDataBands(TrpComponent& owner) {
  // Pending window messages would be dispatched here; a console run has none.
  if (FReport.Terminated) return;
  // The list can be walked again from a nested run; iterate over a copy.
  const std::vector<TrpDataBand*> subBands = subBandsOf(owner);
  for (TrpDataBand* band : subBands) {
    TrpDataSet* dataSet = dataSetOf(*band);
    if (dataSet == nullptr) continue;
    dataSet->First();
    // The counters restart at 1 on each pass over this band, so a nested band's numbering restarts
    // under every master row.
    band->FLineN = 1;
    band->FLineThrough = 1;
    band->FCurColumn = 1;
    for (TrpComponent* child : band->Objects()) {
      if (child->Is<TrpCustomMemoView>()) {
        auto* memo = static_cast<TrpCustomMemoView*>(child);
        // Clearing the last value lets the first row of this pass print even when it repeats the
        // value that ended the previous pass.
        if (memo->SuppressRepeated()) memo->FLastValue = Variant();
      }
    }
    bool first = true;
    // A RowCount above zero caps the rows printed. FLineN grows only for qualifying rows, so
    // filtered-out rows do not use up the cap.
    while (!dataSet->Eof() && !(band->RowCount > 0 && band->FLineN > band->RowCount) &&
           !FReport.Terminated) {
      bool qualifies = true;
      if (!band->Filter.empty() && FExpressions != nullptr)
        qualifies = script::toBoolean(FExpressions->Calc(band->Filter));
      if (qualifies) qualifies = HasDetailRows(*band, band->PrintIfDetailEmpty);
      if (qualifies) {
        // The header prints once, before the first qualifying row. A TrpHeader with
        // ReprintOnNewPage joins the header list at the current X, so OpenPreparedPage repeats it
        // on the following pages.
        if (first && band->FHeader != nullptr) {
          ShowBand(band->FHeader);
          if (band->FHeader->Is<TrpHeader>() &&
              static_cast<TrpHeader*>(band->FHeader)->ReprintOnNewPage)
            FHeaderList.push_back({band->FHeader, FCurX, false});
        }
        FCurLine = band->FLineN;
        FCurLineThrough = band->FLineThrough;
        ShowBand(band);
        first = false;
        ++band->FLineN;
        ++band->FLineThrough;
        LoopDataBands(*band);
        if (band->FooterAfterEach) ShowBand(band->FFooter);
      }
      dataSet->Next();
    }
    // The closing footer and the header-list removal happen only when at least one row printed.
    // FKeepFooter is raised only while that footer shows.
    if (!first) {
      if (!band->FooterAfterEach) {
        FKeepFooter = true;
        ShowBand(band->FFooter);
        FKeepFooter = false;
      }
      RemoveFromHeaderList(band->FHeader);
    }
    if (FReport.Terminated) return;
  }
}

}  // namespace pedido
