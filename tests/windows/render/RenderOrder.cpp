// Prints one purchase order, held in memory, with the by-number template into the PDF file
// named on the command line. Built for Linux and for Windows, so the two systems' documents
// of the same order can be compared byte for byte.
#include <cstdio>
#include <string>
#include <vector>

#include "data/MemoryDataSet.h"
#include "data/TrpDBDataset.h"
#include "pdf/OrderPrintSettings.h"
#include "pdf/TrpPDFExport.h"
#include "report/model/TrpReport.h"
#include "templates/OrderTemplates.h"

namespace pedido {
namespace {

using Row = std::vector<Variant>;

// Columns of the header dataset; each value of a row from headerRows is matched to these by
// position, so the two lists must keep the same order and count of 20.
const std::vector<MemoryDataSet::Column> kHeaderColumns = {
    {u"PROVEEDOR", FieldKind::FixedChar}, {u"PEDIDO", FieldKind::Integer},
    {u"FECHA", FieldKind::Date},          {u"OBSERVACIONES", FieldKind::Memo},
    {u"NOMBRE", FieldKind::String},       {u"RAZONSOCIAL", FieldKind::String},
    {u"SIGLA", FieldKind::String},        {u"DOMICILIO", FieldKind::String},
    {u"NUMERO", FieldKind::Integer},      {u"ESCALERA", FieldKind::String},
    {u"PISO", FieldKind::String},         {u"PUERTA", FieldKind::String},
    {u"MANO", FieldKind::String},         {u"CODIGOPOSTAL", FieldKind::String},
    {u"POBLACION", FieldKind::String},    {u"PROVINCIA", FieldKind::String},
    {u"NIF", FieldKind::String},          {u"ALMACEN_NOMBRE", FieldKind::String},
    {u"ALMACEN_CP", FieldKind::String},   {u"ALMACEN_DIRECCION", FieldKind::String}};

// Columns of the line dataset; every row built in lineRows supplies six values in this order, with
// CANTIDAD taking a double.
const std::vector<MemoryDataSet::Column> kLineColumns = {
    {u"REFERENCIA", FieldKind::String},
    {u"ARTICULO", FieldKind::String},
    {u"ARTICULODESCPROVEEDOR", FieldKind::String},
    {u"OBSERVACIONES", FieldKind::Memo},
    {u"UNIDADCOMPRA", FieldKind::String},
    {u"CANTIDAD", FieldKind::BCD}};

// A single header row, so the report prints one order; ESCALERA and MANO are empty strings, and
// several texts hold accented letters and symbols beyond ASCII.
std::vector<Row> headerRows() {
  return {{Variant(u"000123"),
           Variant(int32_t{4711}),
           Variant(DateTime{45419}),
           Variant(u"Entregar por la mañana; muelle nº 2. Pago a 60 días, importe máx. 1.250 €."),
           Variant(u"FERRETERÍA SOL"),
           Variant(u"SOL E HIJOS S.L."),
           Variant(u"C/"),
           Variant(u"MAYOR"),
           Variant(int32_t{12}),
           Variant(u""),
           Variant(u"2"),
           Variant(u"B"),
           Variant(u""),
           Variant(u"07001"),
           Variant(u"PALMA"),
           Variant(u"BALEARES"),
           Variant(u"B07123456"),
           Variant(u"ALMACÉN CENTRAL"),
           Variant(u"07009"),
           Variant(u"Polígono Son Castelló, parcela 14")}};
}

std::vector<Row> lineRows() {
  // Seven descriptions, picked in turn by i % 7; the fifth is two adjacent literals that join into
  // one long string.
  static const char16_t* const kDescriptions[] = {
      u"Tornillo autorroscante DIN 7981 cabeza alomada 4,2×19 mm, acero cincado",
      u"Taco de nylon Ø 8 mm con collarín",
      u"Llave inglesa ajustable 250 mm — mango bimaterial, apertura máx. 30 mm",
      u"Cinta métrica 5 m × 19 mm",
      u"Guantes de protección «Talla 9» para trabajos de montaje, piel flor y dorso de algodón "
      u"transpirable, puño elástico",
      u"Brida ¼\" – ½\"",
      u"Pintura plástica blanca mate 15 L, interior/exterior, alta cubrición (≥ 95 %)"};
  std::vector<Row> rows;
  // Forty lines; the reference takes a letter from i % 26 and a digit from i % 10, so i = 27 gives
  // REF-B7, and no two of the 40 references repeat.
  for (int i = 0; i < 40; ++i) {
    const std::u16string reference = u"REF-" + std::u16string(1, char16_t(u'A' + i % 26)) +
                                     std::u16string(1, char16_t(u'0' + i % 10));
    // Only rows with i % 5 == 0 get the memo and the rest get a null Variant; the unit is CAJA
    // when i is a multiple of 3, and the quantity is 1.5 × (i + 1), running from 1.5 on the first
    // row to 60 on the last.
    rows.push_back(
        {Variant(reference), Variant(u"ART" + reference), Variant(kDescriptions[i % 7]),
         i % 5 == 0 ? Variant(u"Embalaje individual; etiqueta con código EAN-13.") : Variant(),
         Variant(i % 3 ? u"UD" : u"CAJA"), Variant(1.5 * (i + 1))});
  }
  return rows;
}

// Both names get the same text; source keeps pointers to rows and report, so those must outlive
// it, as they do in main.
void bind(TrpDBDataset& source, const char* name, MemoryDataSet& rows, TrpReport& report) {
  source.Name = name;
  source.UserName = name;
  source.SetDataSet(&rows);
  source.Report = &report;
  report.BindDataSet(source);
}

}  // namespace
}  // namespace pedido

int main(int argc, char** argv) {
  using namespace pedido;
  // Exit code 2 marks a wrong argument count, apart from the 1 of a failed render.
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_order OUT.pdf\n");
    return 2;
  }
  TrpReport report;
  loadOrderTemplate(report, OrderTemplate::ByNumber);
  MemoryDataSet header(u"zqCabPedido", kHeaderColumns, headerRows());
  MemoryDataSet lines(u"zqDetPedido", kLineColumns, lineRows());
  TrpDBDataset Cabecera, Detalle;
  bind(Cabecera, "Cabecera", header, report);
  bind(Detalle, "Detalle", lines, report);
  TrpPDFExport pdf;
  applyOrderPrintSettings(pdf);
  pdf.FileName = argv[1];
  // Export runs even when preparing fails, and the exit code is 0 only when both succeed.
  const bool prepared = report.PrepareReport(true);
  const bool exported = report.Export(pdf);
  return prepared && exported ? 0 : 1;
}
