#pragma once

#include "report/model/TrpView.h"

namespace pedido {

// A rectangle or other shape: outline from the frame, interior from the fill.
class TrpShapeView : public TrpView {
  PEDIDO_REPORT_CLASS(TrpShapeView)
 public:
  TrpShapeView();

  TrpShapeKind Shape = skRectangle;
  int Curve = 0;
  int Rotation = 0;
};

// A picture view; here only the page background object ("_pagebackground") uses it, carrying the
// page's colour and frame.
class TrpPictureView : public TrpView {
  PEDIDO_REPORT_CLASS(TrpPictureView)
 public:
  bool Stretched = true;
  bool HasPicture = false;  // pictures are not part of this system
};

}  // namespace pedido
