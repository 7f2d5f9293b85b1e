// The script compiler and interpreter. The input is a template's script: it is compiled as
// the report compiles it (with the report's components, a data source and the report's
// variables to name), its main block is run, then the event procedures a template would name
// are called, each with a bounded number of steps. Compile and run errors are expected;
// anything else escaping, a crash or a hang, is a fault.

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/Utf.h"
#include "report/expr/ReportScript.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"

using namespace pedido;

namespace {

// Far more than any template handler takes, few enough that a runaway input ends quickly.
constexpr uint64_t kSteps = 20000;

// Two rows with the fields the order templates' handlers read, NULL ones among them.
class Rows : public TrpDataSet {
 public:
  void First() override { FRecNo = 0; }
  void Next() override { ++FRecNo; }
  void Prior() override {
    if (FRecNo > 0) --FRecNo;
  }
  bool Eof() const override { return FRecNo >= 2; }
  int RecordCount() override { return 2; }
  Variant GetValue(std::u16string_view name) override {
    const Field* f = find(name);
    if (Eof() || f == nullptr) return {};
    return FRecNo == 0 ? f->first : f->second;
  }
  std::u16string GetDisplayText(std::u16string_view name) override {
    const Variant v = GetValue(name);
    return v.type() == Variant::Type::String ? v.asString() : u"";
  }
  bool HasField(std::u16string_view name) override { return find(name) != nullptr; }
  bool IsBlobField(std::u16string_view) override { return false; }
  TrpFieldType GetFieldType(std::u16string_view name) override {
    const Field* f = find(name);
    return f ? f->type : fftNumeric;
  }
  int FieldsCount() override { return static_cast<int>(std::size(kFields)); }
  std::vector<std::u16string> GetFieldList() override {
    std::vector<std::u16string> names;
    for (const Field& f : kFields) names.emplace_back(f.name);
    return names;
  }

 private:
  struct Field {
    std::u16string_view name;
    TrpFieldType type;
    Variant first, second;  // the value in each row
  };
  inline static const Field kFields[] = {
      {u"PEDIDO", fftNumeric, Variant(int32_t{4711}), Variant(int32_t{4712})},
      {u"FECHA", fftDateTime, Variant(DateTime{45419}), Variant()},
      {u"CANTIDAD", fftNumeric, Variant(2.5), Variant(int64_t{9000000000})},
      {u"NOMBRE", fftString, Variant(u"Norte"), Variant(u"Sur")},
      {u"RAZONSOCIAL", fftString, Variant(u"Suministros Norte, S.L."), Variant(u"Sur")},
      {u"SIGLA", fftString, Variant(u"C/"), Variant()},
      {u"DOMICILIO", fftString, Variant(u"Mayor"), Variant(u"")},
      {u"NUMERO", fftNumeric, Variant(int32_t{7}), Variant()},
      {u"ESCALERA", fftString, Variant(), Variant(u"A")},
      {u"PISO", fftString, Variant(u"3"), Variant()},
      {u"PUERTA", fftString, Variant(u"B"), Variant()},
      {u"MANO", fftString, Variant(), Variant(u"izda.")},
      {u"CODIGOPOSTAL", fftString, Variant(u"28001"), Variant()},
      {u"POBLACION", fftString, Variant(u"Madrid"), Variant()},
      {u"PROVINCIA", fftString, Variant(u"Madrid"), Variant()},
      {u"ARTICULO", fftString, Variant(u"ART2"), Variant(u"ART3")},
      {u"REFERENCIA", fftString, Variant(u"ART2"), Variant(u"P-9")},
      {u"OBSERVACIONES", fftString, Variant(u"fr\u00e1gil [ojo]"), Variant()},
  };

  static const Field* find(std::u16string_view name) {
    for (const Field& f : kFields) {
      if (sameTextIgnoreCase(f.name, name)) return &f;
    }
    return nullptr;
  }
};

template <class T>
T& add(TrpComponent& parent, const char* name) {
  auto* c = new T();
  c->Name = name;
  c->SetParent(&parent);
  return *c;
}

// A runner failure is an error of the run; the report's own exceptions are all it may throw.
template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (const Exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TrpReport report;
  report.Name = "rpPedido";
  report.EngineOptions.NewSilentMode = simSilent;
  // The data sources of both order templates, and a report variable.
  Rows sources[4];
  const char* names[4] = {"Cabecera", "Detalle", "CabeceraFecha", "DetalleFecha"};
  for (int i = 0; i < 4; ++i) {
    sources[i].Name = sources[i].UserName = names[i];
    report.DataSets.push_back({&sources[i], names[i]});
  }
  report.Variables.push_back({u"Empresa", Variant(u"CORVANTE")});
  // The components the order templates' handlers name.
  auto& page = add<TrpReportPage>(report, "Page1");
  auto& master = add<TrpMasterData>(page, "MasterData1");
  auto& detail = add<TrpDetailData>(page, "DetailData1");
  auto& address = add<TrpMemoView>(master, "DireccionProveedor");
  std::vector<TrpMemoView*> memos;
  for (int i = 1; i <= 20; ++i) {
    memos.push_back(&add<TrpMemoView>(detail, ("Memo" + std::to_string(i)).c_str()));
    memos.back()->SetText(u"[Detalle.\"REFERENCIA\"]");
  }

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  report.ScriptText = TrpCustomMemoView::SplitLines(utf8ToUtf16(input));

  ReportScript script(report);
  if (!script.Compile()) return 0;
  script.Script().SetStepLimit(kSteps);
  guarded([&] { script.Execute(); });
  // The events of one order with two lines, in the order the engine fires them.
  const std::pair<const char*, TrpComponent*> events[] = {
      {"MasterData1OnBeforePrint", &master}, {"DireccionProveedorOnBeforePrint", &address},
      {"DetailData1OnBeforePrint", &detail}, {"Memo4OnBeforePrint", memos[3]},
      {"Memo7OnBeforePrint", memos[6]},      {"DetailData1OnBeforePrint", &detail},
      {"Memo4OnBeforePrint", memos[3]},      {"Memo7OnBeforePrint", memos[6]}};
  bool firstLine = true;
  for (const auto& event : events) {
    if (event.second == &detail && !std::exchange(firstLine, false)) {
      sources[1].Next();  // the second line
      sources[3].Next();
    }
    if (!script.Script().HasProcedure(utf8ToUtf16(event.first))) continue;
    guarded([&] { script.CallProcedure(event.first, *event.second); });
  }
  // After any error the script still answers its variables.
  for (const char16_t* name : {u"Contador", u"s", u"n"}) script.Script().FindLocal(name);
  return 0;
}
