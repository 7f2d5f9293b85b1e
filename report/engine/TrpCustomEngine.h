#pragma once

#include <memory>
#include <vector>

#include "platform/core/Variant.h"
#include "report/engine/TrpShiftEngine.h"
#include "report/expr/ReportExpressions.h"

namespace pedido {

class TrpBand;
class TrpComponent;
class TrpDataBand;
class TrpDataSet;
class TrpPreviewPages;
class TrpReport;
class TrpReportPage;
struct TrpClassInfo;

// One entry of the header list: a band shown at the top of every new page.
struct TrpHeaderListItem {
  TrpBand* Band = nullptr;
  double Left = 0;
  bool IsInKeepList = false;
};

// The preparation engine: turns a report's template and its open data sources into prepared
// pages. The state is the run's; the operations are the engine's slots.
class TrpCustomEngine {
 public:
  TrpCustomEngine(TrpReport& report, TrpPreviewPages& previewPages);
  virtual ~TrpCustomEngine();
  TrpCustomEngine(const TrpCustomEngine&) = delete;
  TrpCustomEngine& operator=(const TrpCustomEngine&) = delete;

  virtual double GetPageHeight() = 0;
  virtual void EndPage() = 0;
  virtual void NewColumn() = 0;
  virtual void NewPage() = 0;
  virtual void PrepareShiftTree(TrpComponent& container) = 0;
  virtual void ShowBand(TrpBand* band) = 0;
  virtual void ShowBand(const TrpClassInfo& bandClass) = 0;
  virtual void Stretch(TrpComponent& container, bool skipGetData = false) = 0;
  virtual void UnStretch(TrpComponent& container) = 0;
  virtual double HeaderHeight(bool addReprintOnNewPage = false) = 0;
  virtual double FooterHeight() = 0;
  virtual double FreeSpace() = 0;
  virtual bool Run(bool runDialogs, bool clearLast, TrpReportPage* page) = 0;
  // Sets the report's Terminated: the loops stop at their next check.
  void StopReport();

  // The run's answers for the report's system values.
  Variant SystemValue(SystemVariable variable) const;

  // Where a memo's expressions are expanded (the run's script host); none: views only get
  // their own GetData.
  void SetExpressions(ReportExpressions* expressions) { FExpressions = expressions; }

  int FCurColumn = 1;
  int FCurLine = 0;
  int FCurLineThrough = 0;
  bool FFinalPass = true;
  double FPageHeight = 0;
  double FPageWidth = 0;
  TrpPreviewPages& FPreviewPages;
  TrpReport& FReport;
  bool FRunning = false;
  DateTime FStartDate;
  DateTime FStartTime;
  int FTotalPages = 0;

 protected:
  ReportExpressions* FExpressions = nullptr;
};

}  // namespace pedido
