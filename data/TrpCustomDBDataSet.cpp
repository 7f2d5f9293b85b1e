/*
 * Adapts a query-layer DataSet to the report engine's data source interface. Initialize hooks the
 * source's open, close, refresh and field-change events, chaining to the handlers saved
 * beforehand, so that the cached field list FFields is rebuilt whenever the columns may change.
 * Finalize optionally closes the source and puts those handlers back. Every row and field accessor
 * first calls EnsureOpen, which opens the source and builds the field list on demand. Field
 * lookups search the cached list by name without regard to case, and a miss adds a line to the
 * report's error list.
 */
#include "data/TrpCustomDBDataSet.h"

#include "platform/core/Exception.h"
#include "platform/core/Utf.h"
#include "report/model/PropertyInfo.h"
#include "report/model/TrpReport.h"

namespace pedido {

namespace {

// Listed in the order of the enum values they name, for the RangeBegin and RangeEnd entries of the
// property table.
constexpr const char* kRangeBeginNames[] = {"rbFirst", "rbCurrent"};
constexpr const char* kRangeEndNames[] = {"reLast", "reCurrent", "reCount"};

// Built once: the base class's table followed by this class's six own entries, so inherited
// properties come first; the pointers into the static own array stay valid for the whole run.
const PropertyTable& customDBDataSetProperties() {
  using C = TrpCustomDBDataSet;
  static const PropertyInfo own[] = {
      props::field<&C::CloseDataSource>("CloseDataSource", false),
      props::field<&C::BCDToCurrency>("BCDToCurrency", false),
      props::field<&C::OpenDataSource>("OpenDataSource", true),
      props::field<&C::RangeBegin>("RangeBegin", rbFirst, kRangeBeginNames),
      props::field<&C::RangeEnd>("RangeEnd", reLast, kRangeEndNames),
      props::field<&C::RangeEndCount>("RangeEndCount", 0),
  };
  static const PropertyTable table = [] {
    PropertyTable t = TrpDataSet::StaticClass().properties();
    for (const PropertyInfo& p : own) t.push_back(&p);
    return t;
  }();
  return table;
}

}  // namespace

// The parent is TrpDataSet and the factory is null, so this class has no creation function of its
// own.
const TrpClassInfo& TrpCustomDBDataSet::StaticClass() {
  static const TrpClassInfo info{"TrpCustomDBDataSet", &TrpDataSet::StaticClass(), nullptr,
                                 customDBDataSetProperties};
  return info;
}

// Restores the source's handlers, so no lambda capturing this outlives the object.
TrpCustomDBDataSet::~TrpCustomDBDataSet() { Unhook(); }

// Setting the same source again is a no-op that keeps hooks and state; a new source drops the old
// hooks first and is not hooked until the next Initialize.
void TrpCustomDBDataSet::SetDataSet(DataSet* dataSet) {
  if (dataSet == FDataSet) return;
  Unhook();
  FDataSet = dataSet;
  FFields.clear();
  FInitialized = false;
}

TrpFieldType TrpCustomDBDataSet::FieldTypeOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::FixedChar:
    case FieldKind::String:
    case FieldKind::Memo:
      return fftString;
    case FieldKind::Boolean:
      return fftBoolean;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::Timestamp:
      return fftDateTime;
    case FieldKind::Smallint:
    case FieldKind::Integer:
    case FieldKind::Largeint:
    case FieldKind::Float:
    case FieldKind::Double:
    case FieldKind::BCD:
    case FieldKind::Blob:
      return fftNumeric;
  }
  // Reached only for a kind value outside the listed enumerators.
  return fftNumeric;
}

// ---- run set-up and tear-down

void TrpCustomDBDataSet::Initialize() {
  if (!FDataSet) {
    throw Exception("DataSet " + Name + " is not connected to data");
  }
  // Hooking here and clearing FInitialized means the first row or field access reopens through
  // EnsureOpen with the hooks already in place.
  Hook();
  FInitialized = false;
}

