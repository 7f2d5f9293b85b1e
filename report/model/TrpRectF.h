#pragma once

namespace pedido {

// Four 32-bit floats. Storing a double rounds it to float precision and reading widens it
// back: saved print bounds and the alignment client area carry that rounding on purpose.
// Some uses keep Width and Height in Right and Bottom; each use says which.
struct TrpRectF {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;

  TrpRectF() = default;
  TrpRectF(double left, double top, double right, double bottom)
      : Left(static_cast<float>(left)),
        Top(static_cast<float>(top)),
        Right(static_cast<float>(right)),
        Bottom(static_cast<float>(bottom)) {}

  friend bool operator==(const TrpRectF&, const TrpRectF&) = default;
};

}  // namespace pedido
