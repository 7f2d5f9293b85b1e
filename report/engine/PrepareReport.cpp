#include "report/model/TrpReport.h"

namespace pedido {

// Placeholder until the preparation run lands.
bool TrpReport::PrepareReport(bool /*ClearLastReport*/) { return false; }

}  // namespace pedido
