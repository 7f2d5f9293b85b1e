#pragma once

// The in-memory row source moved to the data library (data/MemoryDataSet.h), where the
// benchmarks may use it too; this name stays for the tests written against it.
#include "data/MemoryDataSet.h"

namespace pedido::testing {

using TestRows = MemoryDataSet;

}  // namespace pedido::testing
