#pragma once

#include <memory>
#include <vector>

#include "report/engine/TrpCustomEngine.h"

namespace pedido {

class TrpNullBand;
class TrpStretcheable;

// The engine of the templates' run: band tree, data band loops, placement, page breaks,
// splitting, stretching. Columns, groups, kept blocks, vertical bands, subreports, overlays
// and report title/summary placement are not reached by any template; their properties load
// and the engine leaves them alone.
class TrpEngine : public TrpCustomEngine {
 public:
  TrpEngine(TrpReport& report, TrpPreviewPages& previewPages);
  ~TrpEngine() override;

  double GetPageHeight() override;
  void EndPage() override;
  void NewColumn() override;
  void NewPage() override;
  void PrepareShiftTree(TrpComponent& container) override;
  void ShowBand(TrpBand* band) override;
  void ShowBand(const TrpClassInfo& bandClass) override;
  void Stretch(TrpComponent& container, bool skipGetData = false) override;
  void UnStretch(TrpComponent& container) override;
  double HeaderHeight(bool addReprintOnNewPage = false) override;
  double FooterHeight() override;
  double FreeSpace() override;
  bool Run(bool runDialogs, bool clearLast, TrpReportPage* page) override;

  // Opens the run: page geometry reset, band trees built, data source conflicts checked.
  // False when an error was recorded.
  bool Initialize();
  void Finalize();

  // Band tree of a page: its master data bands, each with its header, footer and nested bands.
  void BuildBandTree(TrpReportPage& page);
  // True when the band (or page) has a row to print below it.
  bool HasDetailRows(TrpComponent& owner, bool printIfDetailEmpty);
  // Walks the rows of the data bands nested under a page or band.
  void LoopDataBands(TrpComponent& owner);

  // Run-time state (the rest of the engine's fields).
  double FCurX = 0;
  double FCurY = 0;
  TrpBand* FCurBand = nullptr;
  TrpBand* FLastBandOnPage = nullptr;
  std::vector<TrpHeaderListItem> FHeaderList;
  bool FFirstReportPage = false;
  bool FIsFirstBand = false;
  bool FIsFirstPage = false;
  bool FIsLastPage = false;
  bool FKeepFooter = false;
  double FPrevFooterHeight = 0;
  bool FCallFromAddPage = false;
  bool FCallFromPHeader = false;
  bool FCallFromEndPage = false;
  TrpBand* FOutputTo = nullptr;
  TrpReportPage* FPage = nullptr;
  double FPageCurX = 0;
  TrpBand* FStartNewPageBand = nullptr;
  double FFirstColumnY = 0;
  engine::TrpShiftEngine FShiftEngine;

 private:
  void RunReportPages();
  void RunPage(TrpReportPage& page);
  void RunPageBody(TrpReportPage& page);
  void BeginPageRun(TrpReportPage& page);
  void ShowNullBand(TrpReportPage& page);
  void OpenPreparedPage();
  void PlaceBand(TrpBand& band);
  void PlaceBottomBand(TrpBand& band);
  void StoreBand(TrpBand& band);
  void CheckDataSetConflicts(TrpReportPage& page);

  void SplitBandAcrossPages(TrpBand& band);
  void InitializeSplit(TrpBand& band, std::vector<TrpComponent*>& saved,
                       std::vector<TrpComponent*>& toPlace);
  bool SplitObjects(TrpBand& band, std::vector<TrpComponent*>& toPlace, double freeHeight,
                    std::vector<TrpComponent*>& placed);
  void FinalizeSplit(TrpBand& band, std::vector<TrpComponent*>& toPlace, double splitHeight,
                     double partHeight);

  void RemoveFromHeaderList(const TrpBand* band);

  // Built-in row-count sources of data bands with RowCount and no data source.
  std::vector<std::unique_ptr<TrpDataSet>> FVirtualDataSets;
  bool FInitialized = false;
};

}  // namespace pedido
