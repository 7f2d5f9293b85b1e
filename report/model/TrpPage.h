#pragma once

#include <memory>
#include <vector>

#include "report/model/TrpComponent.h"
#include "report/model/TrpFrame.h"

namespace pedido {

class TrpBand;
class TrpDataBand;
class TrpDataSet;
class TrpPictureView;

class TrpPage : public TrpComponent {
  PEDIDO_REPORT_CLASS(TrpPage)
 public:
  std::vector<std::u16string> HGuides, VGuides;  // designer only
};

// A printable page. Paper sizes and margins are millimetres; Width and Height are report units,
// whole units after the paper setters (794 x 1123 for A4) and the printable area after
// alignment.
class TrpReportPage : public TrpPage {
  PEDIDO_REPORT_CLASS(TrpReportPage)
 public:
  TrpReportPage();
  ~TrpReportPage() override;

  static constexpr int kCustomPaper = 256;

  double PaperWidth() const { return FPaperWidth; }
  double PaperHeight() const { return FPaperHeight; }
  int PaperSize() const { return FPaperSize; }
  TPrinterOrientation Orientation() const { return FOrientation; }
  // Round to 1e-8 mm, switch to a custom size and recompute Width and Height.
  void SetPaperWidth(double mm);
  void SetPaperHeight(double mm);
  // Below 256: the size from the paper table (9 is A4), landscape swapped; 256 keeps the size.
  void SetPaperSize(int size);
  void SetOrientation(TPrinterOrientation value);

  double LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
  bool MirrorMargins = false;
  int Columns = 0;
  double ColumnWidth = 0;
  std::vector<std::u16string> ColumnPositions;
  std::string DataSetName;
  int PageCount = 1;
  bool PrintIfEmpty = true;
  bool TitleBeforeHeader = true;
  bool PrintOnPreviousPage = false;
  bool ResetPageNumbers = false;
  bool ShowTitleOnPreviousPage = true;
  bool EndlessHeight = false;
  bool EndlessWidth = false;
  bool LargeDesignHeight = false;
  TDuplexMode Duplex = dmNone;
  int Bin = 7;
  int BinOtherPages = 7;
  TrpFrame Frame;
  TColor Color = clNone;
  bool BackPictureVisible = true;
  bool BackPicturePrintable = true;
  bool BackPictureStretched = true;
  TrpMirrorControlModes MirrorMode;
  std::u16string OutlineText;
  std::string OnBeforePrint, OnAfterPrint, OnManualBuild;

  TrpDataSet* DataSet() const;

  // Printable area in report units: (paper - margins) x rp01cm.
  double PrintableWidth() const;
  double PrintableHeight() const;

  // Left := left margin (right margin on odd pages with MirrorMargins), Top := top margin,
  // in report units; ClearMarginOffset puts both back to 0.
  void SetMarginOffset(int pageIndex);
  void ClearMarginOffset();

  // The first band on the page that is an instance of the class, or nullptr.
  TrpBand* FindBand(const TrpClassInfo& bandClass) const;
  template <class T>
  T* FindBand() const {
    return static_cast<T*>(FindBand(T::StaticClass()));
  }

  // The page takes the printable area, aligns its own views, then every band takes the page
  // width (less its Left) and aligns its views.
  void AlignChildren(bool ignoreInvisible = false, TrpMirrorControlModes modes = {}) override;

  // Run-time fields.
  std::vector<TrpDataBand*> FSubBands;
  std::vector<TrpDataBand*> FVSubBands;

 private:
  void UpdateDimensions();

  double FPaperWidth = 210;
  double FPaperHeight = 297;
  int FPaperSize = 9;
  TPrinterOrientation FOrientation = poPortrait;
};

// Holds the report's data components; 1000 x 1000, never printed.
class TrpDataPage : public TrpPage {
  PEDIDO_REPORT_CLASS(TrpDataPage)
 public:
  TrpDataPage();
};

}  // namespace pedido
