#pragma once

#include <memory>

#include "report/model/TrpFill.h"
#include "report/model/TrpFrame.h"
#include "report/model/TrpReportComponent.h"

namespace pedido {

class TrpDataSet;

// A printable object: frame, fill, alignment, shift mode and visibility flags.
class TrpView : public TrpReportComponent {
  PEDIDO_REPORT_CLASS(TrpView)
 public:
  TrpView();
  ~TrpView() override;

  TrpAlign Align = baNone;
  bool AllowVectorExport = true;
  bool AllowMirrorMode = false;
  TAnchors Anchors{akLeft, akTop};
  TrpVisibilityTypes Visibility{vsPreview, vsExport, vsPrint};
  TrpShiftMode ShiftMode = smAlways;
  TrpFrame Frame;
  std::string DataSetName;  // UTF-8 user name of a report data source
  std::string DataField;
  std::u16string TagStr, Hint, Hyperlink;
  bool ShowHint = false;
  int Cursor = 0;
  int GroupIndex = 0;
  int Editable = 0;
  TrpProcessAtMode ProcessAt = paDefault;  // Processing.ProcessAt
  std::string Style;
  std::string OnMouseEnter, OnMouseLeave, OnMouseDown, OnMouseMove, OnMouseUp;

  TrpFillType FillType() const { return FFill->FillType(); }
  // Replaces the fill by a new one of that type (nothing when the type is the same).
  void SetFillType(TrpFillType type);
  TrpCustomFill& Fill() { return *FFill; }
  const TrpCustomFill& Fill() const { return *FFill; }
  // The brush fill, or nullptr for other fill types.
  TrpBrushFill* BrushFill();
  const TrpBrushFill* BrushFill() const;
  void SetFill(const TrpCustomFill& fill);

  // The brush fill's BackColor (clNone for other fills); setting it changes only a brush fill.
  TColor Color() const;
  void SetColor(TColor value);
  TBrushStyle BrushStyle() const;
  void SetBrushStyle(TBrushStyle value);
  // vsPrint in Visibility.
  bool Printable() const { return Visibility.contains(vsPrint); }
  void SetPrintable(bool value) { Visibility.set(vsPrint, value); }

  // The report data source named by DataSetName (through the report's DataSets), or one set
  // directly; nullptr when none.
  TrpDataSet* DataSet() const;
  void SetDataSet(TrpDataSet* dataSet);
  // Bound to a data field: both a data source and a field are set.
  bool IsDataField() const { return DataSet() != nullptr && !DataField.empty(); }

  void BeforePrint() override;
  void AfterPrint() override;
  virtual bool IsEMFExportable() const { return AllowVectorExport; }

 private:
  std::unique_ptr<TrpCustomFill> FFill;
  TrpDataSet* FDataSet = nullptr;
  std::u16string FSavedTagStr, FSavedHyperlink;
};

class TrpStyledView : public TrpView {
  PEDIDO_REPORT_CLASS(TrpStyledView)
};

// A view that can grow to its content.
class TrpStretcheable : public TrpStyledView {
  PEDIDO_REPORT_CLASS(TrpStretcheable)
 public:
  TrpStretchMode StretchMode = smDontStretch;
  bool CanShrink = false;

  double FSaveHeight = 0;  // height still to place when a band is split
  double FSavedTop = 0;

  // The height the content needs; the base keeps Height.
  virtual double CalcHeight() { return Height(); }
  // Places as much of the remaining content as fits; the base places nothing.
  virtual double DrawPart() { return 0; }
  virtual void InitPart() {}
  virtual bool HasNextDataPart(double freeSpace) const { return freeSpace < Top() + FSaveHeight; }
  virtual double GetLastShiftAmount(double /*freeSpace*/) const { return 0; }
  virtual bool IsCanScaleContent() const { return false; }
};

}  // namespace pedido
