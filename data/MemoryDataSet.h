#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DataSet.h"

namespace pedido {

// A row source held in memory: named columns of a given kind and rows of values, for running
// the report data sources, the templates' scripts and their benchmarks without a server. Its
// fields answer as a query's do, display text included. Replacing the rows stands for the
// master link's re-run of a query: the field objects are made anew (as a query may do) and
// afterRefresh fires.
class MemoryDataSet : public DataSet {
 public:
  struct Column {
    std::u16string name;
    FieldKind kind;
  };

  MemoryDataSet(std::u16string name, std::vector<Column> columns,
                std::vector<std::vector<Variant>> rows = {});
  ~MemoryDataSet() override;
  // Its fields refer to it.
  MemoryDataSet(const MemoryDataSet&) = delete;
  MemoryDataSet& operator=(const MemoryDataSet&) = delete;

  void refresh(std::vector<std::vector<Variant>> rows);
  // How often the set was opened from closed.
  int openCount() const { return opens_; }

  const std::u16string& name() const override { return name_; }
  void open() override;
  void close() override;
  bool active() const override { return active_; }
  void first() override { current_ = 0; }
  void next() override;
  void prior() override;
  bool eof() const override { return !active_ || current_ >= rows_.size(); }
  bool bof() const override { return !active_ || current_ == 0; }
  int recordCount() const override { return static_cast<int>(rows_.size()); }
  size_t fieldCount() const override { return fields_.size(); }
  Field& field(size_t index) override;
  Field* findField(std::u16string_view name) override;

 private:
  class MemoryField;

  // The value of `column` in the current row; null when closed or past the end.
  const Variant& at(size_t column) const;
  void makeFields();

  std::u16string name_;
  std::vector<Column> columns_;
  std::vector<std::vector<Variant>> rows_;
  std::vector<std::unique_ptr<MemoryField>> fields_;
  size_t current_ = 0;
  bool active_ = false;
  int opens_ = 0;
};

}  // namespace pedido
