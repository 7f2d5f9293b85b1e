/*
 * Registers TrpDBDataset as a creatable report class that takes every property from
 * TrpCustomDBDataSet, and tells whether its source is a TZQuery with a master link.
 */
#include "data/TrpDBDataset.h"

#include "data/TZQuery.h"

namespace pedido {

namespace {

const PropertyTable& dbDatasetProperties() {
  return TrpCustomDBDataSet::StaticClass().properties();
}

}  // namespace

const TrpClassInfo& TrpDBDataset::StaticClass() {
  static const TrpClassInfo info{
      "TrpDBDataset", &TrpCustomDBDataSet::StaticClass(),
      []() -> std::unique_ptr<TrpComponent> { return std::make_unique<TrpDBDataset>(); },
      dbDatasetProperties};
  return info;
}

void TrpDBDataset::Register() {
  registerReportClass(TrpCustomDBDataSet::StaticClass());
  registerReportClass(StaticClass());
}

bool TrpDBDataset::HasMaster() const {
  // A source that is not a TZQuery never counts as having a master.
  const auto* query = dynamic_cast<const TZQuery*>(GetDataSet());
  return query && query->dataSource() != nullptr;
}

}  // namespace pedido