void TrpCustomDBDataSet::Finalize() {
  if (FDataSet && CloseDataSource) FDataSet->close();
  Unhook();
  FInitialized = false;
}

// The query's own handlers still run, before ours; Finalize puts them back.
void TrpCustomDBDataSet::Hook() {
  // Without this guard, a second Hook would save this object's own lambdas as the originals, and
  // each would then call itself.
  if (FHooked || !FDataSet) return;
  FSavedAfterOpen = FDataSet->afterOpen;
  FSavedBeforeClose = FDataSet->beforeClose;
  FSavedAfterRefresh = FDataSet->afterRefresh;
  FSavedFieldsChanged = FDataSet->fieldsChanged;
  FDataSet->afterOpen = [this](DataSet& ds) {
    if (FSavedAfterOpen) FSavedAfterOpen(ds);
    RebuildFields();
  };
  FDataSet->beforeClose = [this](DataSet& ds) {
    if (FSavedBeforeClose) FSavedBeforeClose(ds);
    // The cached entries point at the source's Field objects, so none is kept past a close; the
    // next access rebuilds them.
    FFields.clear();
    FInitialized = false;
  };
  FDataSet->afterRefresh = [this](DataSet& ds) {
    if (FSavedAfterRefresh) FSavedAfterRefresh(ds);
    RebuildFields();
  };
  FDataSet->fieldsChanged = [this](DataSet& ds) {
    if (FSavedFieldsChanged) FSavedFieldsChanged(ds);
    RebuildFields();
  };
  FHooked = true;
}

void TrpCustomDBDataSet::Unhook() {
  if (!FHooked) return;
  // Relies on FDataSet still being the hooked source; SetDataSet calls Unhook before it replaces
  // the pointer.
  FDataSet->afterOpen = std::move(FSavedAfterOpen);
  FDataSet->beforeClose = std::move(FSavedBeforeClose);
  FDataSet->afterRefresh = std::move(FSavedAfterRefresh);
  FDataSet->fieldsChanged = std::move(FSavedFieldsChanged);
  FSavedAfterOpen = FSavedBeforeClose = FSavedAfterRefresh = FSavedFieldsChanged = nullptr;
  FHooked = false;
}

// ---- rows

void TrpCustomDBDataSet::Open() {
  if (FInitialized) return;
  if (!FDataSet) throw Exception("DataSet " + Name + " is not connected to data");
  // A source that is already active is not run again, so its current rows are kept.
  if (!FDataSet->active()) FDataSet->open();
  RebuildFields();
  FInitialized = true;
}

void TrpCustomDBDataSet::Close() {
  if (FDataSet) FDataSet->close();
  FInitialized = false;
}

void TrpCustomDBDataSet::EnsureOpen() const {
  // Eof is const but must still open lazily, hence the cast.
  if (!FInitialized) const_cast<TrpCustomDBDataSet*>(this)->Open();
}

void TrpCustomDBDataSet::First() {
  EnsureOpen();
  FDataSet->first();
  FEof = false;
  // FRecNo counts moves since First and drives the reCount range end.
  FRecNo = 0;
}

void TrpCustomDBDataSet::Next() {
  EnsureOpen();
  FDataSet->next();
  ++FRecNo;
  // With reCount and RangeEndCount 3, First sets FRecNo to 0 and the third Next brings it to 3, so
  // rows 0, 1 and 2 are read.
  if (RangeEnd == reCount && FRecNo >= RangeEndCount) FEof = true;
}

void TrpCustomDBDataSet::Prior() {
  EnsureOpen();
  FDataSet->prior();
}

bool TrpCustomDBDataSet::Eof() const {
  EnsureOpen();
  // With reCount and a RangeEndCount of 0, this is true right after First, so no row is read.
  if (RangeEnd == reCount && FRecNo >= RangeEndCount) return true;
  return FEof || FDataSet->eof();
}

int TrpCustomDBDataSet::RecordCount() {
  EnsureOpen();
  return FDataSet->recordCount();
}

// ---- fields

