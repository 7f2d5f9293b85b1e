#pragma once

#include "data/TrpCustomDBDataSet.h"

namespace pedido {

class TZQuery;

// The named data source through which a template reads one query (Cabecera, Detalle,
// CabeceraFecha, DetalleFecha).
class TrpDBDataset : public TrpCustomDBDataSet {
 public:
  static const TrpClassInfo& StaticClass();
  const TrpClassInfo& ClassInfo() const override { return StaticClass(); }

  // Makes the class known to stored forms (idempotent).
  static void Register();

  // True when the query takes its parameters from another query's current row.
  bool HasMaster() const override;
};

}  // namespace pedido
