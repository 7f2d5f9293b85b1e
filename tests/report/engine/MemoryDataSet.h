#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "report/model/TrpDataSet.h"

namespace pedido::testing {

// An in-memory report data source: named columns and rows of values. A detail source can
// follow a master: it then holds the rows whose key column equals the master's current one,
// as a linked query re-run for each master row would. `failOnRow` makes moving onto that row
// (0-based) throw, like a query that fails while it is walked.
class MemoryDataSet : public TrpDataSet {
 public:
  using Row = std::vector<Variant>;

  MemoryDataSet(std::string name, std::vector<std::u16string> columns, std::vector<Row> rows = {})
      : columns_(std::move(columns)), allRows_(std::move(rows)) {
    Name = UserName = std::move(name);
  }

  void SetRows(std::vector<Row> rows) { allRows_ = std::move(rows); }
  void FollowMaster(MemoryDataSet& master, std::u16string key) {
    master_ = &master;
    key_ = std::move(key);
  }
  int failOnRow = -1;

  // Open for the run: on the first row, as an opened query is.
  void Initialize() override { First(); }
  void First() override {
    rows_.clear();
    for (const Row& row : allRows_) {
      if (master_ == nullptr || (!master_->Eof() && row[column(key_)] == master_->GetValue(key_)))
        rows_.push_back(row);
    }
    FRecNo = 0;
  }
  void Next() override {
    ++FRecNo;
    if (FRecNo == failOnRow) throw Exception("Lost connection to the database");
  }
  void Prior() override {
    if (FRecNo > 0) --FRecNo;
  }
  bool Eof() const override { return FRecNo >= static_cast<int>(rows_.size()); }
  int RecordCount() override { return static_cast<int>(rows_.size()); }
  Variant GetValue(std::u16string_view field) override {
    const int c = column(field);
    if (c < 0 || Eof()) return {};
    return rows_[FRecNo][c];
  }
  std::u16string GetDisplayText(std::u16string_view field) override {
    const Variant v = GetValue(field);
    return v.type() == Variant::Type::String ? v.asString() : std::u16string();
  }
  bool HasField(std::u16string_view field) override { return column(field) >= 0; }
  bool IsBlobField(std::u16string_view) override { return false; }
  // Columns are text unless named as numbers.
  TrpFieldType GetFieldType(std::u16string_view field) override {
    for (const std::u16string& n : numericColumns) {
      if (n == field) return fftNumeric;
    }
    return column(field) >= 0 ? fftString : fftNumeric;
  }
  std::vector<std::u16string> numericColumns = {u"PEDIDO", u"CANTIDAD"};
  int FieldsCount() override { return static_cast<int>(columns_.size()); }
  std::vector<std::u16string> GetFieldList() override { return columns_; }

 private:
  int column(std::u16string_view field) const {
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (columns_[i] == field) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<std::u16string> columns_;
  std::vector<Row> allRows_;
  std::vector<Row> rows_;
  MemoryDataSet* master_ = nullptr;
  std::u16string key_;
};

}  // namespace pedido::testing
