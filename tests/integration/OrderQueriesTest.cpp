// The four order queries against the sample database on the local server.
#include <gtest/gtest.h>

#include "data/DatabaseErrors.h"
#include "data/OrderQueries.h"
#include "data/TDataSource.h"
#include "data/TZConnection.h"
#include "data/TZQuery.h"
#include "platform/core/Utf.h"

namespace pedido {
namespace {

// 2024-05-07 as a day number (days since 1899-12-30).
constexpr DateTime k20240507{45419};

// Reads a field's value as UTF-16 text; it does not check for null.
std::u16string text(Field* field) { return field->value().asString(); }

// One connection serves all four queries; detFecha takes its parameters from the current row of
// cabFecha through link, so it follows that query as a detail.
class OrderQueriesTest : public ::testing::Test {
 protected:
  OrderQueriesTest() {
    for (TZQuery* q : {&cab, &det, &cabFecha, &detFecha}) q->setConnection(&conn);
    cab.setSQL(cabPedidoSql());
    det.setSQL(detPedidoSql());
    cabFecha.setSQL(cabPedidoFechaSql());
    detFecha.setSQL(detPedidoFechaSql());
    link.setDataSet(&cabFecha);
    detFecha.setDataSource(&link);
  }

  // Sets both parameters on the header and line queries and opens them; tests close both queries
  // before calling it again with other values.
  void openByNumber(std::u16string supplier, int32_t order) {
    for (TZQuery* q : {&cab, &det}) {
      q->paramByName("PROVEEDOR").setAsString(supplier);
      q->paramByName("PEDIDO").setAsInteger(order);
      q->open();
    }
  }

  // Walks the query from first to eof, which leaves the cursor at eof, so callers go back with
  // first() before reading a row.
  std::vector<int32_t> lineNumbers(TZQuery& q) {
    std::vector<int32_t> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(q.findField(u"LINEA")->value().asInteger());
    return out;
  }

