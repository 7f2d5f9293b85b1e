#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"
#include "report/model/TrpReportComponent.h"

namespace pedido {

// A non-visual component of a report (data sources and the like).
class TrpDialogComponent : public TrpReportComponent {
  PEDIDO_REPORT_CLASS(TrpDialogComponent)
};

// The report field type of a data field; it decides how a null value converts.
enum TrpFieldType : uint8_t { fftNumeric, fftString, fftBoolean, fftDateTime };

// A named row source the engine walks and expressions read. The report data sources over the
// queries derive from it (data/); tests derive in-memory ones.
class TrpDataSet : public TrpDialogComponent {
  PEDIDO_REPORT_CLASS(TrpDataSet)
 public:
  // The name used in expressions and in DataSetName properties (UTF-8).
  std::string UserName;
  bool Enabled = true;
  int FRecNo = 0;  // 0-based rows visited since the last First

  virtual void Initialize() {}
  virtual void Finalize() {}
  virtual void Open() {}
  virtual void Close() {}
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual void Prior() = 0;
  virtual bool Eof() const = 0;
  virtual int RecNo() const { return FRecNo; }
  virtual int RecordCount() = 0;

  // Field access by name, ignoring case.
  virtual Variant GetValue(std::u16string_view fieldName) = 0;
  virtual std::u16string GetDisplayText(std::u16string_view fieldName) = 0;
  virtual bool HasField(std::u16string_view fieldName) = 0;
  virtual bool IsBlobField(std::u16string_view fieldName) = 0;
  virtual TrpFieldType GetFieldType(std::u16string_view fieldName) = 0;
  virtual int FieldsCount() = 0;
  virtual std::vector<std::u16string> GetFieldList() = 0;
  // True when the rows follow a master source (master link).
  virtual bool HasMaster() const { return false; }
};

}  // namespace pedido