void TrpCustomDBDataSet::RebuildFields() {
  FFields.clear();
  if (!FDataSet) return;
  const size_t n = FDataSet->fieldCount();
  FFields.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    Field& f = FDataSet->field(i);
    // One entry per source field, in index order: its name, a pointer to the field, and the mapped
    // report type.
    FFields.push_back({f.fieldName(), &f, FieldTypeOf(f.kind())});
  }
}

const TrpCustomDBDataSet::FieldEntry* TrpCustomDBDataSet::FindField(std::u16string_view name) {
  EnsureOpen();
  for (const FieldEntry& e : FFields) {
    // The first match in field order wins when two names differ only in case.
    if (sameTextIgnoreCase(e.name, name)) return &e;
  }
  return nullptr;
}

void TrpCustomDBDataSet::AddFieldNotFound(std::u16string_view fieldName) {
  // When neither report is found, the miss is dropped silently.
  TrpReport* report = Report ? Report : GetReport();
  if (!report) return;
  // The line reads as the current object, then "Field not found:", then the user name and the
  // field name in double quotes.
  report->Errors.Add(report->FCurObject + ": Field not found: " + UserName + ".\"" +
                     utf16ToUtf8(fieldName) + "\"");
}

Variant TrpCustomDBDataSet::GetValue(std::u16string_view fieldName) {
  const FieldEntry* e = FindField(fieldName);
  if (!e || !e->field) {
    AddFieldNotFound(fieldName);
    return {};
  }
  const Field& f = *e->field;
  switch (f.kind()) {
    case FieldKind::Memo:
    case FieldKind::Blob: {
      // A blob reads as its text, and as the empty text when null.
      if (f.isNull()) return Variant(std::u16string());
      Variant v = f.value();
      // A blob whose value is not a string is returned as its display text.
      return v.type() == Variant::Type::String ? v : Variant(f.displayText());
    }
    case FieldKind::BCD: {
      if (f.isNull()) return {};
      Variant v = f.value();
      switch (v.type()) {
        case Variant::Type::Integer:
          // Integer BCD values are widened to double, so expressions always get a floating value;
          // BCDToCurrency is not consulted.
          return Variant(static_cast<double>(v.asInteger()));
        case Variant::Type::Int64:
          return Variant(static_cast<double>(v.asInt64()));
        default:
          return v;
      }
    }
    case FieldKind::Largeint: {
      if (f.isNull()) return {};
      Variant v = f.value();
      // Widening keeps a Largeint column's variant type from depending on the size of the value.
      return v.type() == Variant::Type::Integer ? Variant(int64_t{v.asInteger()}) : v;
    }
    default:
      return f.value();
  }
}

std::u16string TrpCustomDBDataSet::GetDisplayText(std::u16string_view fieldName) {
  const FieldEntry* e = FindField(fieldName);
  if (!e || !e->field) {
    AddFieldNotFound(fieldName);
    return {};
  }
  return e->field->displayText();
}

bool TrpCustomDBDataSet::HasField(std::u16string_view fieldName) {
  return FindField(fieldName) != nullptr;
}

bool TrpCustomDBDataSet::IsBlobField(std::u16string_view fieldName) {
  const FieldEntry* e = FindField(fieldName);
  return e && e->field &&
         (e->field->kind() == FieldKind::Memo || e->field->kind() == FieldKind::Blob);
}

TrpFieldType TrpCustomDBDataSet::GetFieldType(std::u16string_view fieldName) {
  const FieldEntry* e = FindField(fieldName);
  // An unknown name yields fftNumeric and, unlike GetValue, logs no error.
  return e ? e->type : fftNumeric;
}

int TrpCustomDBDataSet::FieldsCount() {
  EnsureOpen();
  return static_cast<int>(FFields.size());
}

std::vector<std::u16string> TrpCustomDBDataSet::GetFieldList() {
  EnsureOpen();
  std::vector<std::u16string> names;
  names.reserve(FFields.size());
  for (const FieldEntry& e : FFields) names.push_back(e.name);
  return names;
}

}  // namespace pedido
