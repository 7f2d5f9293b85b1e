#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Variant.h"

namespace pedido {

// The kind of a field as the query layer describes it; the report data sources choose their
// value conversion and report field type from it.
enum class FieldKind {
  FixedChar,  // CHAR: trailing blanks already removed
  String,     // VARCHAR
  Smallint,
  Integer,
  Largeint,  // 64-bit integer
  Float,
  Double,
  BCD,  // NUMERIC / DECIMAL: delivered as a double
  Date,
  Time,
  Timestamp,
  Boolean,
  Memo,  // BLOB SUB_TYPE TEXT
  Blob,  // other blobs
};

// One field of the current row.
class Field {
 public:
  virtual ~Field() = default;
  virtual const std::u16string& fieldName() const = 0;
  virtual FieldKind kind() const = 0;
  virtual bool isNull() const = 0;
  // Null, or the typed value: text as String, integers as Integer/Int64, NUMERIC as Double,
  // dates and timestamps as DateTime, text blobs as String (empty when NULL).
  virtual Variant value() const = 0;
  // The value as the field itself would show it.
  virtual std::u16string displayText() const = 0;
};

// A row source: a query over the server, or an in-memory table in tests. Rows are walked in
// the order the source delivers them.
class DataSet {
 public:
  using Event = std::function<void(DataSet&)>;

  virtual ~DataSet() = default;

  virtual const std::u16string& name() const = 0;
  virtual void open() = 0;
  virtual void close() = 0;  // closing a closed data set does nothing
  virtual bool active() const = 0;

  virtual void first() = 0;
  virtual void next() = 0;
  virtual void prior() = 0;
  virtual bool eof() const = 0;
  virtual bool bof() const = 0;
  virtual int recordCount() const = 0;

  virtual size_t fieldCount() const = 0;
  virtual Field& field(size_t index) = 0;
  // Case-insensitive; nullptr when there is no such field.
  virtual Field* findField(std::u16string_view name) = 0;

  // Hooks the report data sources chain onto: after the set opens, before it closes, after
  // it re-ran its statement (master link), and when its field list changes.
  Event afterOpen;
  Event beforeClose;
  Event afterRefresh;
  Event fieldsChanged;
};

}  // namespace pedido
