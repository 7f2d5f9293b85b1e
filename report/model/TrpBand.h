#pragma once

#include <memory>
#include <vector>

#include "report/model/TrpFill.h"
#include "report/model/TrpFrame.h"
#include "report/model/TrpReportComponent.h"

namespace pedido {

class TrpDataSet;
class TrpMemoView;

// A horizontal strip of views.
class TrpBand : public TrpReportComponent {
  PEDIDO_REPORT_CLASS(TrpBand)
 public:
  TrpBand();
  ~TrpBand() override;

  bool Stretched = false;
  bool StartNewPage = false;
  bool AllowSplit = false;
  std::string Child;  // name of the child band
  bool KeepChild = false;
  bool PrintChildIfInvisible = false;
  std::u16string OutlineText;
  bool Vertical = false;
  TrpFrame Frame;
  TrpFillGaps FillGap;
  TrpShiftEngine ShiftEngine = seTree;
  std::string OnAfterCalcHeight;
  bool AllowMirrorMode = false;

  TrpFillType FillType() const { return FFill->FillType(); }
  void SetFillType(TrpFillType type);
  TrpCustomFill& Fill() { return *FFill; }
  const TrpCustomFill& Fill() const { return *FFill; }
  void SetFill(const TrpCustomFill& fill);

  // The band kind: index of the last class of the fixed list below that this band is an
  // instance of (0 TrpReportTitle ... 17 TrpOverlay); -1 for a band of none of them.
  virtual int BandNumber() const { return -1; }
  bool IsDataBand() const;

  // A band gets its design bounds back at full precision (its views get theirs from 32-bit
  // floats): its height decides where the next band goes, on every page alike.
  void BeforePrint() override;
  void AfterPrint() override;

  // A band with a fill, a non-default brush or frame sides gets a background memo (Align
  // baHidden, inset by FillGap) as its first child; the default band and the null band none.
  void CreateFillMemo();
  void DisposeFillMemo();
  bool NeedsFillMemo() const;

  // Run-time fields.
  TrpMemoView* FFillMemo = nullptr;  // owned as a child while it exists
  std::vector<class TrpDataBand*> FSubBands;
  TrpBand* FHeader = nullptr;
  TrpBand* FFooter = nullptr;
  TrpBand* FGroup = nullptr;
  int FLineN = 0;
  int FLineThrough = 0;
  bool FHasVBands = false;
  double FStretchedHeight = 0;
  bool FOverflow = false;
  double FSavedLeft = 0, FSavedTop = 0, FSavedWidth = 0, FSavedHeight = 0;

 private:
  std::unique_ptr<TrpCustomFill> FFill;
};

// A band printed once per dataset row.
class TrpDataBand : public TrpBand {
  PEDIDO_REPORT_CLASS(TrpDataBand)
 public:
  std::string DataSetName;
  int RowCount = 0;
  bool FooterAfterEach = false;
  bool KeepFooter = false;
  bool KeepHeader = false;
  bool KeepTogether = false;
  bool PrintIfDetailEmpty = false;
  std::u16string Filter;
  int Columns = 0;
  double ColumnWidth = 0;
  double ColumnGap = 0;
  std::string OnMasterDetail;

  // The report data source named DataSetName (or one set directly); nullptr when none.
  TrpDataSet* DataSet() const;
  void SetDataSet(TrpDataSet* dataSet);

  int FCurColumn = 1;
  double FMaxY = 0;
  // Built-in row-count source for RowCount > 0 without a data source; owned by the engine.
  TrpDataSet* FVirtualDataSet = nullptr;

 private:
  TrpDataSet* FDataSet = nullptr;
};

#define PEDIDO_BAND(Name, Base, Kind)                \
  class Name : public Base {                         \
    PEDIDO_REPORT_CLASS(Name)                        \
   public:                                           \
    int BandNumber() const override { return Kind; } \
  };

PEDIDO_BAND(TrpReportTitle, TrpBand, 0)
PEDIDO_BAND(TrpReportSummary, TrpBand, 1)
PEDIDO_BAND(TrpFooter, TrpBand, 5)
PEDIDO_BAND(TrpMasterData, TrpDataBand, 6)
PEDIDO_BAND(TrpDetailData, TrpDataBand, 7)
PEDIDO_BAND(TrpSubdetailData, TrpDataBand, 8)
PEDIDO_BAND(TrpDataBand4, TrpDataBand, 9)
PEDIDO_BAND(TrpDataBand5, TrpDataBand, 10)
PEDIDO_BAND(TrpDataBand6, TrpDataBand, 11)
PEDIDO_BAND(TrpGroupHeader, TrpBand, 12)
PEDIDO_BAND(TrpGroupFooter, TrpBand, 13)
PEDIDO_BAND(TrpChild, TrpBand, 14)
PEDIDO_BAND(TrpColumnHeader, TrpBand, 15)
PEDIDO_BAND(TrpColumnFooter, TrpBand, 16)
PEDIDO_BAND(TrpOverlay, TrpBand, 17)
#undef PEDIDO_BAND

class TrpPageHeader : public TrpBand {
  PEDIDO_REPORT_CLASS(TrpPageHeader)
 public:
  bool PrintOnFirstPage = true;
  int BandNumber() const override { return 2; }
};

class TrpPageFooter : public TrpBand {
  PEDIDO_REPORT_CLASS(TrpPageFooter)
 public:
  bool PrintOnFirstPage = true;
  bool PrintOnLastPage = true;
  bool PrintOnSinglePage = false;
  int BandNumber() const override { return 3; }
};

class TrpHeader : public TrpBand {
  PEDIDO_REPORT_CLASS(TrpHeader)
 public:
  bool ReprintOnNewPage = false;
  int BandNumber() const override { return 4; }
};

// Carries a page's objects that lie outside every band; never has a background.
class TrpNullBand : public TrpBand {
  PEDIDO_REPORT_CLASS(TrpNullBand)
};

}  // namespace pedido
