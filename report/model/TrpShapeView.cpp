/*
 * Registers the stored properties of shape and picture views, each table extending TrpView's, and
 * sets the shape view's component style.
 */
#include "report/model/TrpShapeView.h"

#include "report/model/ClassDefinition.h"

namespace pedido {

namespace {

const PropertyTable& shapeProperties() {
  using C = TrpShapeView;
  static const PropertyInfo own[] = {
      props::field<&C::Shape>("Shape", skRectangle, TrpShapeKindNames),
      props::field<&C::Curve>("Curve", 0),
      props::field<&C::Rotation>("Rotation", 0),
  };
  static const PropertyTable table = extendTable(TrpView::StaticClass().properties(), own);
  return table;
}

const PropertyTable& pictureProperties() {
  using C = TrpPictureView;
  static const PropertyInfo own[] = {
      props::field<&C::Stretched>("Stretched", true),
  };
  static const PropertyTable table = extendTable(TrpView::StaticClass().properties(), own);
  return table;
}

}  // namespace

// TrpPictureView keeps the style set by TrpView's constructor, while TrpShapeView's constructor
// runs after it and replaces that set with csPreviewVisible alone, dropping csDefaultDiff.
PEDIDO_DEFINE_REPORT_CLASS(TrpShapeView, TrpView, shapeProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpPictureView, TrpView, pictureProperties)

TrpShapeView::TrpShapeView() { FComponentStyle = {csPreviewVisible}; }

}  // namespace pedido
