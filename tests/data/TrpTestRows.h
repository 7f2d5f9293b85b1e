#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DataSet.h"
#include "report/expr/ValueText.h"

namespace pedido::testing {

// An in-memory row source for the report data sources: named columns of a given kind and rows
// of values. Replacing the rows stands for the master link's re-run of a query: the field
// objects are made anew (as a query may do) and afterRefresh fires.
class TestRows : public DataSet {
 public:
  struct Column {
    std::u16string name;
    FieldKind kind;
  };

  TestRows(std::u16string name, std::vector<Column> columns,
           std::vector<std::vector<Variant>> rows = {})
      : name_(std::move(name)), columns_(std::move(columns)), rows_(std::move(rows)) {
    makeFields();
  }

  void refresh(std::vector<std::vector<Variant>> rows) {
    rows_ = std::move(rows);
    makeFields();
    current_ = 0;
    if (afterRefresh) afterRefresh(*this);
  }
  int opens = 0;

  const std::u16string& name() const override { return name_; }
  void open() override {
    if (active_) return;
    active_ = true;
    ++opens;
    current_ = 0;
    if (afterOpen) afterOpen(*this);
  }
  void close() override {
    if (!active_) return;
    if (beforeClose) beforeClose(*this);
    active_ = false;
  }
  bool active() const override { return active_; }
  void first() override { current_ = 0; }
  void next() override {
    if (current_ < rows_.size()) ++current_;
  }
  void prior() override {
    if (current_ > 0) --current_;
  }
  bool eof() const override { return !active_ || current_ >= rows_.size(); }
  bool bof() const override { return !active_ || current_ == 0; }
  int recordCount() const override { return static_cast<int>(rows_.size()); }
  size_t fieldCount() const override { return fields_.size(); }
  Field& field(size_t index) override { return *fields_[index]; }
  Field* findField(std::u16string_view name) override {
    for (auto& f : fields_) {
      if (f->fieldName() == name) return f.get();
    }
    return nullptr;
  }

  const Variant& at(size_t column) const {
    static const Variant null;
    return active_ && current_ < rows_.size() ? rows_[current_][column] : null;
  }

 private:
  class TestField : public Field {
   public:
    TestField(const TestRows& rows, size_t index) : rows_(rows), index_(index) {}
    const std::u16string& fieldName() const override { return rows_.columns_[index_].name; }
    FieldKind kind() const override { return rows_.columns_[index_].kind; }
    bool isNull() const override { return rows_.at(index_).isNull(); }
    Variant value() const override {
      if (isNull() && kind() == FieldKind::Memo) return Variant(std::u16string());
      return rows_.at(index_);
    }
    std::u16string displayText() const override { return valueToText(rows_.at(index_)); }

   private:
    const TestRows& rows_;
    size_t index_;
  };

  void makeFields() {
    fields_.clear();
    for (size_t i = 0; i < columns_.size(); ++i) {
      fields_.push_back(std::make_unique<TestField>(*this, i));
    }
  }

  std::u16string name_;
  std::vector<Column> columns_;
  std::vector<std::vector<Variant>> rows_;
  std::vector<std::unique_ptr<TestField>> fields_;
  size_t current_ = 0;
  bool active_ = false;
};

}  // namespace pedido::testing
