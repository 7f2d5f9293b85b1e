/*
 * Builds a report page's band tree. Each band gets its links cleared and, where needed, a
 * row-count dataset. Bands of the listed kinds are then ordered by formatted Top, and headers and
 * footers attach to neighbouring data bands. The rest nest by kind under master data bands, in the
 * page's and bands' FSubBands. A band it cannot place is skipped with a line in the report's
 * Errors, and the run goes on with the rest.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "report/engine/RowCountDataSet.h"
#include "report/engine/TrpEngine.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"

namespace pedido {

namespace {

constexpr int kHeaderKind = 4;
constexpr int kMasterKind = 6;
constexpr int kLastListedKind = 13;

// A band's Top as the band list orders it: width 9, two decimals.
std::string formattedTop(double top) {
  char text[64];
  std::snprintf(text, sizeof text, "%9.2f", top);
  return text;
}

bool hasDataSet(const TrpDataBand& band) {
  return band.DataSet() != nullptr || band.FVirtualDataSet != nullptr;
}

}  // namespace

void TrpEngine::BuildBandTree(TrpReportPage& page) {
  page.AlignChildren();
  page.FSubBands.clear();

  std::vector<TrpBand*> bands;
  for (TrpComponent* child : page.Objects()) {
    if (!child->Is<TrpBand>()) continue;
    auto* band = static_cast<TrpBand*>(child);
    FShiftEngine.PrepareShiftTree(*band);
    band->FSubBands.clear();
    band->FHeader = band->FFooter = band->FGroup = nullptr;
    band->FHasVBands = false;
    if (band->IsDataBand()) {
      auto* dataBand = static_cast<TrpDataBand*>(band);
      dataBand->FVirtualDataSet = nullptr;
      // A named dataset that is not found gets no virtual one either, so hasDataSet is false: the
      // band stays out of FSubBands, though its sub-bands still nest under it.
      if (dataBand->DataSet() == nullptr && !dataBand->DataSetName.empty()) {
        FReport.Errors.Add("Dataset \"" + dataBand->DataSetName + "\" does not exist");
      } else if (dataBand->DataSet() == nullptr && dataBand->RowCount > 0) {
        // FVirtualDataSets owns the row-count dataset; the band only points at it.
        FVirtualDataSets.push_back(std::make_unique<RowCountDataSet>(dataBand->RowCount));
        dataBand->FVirtualDataSet = FVirtualDataSets.back().get();
        dataBand->FVirtualDataSet->Initialize();
      }
    }
    // Only kinds kHeaderKind to kLastListedKind are ordered and nested; other bands just get their
    // links cleared.
    if (band->BandNumber() >= kHeaderKind && band->BandNumber() <= kLastListedKind)
      bands.push_back(band);
  }

  // Sorted by formatted Top; a band whose formatted Top repeats an earlier one's would be
  // silently dropped, so it is reported.
  std::vector<std::pair<std::string, TrpBand*>> sorted;
  for (TrpBand* band : bands) sorted.emplace_back(formattedTop(band->Top()), band);
  // The stable sort keeps page order among equal keys, so the first band on the page at one
  // position is the one kept.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TrpBand*> list;
  for (size_t i = 0; i < sorted.size(); ++i) {
    // Tops 10.004 and 10.001 both format as "    10.00", so the second is reported and dropped.
    if (i > 0 && sorted[i].first == sorted[i - 1].first) {
      FReport.Errors.Add("Incorrect band position: " + sorted[i].second->Name);
      continue;
    }
    list.push_back(sorted[i].second);
  }

  // Headers and footers attach to the data band directly below or above them.
  std::vector<bool> attached(list.size(), false);
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]->IsDataBand()) continue;
    // Only the immediate neighbours count: a header with another band between it and the data band
    // stays unattached and is reported below.
    if (i > 0 && list[i - 1]->Is<TrpHeader>() && !attached[i - 1]) {
      list[i]->FHeader = list[i - 1];
      attached[i - 1] = true;
    }
    if (i + 1 < list.size() && list[i + 1]->Is<TrpFooter>() && !attached[i + 1]) {
      list[i]->FFooter = list[i + 1];
      attached[i + 1] = true;
    }
  }
  std::vector<TrpBand*> rest;
  for (size_t i = 0; i < list.size(); ++i) {
    if (attached[i]) continue;
    if (list[i]->Is<TrpHeader>() || list[i]->Is<TrpFooter>()) {
      FReport.Errors.Add("Unconnected header/footer " + list[i]->Name);
      continue;
    }
    rest.push_back(list[i]);
  }

  // Nesting: a master data band opens a level; each band whose kind is one more than the
  // current band's nests under it.
  size_t i = 0;
  const auto nest = [&](auto&& self, TrpBand& parent) -> void {
    while (i < rest.size() && rest[i]->BandNumber() > parent.BandNumber()) {
      TrpBand* band = rest[i];
      // With kinds 6, 7, 8, 7, the 8 nests under the first 7 and both 7s under the master; the
      // second 7 ends the 8's level since 7 is not greater than 8. A kind 8 straight after a 6 is
      // reported.
      if (band->BandNumber() == parent.BandNumber() + 1 && band->IsDataBand()) {
        ++i;
        auto* dataBand = static_cast<TrpDataBand*>(band);
        if (hasDataSet(*dataBand)) parent.FSubBands.push_back(dataBand);
        self(self, *band);
      } else {
        FReport.Errors.Add("Incorrect band position: " + band->Name);
        ++i;
      }
    }
  };
  while (i < rest.size()) {
    TrpBand* band = rest[i++];
    // Every top-level band must be of kMasterKind.
    if (band->BandNumber() != kMasterKind) {
      FReport.Errors.Add("Incorrect band position: " + band->Name);
      continue;
    }
    auto* master = static_cast<TrpDataBand*>(band);
    if (hasDataSet(*master)) page.FSubBands.push_back(master);
    nest(nest, *master);
  }
}

}  // namespace pedido
