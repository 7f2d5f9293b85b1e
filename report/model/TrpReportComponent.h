#pragma once

#include "report/model/TrpComponent.h"

namespace pedido {

class TrpShiftItem;  // the engine's shift record

// A component with script events and print-time save and restore: BeforePrint keeps the
// design bounds in 32-bit floats and AfterPrint puts them back, so every row starts from the
// template (and after the first row the bounds carry float rounding).
class TrpReportComponent : public TrpComponent {
  PEDIDO_REPORT_CLASS(TrpReportComponent)
 public:
  // Script procedure names, empty for none.
  std::string OnAfterData, OnAfterPrint, OnBeforePrint, OnPreviewClick, OnPreviewDblClick,
      OnContentChanged;
  int PrintOn = 0;  // not used

  TrpShiftItem* FShiftObject = nullptr;  // owned by the engine
  int FOriginalObjectsCount = -1;
  TrpRectF FSavedBounds;  // Left, Top, Width, Height

  virtual void BeforePrint();
  virtual void GetData() {}
  virtual void AfterPrint();
  virtual std::u16string GetComponentText() const { return {}; }
  virtual TrpComponent* GetSaveToComponent() { return this; }
  virtual bool IsOwnerDraw() const { return false; }
};

}  // namespace pedido
