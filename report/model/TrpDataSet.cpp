/*
 * Defines the class descriptions and property tables of the dialog component and data set classes.
 */
#include "report/model/TrpDataSet.h"

#include "report/model/ClassDefinition.h"

namespace pedido {

namespace {

const PropertyTable& dialogComponentProperties() {
  // Dialog components add no properties and reuse the report component table.
  return TrpReportComponent::StaticClass().properties();
}

const PropertyTable& dataSetProperties() {
  using C = TrpDataSet;
  static const PropertyInfo own[] = {
      props::field<&C::UserName>("UserName", ""),
      props::field<&C::Enabled>("Enabled", true),
  };
  // Built once, on first call, from the dialog table plus UserName and Enabled.
  static const PropertyTable table =
      extendTable(TrpDialogComponent::StaticClass().properties(), own);
  return table;
}

}  // namespace

PEDIDO_DEFINE_REPORT_CLASS(TrpDialogComponent, TrpReportComponent, dialogComponentProperties)
PEDIDO_DEFINE_ABSTRACT_REPORT_CLASS(TrpDataSet, TrpDialogComponent, dataSetProperties)

}  // namespace pedido
