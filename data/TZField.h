#pragma once

#include <string>

#include "data/DataSet.h"

namespace pedido {

class TZQuery;

// A result column of a query, read at the query's current row. Field objects live as long
// as the query's field list: re-running the statement keeps them, so the report data
// sources may hold on to them.
class TZField : public Field {
 public:
  TZField(const TZQuery& query, size_t index, std::u16string name, FieldKind kind)
      : query_(query), index_(index), name_(std::move(name)), kind_(kind) {}

  const std::u16string& fieldName() const override { return name_; }
  FieldKind kind() const override { return kind_; }
  bool isNull() const override;
  Variant value() const override;
  std::u16string displayText() const override;

 private:
  const Variant& raw() const;

  const TZQuery& query_;
  size_t index_;
  std::u16string name_;
  FieldKind kind_;
};

}  // namespace pedido
