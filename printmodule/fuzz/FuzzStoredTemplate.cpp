// The stored-template loader and the report stage behind it. The input is a stored template
// (XML). When it loads, it is prepared over in-memory order headers and lines bound under
// the names both order templates use, and the prepared pages are exported through the PDF
// filter, with the order print settings, into memory. Refusals (ETemplateError) and the
// run's own error lines are expected; a crash, a hang, a failure that is a library error
// rather than one of the system's messages, or a document cut short are faults.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/MemoryDataSet.h"
#include "data/TrpDBDataset.h"
#include "pdf/OrderPrintSettings.h"
#include "pdf/PdfOutput.h"
#include "pdf/TrpPDFExport.h"
#include "platform/core/Exception.h"
#include "report/model/StoredTemplate.h"
#include "report/model/TrpReport.h"

using namespace pedido;

namespace {

// Stops on a broken expectation, saying which.
void check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "%s:%d: expectation failed\n", __FILE__, line);
  std::abort();
}

using Rows = std::vector<std::vector<Variant>>;

const std::vector<MemoryDataSet::Column> kHeaderColumns = {
    {u"PEDIDO", FieldKind::Integer},
    {u"FECHA", FieldKind::Date},
    {u"NOMBRE", FieldKind::String},
    {u"RAZONSOCIAL", FieldKind::String},
    {u"NIF", FieldKind::FixedChar},
    {u"SIGLA", FieldKind::String},
    {u"DOMICILIO", FieldKind::String},
    {u"NUMERO", FieldKind::String},
    {u"ESCALERA", FieldKind::String},
    {u"PISO", FieldKind::String},
    {u"PUERTA", FieldKind::String},
    {u"MANO", FieldKind::String},
    {u"CODIGOPOSTAL", FieldKind::String},
    {u"POBLACION", FieldKind::String},
    {u"PROVINCIA", FieldKind::String},
    {u"ALMACEN_NOMBRE", FieldKind::String},
    {u"ALMACEN_DIRECCION", FieldKind::String},
    {u"ALMACEN_CP", FieldKind::String},
    {u"OBSERVACIONES", FieldKind::Memo},
};

Rows headerRows() {
  const auto row = [](int32_t number, Variant name, Variant remarks) {
    return std::vector<Variant>{Variant(number),
                                Variant(DateTime{45419}),
                                name,
                                Variant(u"Suministros Norte, S.L."),
                                Variant(u"B12345678"),
                                Variant(u"C/"),
                                Variant(u"Mayor"),
                                Variant(u"7"),
                                Variant(),
                                Variant(u"3"),
                                Variant(u"B"),
                                Variant(),
                                Variant(u"28001"),
                                Variant(u"Madrid"),
                                Variant(u"Madrid"),
                                Variant(u"Central"),
                                Variant(u"Pol. Ind. Sur, nave 4"),
                                Variant(u"28906"),
                                remarks};
  };
  return {row(4711, Variant(u"Norte"), Variant(u"Entregar por la mañana [urgente] € 100 %")),
          row(4712, Variant(), Variant())};
}

const std::vector<MemoryDataSet::Column> kLineColumns = {
    {u"PEDIDO", FieldKind::Integer},     {u"REFERENCIA", FieldKind::String},
    {u"ARTICULO", FieldKind::String},    {u"ARTICULODESCPROVEEDOR", FieldKind::String},
    {u"CANTIDAD", FieldKind::BCD},       {u"UNIDADCOMPRA", FieldKind::String},
    {u"OBSERVACIONES", FieldKind::Memo},
};

Rows lineRows() {
  Rows rows;
  const char16_t* descriptions[] = {u"Tornillo hexagonal M8 x 40 acero inoxidable A2, caja de 100",
                                    u"Arandela (plana) \"DIN 125\" <M8> #3 \\ 50%", u"",
                                    u"Œuvre – “entre” comillas — ™"};
  for (int32_t i = 0; i < 5; ++i) {
    rows.push_back({Variant(int32_t{4711}), Variant(i == 2 ? u"ART2" : u"P-ART"), Variant(u"ART2"),
                    Variant(descriptions[i % 4]), Variant(2.5 * i), Variant(u"CAJA"),
                    i == 1 ? Variant(u"frágil") : Variant()});
  }
  return rows;
}

