/*
 * Registers the report component's script-event names as stored properties on top of
 * TrpComponent's, and implements the print-time save and restore of its bounds.
 */
#include "report/model/TrpReportComponent.h"

#include "report/model/ClassDefinition.h"

namespace pedido {

namespace {

const PropertyTable& reportComponentProperties() {
  using C = TrpReportComponent;
  static const PropertyInfo own[] = {
      props::field<&C::OnAfterData>("OnAfterData", ""),
      props::field<&C::OnAfterPrint>("OnAfterPrint", ""),
      props::field<&C::OnBeforePrint>("OnBeforePrint", ""),
      props::field<&C::OnPreviewClick>("OnPreviewClick", ""),
      props::field<&C::OnPreviewDblClick>("OnPreviewDblClick", ""),
      props::field<&C::OnContentChanged>("OnContentChanged", ""),
  };
  static const PropertyTable table = extendTable(TrpComponent::StaticClass().properties(), own);
  return table;
}

}  // namespace

PEDIDO_DEFINE_REPORT_CLASS(TrpReportComponent, TrpComponent, reportComponentProperties)

void TrpReportComponent::BeforePrint() {
  // Width and Height go into Right and Bottom, each narrowed to float; a Left of 0.1, for example,
  // comes back as about 0.100000001.
  FSavedBounds = TrpRectF(Left(), Top(), Width(), Height());
}

void TrpReportComponent::AfterPrint() {
  // Right and Bottom are passed as the width and height, matching what BeforePrint stored.
  SetBounds(FSavedBounds.Left, FSavedBounds.Top, FSavedBounds.Right, FSavedBounds.Bottom);
}

}  // namespace pedido
