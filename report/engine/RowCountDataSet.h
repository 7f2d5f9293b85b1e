#pragma once

#include "report/model/TrpDataSet.h"

namespace pedido {

// The built-in source of a data band that has RowCount and no data source: that many rows
// and no fields.
class RowCountDataSet final : public TrpDataSet {
 public:
  explicit RowCountDataSet(int rowCount) : rowCount_(rowCount) {}

  void First() override { FRecNo = 0; }
  void Next() override { ++FRecNo; }
  void Prior() override {
    if (FRecNo > 0) --FRecNo;
  }
  bool Eof() const override { return FRecNo >= rowCount_; }
  int RecordCount() override { return rowCount_; }
  Variant GetValue(std::u16string_view) override { return {}; }
  std::u16string GetDisplayText(std::u16string_view) override { return {}; }
  bool HasField(std::u16string_view) override { return false; }
  bool IsBlobField(std::u16string_view) override { return false; }
  TrpFieldType GetFieldType(std::u16string_view) override { return fftNumeric; }
  int FieldsCount() override { return 0; }
  std::vector<std::u16string> GetFieldList() override { return {}; }

 private:
  int rowCount_;
};

}  // namespace pedido