  // Default-constructed, so it uses the default connection settings.
  TZConnection conn;
  TZQuery cab{u"zqCabPedido"}, det{u"zqDetPedido"};
  TZQuery cabFecha{u"zqCabPedidoFecha"}, detFecha{u"zqDetPedidoFecha"};
  TDataSource link{u"DataSource1"};
};

TEST_F(OrderQueriesTest, ByNumberReadsHeaderAndLinesInLineOrder) {
  openByNumber(u"000123", 4711);
  ASSERT_EQ(cab.recordCount(), 1);
  EXPECT_EQ(cab.findField(u"PEDIDO")->value(), Variant(int32_t(4711)));
  // The lower-case name finds the NIF column.
  EXPECT_EQ(text(cab.findField(u"nif")), u"B07123456");  // lookup ignores case
  EXPECT_EQ(text(cab.findField(u"ALMACEN_NOMBRE")), u"ALMACÉN CENTRAL");
  EXPECT_EQ(cab.findField(u"FECHA")->value(), Variant(k20240507));
  // PEDIDOS comes first: the bare names read the order, the supplier's copies get "_1".
  EXPECT_EQ(text(cab.findField(u"OBSERVACIONES")),
            u"Entrega por la mañana en el muelle nº 2. Portes pagados (pedido mínimo 300 €); "
            u"1ª entrega de la campaña.");
  EXPECT_EQ(text(cab.findField(u"OBSERVACIONES_1")), u"Pago a 60 días; no sirven en agosto");
  EXPECT_EQ(text(cab.findField(u"PROVEEDOR_1")), u"000123");

  EXPECT_EQ(lineNumbers(det), (std::vector<int32_t>{1, 2, 3}));
  det.first();
  // CANTIDAD is a BCD field whose value compares equal to the double 2.5.
  EXPECT_EQ(det.findField(u"CANTIDAD")->kind(), FieldKind::BCD);
  EXPECT_EQ(det.findField(u"CANTIDAD")->value(), Variant(2.5));
  EXPECT_EQ(text(det.findField(u"ARTICULODESCPROVEEDOR")),
            u"Tornillo hexagonal M8 x 40 mm zincado DIN 933 (a granel)");
  // A line without remarks has a null OBSERVACIONES, not empty text.
  EXPECT_TRUE(det.findField(u"OBSERVACIONES")->value().isNull());
  det.next();
  // The supplier's own description, the preferred one first.
  EXPECT_EQ(text(det.findField(u"ARTICULODESCPROVEEDOR")),
            u"Alcayata de acero nº 4, caja de 100 u. (1ª calidad)");
  det.next();
  EXPECT_EQ(det.findField(u"CANTIDAD")->value(), Variant(1234.5));
  EXPECT_EQ(text(det.findField(u"UNIDADCOMPRA")), u"M");
  EXPECT_EQ(text(det.findField(u"ARTICULODESCPROVEEDOR")), u"Cable eléctrico H07V-K 2,5 mm² azul");
}

TEST_F(OrderQueriesTest, CharValuesLoseTrailingBlanks) {
  openByNumber(u"000123", 4711);
  // ALMACEN is CHAR(3) holding "01".
  EXPECT_EQ(cab.findField(u"ALMACEN")->kind(), FieldKind::FixedChar);
  // "01" in CHAR(3) is stored as "01 " and comes back without the blank.
  EXPECT_EQ(text(cab.findField(u"ALMACEN")), u"01");
}

TEST_F(OrderQueriesTest, LinesStoredOutOfOrderArriveByLinea) {
  openByNumber(u"000400", 7001);
  // The lines arrive sorted by LINEA, whatever order they are stored in.
  EXPECT_EQ(lineNumbers(det), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(OrderQueriesTest, NullsAndEmptyBlobs) {
  openByNumber(u"000200", 5001);
  ASSERT_EQ(cab.recordCount(), 1);
  // No warehouse row: the joined columns are null, as are the supplier's missing parts.
  for (const char16_t* name : {u"ALMACEN_NOMBRE", u"ALMACEN_CP", u"NIF", u"NUMERO"})
    EXPECT_TRUE(cab.findField(name)->isNull()) << utf16ToUtf8(name);
  // Both queries are closed before they are opened with another supplier and order.
  cab.close();
  det.close();
  openByNumber(u"000400", 7001);
  // An empty text blob is empty text.
  EXPECT_EQ(cab.findField(u"OBSERVACIONES")->kind(), FieldKind::Memo);
  // The empty blob gives empty text, not null.
  EXPECT_EQ(cab.findField(u"OBSERVACIONES")->value(), Variant(u""));
}

TEST_F(OrderQueriesTest, UnknownOrderAndOverlongSupplierGiveNoRows) {
  openByNumber(u"000123", 1);
  EXPECT_EQ(cab.recordCount(), 0);
  EXPECT_TRUE(cab.eof());
  // With no row, the field still exists and reads as null.
  EXPECT_TRUE(cab.findField(u"PEDIDO")->value().isNull());
  cab.close();
  det.close();
  // Cut to the column's six characters this would be 000123's order 4711.
  openByNumber(u"0001239", 4711);
  // The seven-character code is not cut to six, so it matches nothing and neither query returns a
  // row.
  EXPECT_EQ(cab.recordCount(), 0);
  EXPECT_EQ(det.recordCount(), 0);
  cab.close();
  det.close();
  // Trailing blanks compare equal, so they may go.
  openByNumber(u"000123   ", 4711);
  // Nine characters with three trailing blanks still find the row, since the comparison ignores
  // trailing blanks.
  EXPECT_EQ(cab.recordCount(), 1);
}

TEST_F(OrderQueriesTest, MasterLinkFollowsTheCurrentHeader) {
  cabFecha.paramByName("PROVEEDOR").setAsString(u"000123");
  cabFecha.paramByName("FECHA").setAsDateTime(k20240507);
  cabFecha.open();
  // The line query is opened after the header query, so it starts on the first header's lines.
  detFecha.open();
  std::vector<std::pair<int32_t, size_t>> seen;
  for (cabFecha.first(); !cabFecha.eof(); cabFecha.next()) {
    const int32_t order = cabFecha.findField(u"PEDIDO")->value().asInteger();
    size_t lines = 0;
    // The inner loop runs again for each header because moving cabFecha refreshes detFecha's rows.
    for (detFecha.first(); !detFecha.eof(); detFecha.next()) {
      EXPECT_EQ(detFecha.findField(u"PEDIDO")->value().asInteger(), order);
      ++lines;
    }
    seen.emplace_back(order, lines);
  }
  // 4713 has no lines, so it shows a count of 0 and stays in the list.
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, size_t>>{{4711, 3}, {4712, 70}, {4713, 0}}));
  // Back to the first header: its lines again.
  cabFecha.first();
  // Moving back to the first header brings back its three lines.
  EXPECT_EQ(detFecha.recordCount(), 3);
}

TEST_F(OrderQueriesTest, ReopeningRunsTheStatementAgain) {
  openByNumber(u"000123", 4711);
  cab.close();
  det.close();
  openByNumber(u"000300", 4711);
  EXPECT_EQ(text(cab.findField(u"PROVEEDOR")), u"000300");
  // Same order number, another supplier: the reopened queries return that supplier's header and
  // its two lines.
  EXPECT_EQ(det.recordCount(), 2);
}

TEST_F(OrderQueriesTest, FailingStatementQuotesItsText) {
  TZQuery bad(u"bad");
  bad.setConnection(&conn);
  // The statement is given as two lines; the message below shows them joined by CR LF.
  bad.setSQL({"SELECT NOPE", "  FROM PEDIDOS WHERE PEDIDO = :PEDIDO"});
  try {
    bad.open();
    FAIL() << "no failure";
  } catch (const EZIBSQLException& e) {
    EXPECT_EQ(e.className(), "EZIBSQLException");
    EXPECT_EQ(e.message().rfind("Error SQL: ", 0), 0u) << e.message();
    // The GDS code appears twice in the message: once after "GDS Code:" and again after "Código:"
    // ahead of the statement text.
    EXPECT_NE(e.message().find("GDS Code: 335544569"), std::string::npos) << e.message();
    EXPECT_NE(e.message().find(" \r\nCódigo: 335544569 SQL: SELECT NOPE\r\n  FROM PEDIDOS WHERE "
                               "PEDIDO = :PEDIDO"),
              std::string::npos)
        << e.message();
  }
  // After the failed open the query is left inactive.
  EXPECT_FALSE(bad.active());
}

}  // namespace
}  // namespace pedido
