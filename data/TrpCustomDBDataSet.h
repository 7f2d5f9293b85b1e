#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/DataSet.h"
#include "report/model/TrpDataSet.h"

namespace pedido {

class TrpReport;

// Where a data source starts and ends its walk of the rows.
enum TrpRangeBegin : uint8_t { rbFirst, rbCurrent };
enum TrpRangeEnd : uint8_t { reLast, reCurrent, reCount };

// A report data source over a row source of the query layer: it opens the rows for the
// report, walks them on the engine's request and hands out field values as variants with the
// conversions the expressions expect. While a report runs it hooks the row source's events so
// that its field list follows every re-run of the statement (the master link).
class TrpCustomDBDataSet : public TrpDataSet {
 public:
  static const TrpClassInfo& StaticClass();
  const TrpClassInfo& ClassInfo() const override { return StaticClass(); }

  TrpCustomDBDataSet() = default;
  ~TrpCustomDBDataSet() override;

  // Settings.
  bool CloseDataSource = false;
  bool BCDToCurrency = false;  // no currency type here: BCD values stay doubles either way
  bool OpenDataSource = true;
  int DataSetOptions = 0;  // empty set
  TrpRangeBegin RangeBegin = rbFirst;
  TrpRangeEnd RangeEnd = reLast;
  int RangeEndCount = 0;
  // The report whose error list receives "Field not found:" lines; when unset, the report
  // this component belongs to.
  TrpReport* Report = nullptr;

  DataSet* GetDataSet() const { return FDataSet; }
  void SetDataSet(DataSet* dataSet);

  // TrpDataSet
  void Initialize() override;
  void Finalize() override;
  void Open() override;
  void Close() override;
  void First() override;
  void Next() override;
  void Prior() override;
  bool Eof() const override;
  int RecordCount() override;
  Variant GetValue(std::u16string_view fieldName) override;
  std::u16string GetDisplayText(std::u16string_view fieldName) override;
  bool HasField(std::u16string_view fieldName) override;
  bool IsBlobField(std::u16string_view fieldName) override;
  TrpFieldType GetFieldType(std::u16string_view fieldName) override;
  int FieldsCount() override;
  std::vector<std::u16string> GetFieldList() override;

  bool Initialized() const { return FInitialized; }

  // The report field type of a query field kind.
  static TrpFieldType FieldTypeOf(FieldKind kind);

 protected:
  struct FieldEntry {
    std::u16string name;
    Field* field;
    TrpFieldType type;
  };

  // Builds the field list from the row source's current fields.
  void RebuildFields();
  const FieldEntry* FindField(std::u16string_view name);
  void AddFieldNotFound(std::u16string_view fieldName);
  void EnsureOpen() const;

 private:
  void Hook();
  void Unhook();

  DataSet* FDataSet = nullptr;
  bool FInitialized = false;
  bool FEof = false;  // own end of data, for range ends other than reLast
  bool FHooked = false;
  std::vector<FieldEntry> FFields;
  DataSet::Event FSavedAfterOpen, FSavedBeforeClose, FSavedAfterRefresh, FSavedFieldsChanged;
};

}  // namespace pedido
