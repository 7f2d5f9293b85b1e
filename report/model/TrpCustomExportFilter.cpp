/*
 * Runs the filter's setup and teardown hooks in their fixed order.
 */
#include "report/model/TrpCustomExportFilter.h"

namespace pedido {

bool TrpCustomExportFilter::DoStart() {
  BeforeStart();
  return Start();
}

void TrpCustomExportFilter::DoFinish() {
  Finish();
  AfterFinish();
}

}  // namespace pedido
