/*
 * Serves rows held in memory through the DataSet interface. A cursor index walks the row vector,
 * and one MemoryField per column reads the current row through at(), so a field always shows the
 * row the cursor is on. open, close and refresh call the afterOpen, beforeClose and afterRefresh
 * callbacks when they are set.
 */
#include "data/MemoryDataSet.h"

#include "data/FieldDisplayText.h"
#include "platform/core/Utf.h"

namespace pedido {

class MemoryDataSet::MemoryField : public Field {
 public:
  MemoryField(const MemoryDataSet& set, size_t index) : set_(set), index_(index) {}
  const std::u16string& fieldName() const override { return set_.columns_[index_].name; }
  FieldKind kind() const override { return set_.columns_[index_].kind; }
  bool isNull() const override { return set_.at(index_).isNull(); }
  Variant value() const override {
    // A text blob reads as text, empty rather than null, as a query field gives it.
    if (isNull() && kind() == FieldKind::Memo) return Variant(std::u16string());
    return set_.at(index_);
  }
  std::u16string displayText() const override { return fieldDisplayText(kind(), set_.at(index_)); }

 private:
  const MemoryDataSet& set_;
  size_t index_;
};

MemoryDataSet::MemoryDataSet(std::u16string name, std::vector<Column> columns,
                             std::vector<std::vector<Variant>> rows)
    : name_(std::move(name)), columns_(std::move(columns)), rows_(std::move(rows)) {
  makeFields();
}

MemoryDataSet::~MemoryDataSet() = default;

// The active state is kept, but the field objects are rebuilt, so a Field taken before must be
// looked up again; the cursor goes back to the first row.
void MemoryDataSet::refresh(std::vector<std::vector<Variant>> rows) {
  rows_ = std::move(rows);
  makeFields();
  current_ = 0;
  if (afterRefresh) afterRefresh(*this);
}

void MemoryDataSet::open() {
  if (active_) return;
  active_ = true;
  // Counted only on a change from closed, because of the early return above.
  ++opens_;
  current_ = 0;
  if (afterOpen) afterOpen(*this);
}

void MemoryDataSet::close() {
  if (!active_) return;
  if (beforeClose) beforeClose(*this);
  active_ = false;
}

void MemoryDataSet::next() {
  // Stops at rows_.size(), the eof position: with 3 rows current_ goes 0, 1, 2, 3 and stays there.
  if (current_ < rows_.size()) ++current_;
}

void MemoryDataSet::prior() {
  if (current_ > 0) --current_;
}

Field& MemoryDataSet::field(size_t index) { return *fields_[index]; }

// Case-insensitive; with duplicate names the first column wins.
Field* MemoryDataSet::findField(std::u16string_view name) {
  for (auto& f : fields_) {
    if (sameTextIgnoreCase(f->fieldName(), name)) return f.get();
  }
  return nullptr;
}

const Variant& MemoryDataSet::at(size_t column) const {
  // A static null, so the returned reference stays valid for the caller.
  static const Variant null;
  return active_ && current_ < rows_.size() ? rows_[current_][column] : null;
}

void MemoryDataSet::makeFields() {
  fields_.clear();
  for (size_t i = 0; i < columns_.size(); ++i) {
    fields_.push_back(std::make_unique<MemoryField>(*this, i));
  }
}

}  // namespace pedido