// A source over in-memory rows, bound to the report by name as the report stage binds its
// queries.
struct Source {
  MemoryDataSet rows;
  TrpDBDataset dataset;

  Source(const char* name, const std::vector<MemoryDataSet::Column>& columns, Rows values)
      : rows(u"zq", columns, std::move(values)) {
    dataset.Name = dataset.UserName = name;
    dataset.SetDataSet(&rows);
  }
  void bind(TrpReport& report) {
    dataset.Report = &report;
    report.BindDataSet(dataset);
  }
};

// The run's error lines are the system's messages; a standard library error among them means a
// fault (an index out of range, a bad conversion) was caught on its way out. The texts are
// libstdc++'s own, distinctive enough not to occur in a template by chance; but the fuzzer
// learns them from this very check and writes them into templates, where an error line may
// quote them as the template's own text.
bool isLibraryError(std::string_view line, std::string_view input) {
  for (std::string_view what : {"basic_string::", "vector::_M_", "std::bad_", "bad_variant_access",
                                "map::at", "bad_function_call"}) {
    if (line.find(what) != std::string_view::npos && input.find(what) == std::string_view::npos)
      return true;
  }
  return line == "Unknown error" || line == "stoi" || line == "stod";
}

void checkErrorLines(const TrpReport& report, std::string_view input) {
  for (const std::string& line : report.Errors.Lines()) {
    if (!isLibraryError(line, input)) continue;
    std::fprintf(stderr, "library error among the run's errors: %s\n", line.c_str());
    std::abort();
  }
}

// A finished document: one header, one trailer, nothing after it.
void checkDocument(const std::string& bytes) {
  check(bytes.rfind("%PDF-1.7\r\n", 0) == 0);
  const std::string_view end = "startxref\r\n";
  const size_t at = bytes.rfind(end);
  check(at != std::string::npos);
  check(bytes.size() > 7 && bytes.compare(bytes.size() - 7, 7, "%%EOF\r\n") == 0);
}

DocumentStamp fixedStamp() {
  DocumentStamp stamp;
  stamp.year = 2024, stamp.month = 5, stamp.day = 7;
  stamp.hour = 9, stamp.minute = 30, stamp.second = 0;
  stamp.guidText = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
  return stamp;
}

// The run saves the template in its stored form and loads it back when it ends: whatever
// loads must store, load again and store the same.
void checkReloads(const std::string& stored) {
  TrpReport again;
  try {
    loadReport(again, stored);
  } catch (const ETemplateError& e) {
    std::fprintf(stderr, "the stored form does not load again: %s\n", e.message().c_str());
    std::abort();
  }
  check(storeReport(again) == stored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  TrpReport report;
  try {
    loadReport(report, xml);
  } catch (const ETemplateError&) {
    return 0;
  }
  // Errors are looked at here, not shown.
  report.EngineOptions.NewSilentMode = simSilent;

  Source cabecera("Cabecera", kHeaderColumns, headerRows());
  Source detalle("Detalle", kLineColumns, lineRows());
  Source cabeceraFecha("CabeceraFecha", kHeaderColumns, headerRows());
  Source detalleFecha("DetalleFecha", kLineColumns, lineRows());
  for (Source* s : {&cabecera, &detalle, &cabeceraFecha, &detalleFecha}) s->bind(report);

  const std::string stored = storeReport(report);
  checkReloads(stored);

  report.PrepareReport(true);
  checkErrorLines(report, xml);
  check(storeReport(report) == stored);  // the run leaves the template as it was

  TrpPDFExport filter;
  applyOrderPrintSettings(filter);
  filter.StampSource = fixedStamp;
  PdfOutput out;
  filter.SetTargetStream(&out);
  const bool exported = report.Export(filter);
  checkErrorLines(report, xml);
  if (exported) checkDocument(out.bytes());
  return 0;
}
