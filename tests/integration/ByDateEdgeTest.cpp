// Printing by date on a throwaway copy of the sample database with orders the sample lacks:
// three orders of 2, 40 and 1 lines, a middle order without lines, and a second order whose
// lines the server cannot deliver.
#include <gtest/gtest.h>

#include <iostream>

#include "app/Application.h"
#include "tests/integration/PdfReadBack.h"

namespace pedido {
namespace {

using namespace pedido::testing;

// Lines of order `order` of supplier 000123.
std::string linesOf(int order, int count) {
  std::string sql;
  for (int i = 1; i <= count; ++i) {
    sql +=
        "INSERT INTO PEDIDOSDETALLE (PROVEEDOR, PEDIDO, LINEA, ARTICULO, REFERENCIA, CANTIDAD) "
        "VALUES ('000123', " +
        std::to_string(order) + ", " + std::to_string(i) + ", 'TOR-M8-40', 'R-" +
        std::to_string(order) + "-" + std::to_string(i) + "', " + std::to_string(i) + ");\n";
  }
  return sql;
}

std::string order(int number, const char* date) {
  return "INSERT INTO PEDIDOS (PROVEEDOR, PEDIDO, FECHA, ALMACEN) VALUES ('000123', " +
         std::to_string(number) + ", '" + date + "', '01');\n";
}

class ByDateEdgeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch = new ScratchDir("pedidopdf-edge");
    database = (*scratch / "orders.fdb").string();
    // The firebird user owns the database file the server creates.
    fs::permissions(scratch->path(), fs::perms::all);
    // Every line of order 8102 has a quantity the server cannot compute.
    std::string sql = "SET NAMES UTF8;\nCREATE DATABASE '127.0.0.1/3055:" + database +
                      "' USER 'SYSDBA' PASSWORD 'plumtree7' DEFAULT CHARACTER SET WIN1252;\n"
                      "INPUT '" PEDIDOPDF_SOURCE_DIR
                      "/data/sample/01-schema.sql';\n"
                      "INPUT '" PEDIDOPDF_SOURCE_DIR
                      "/data/sample/02-data.sql';\n"
                      "ALTER TABLE PEDIDOSDETALLE ADD FALLO COMPUTED BY (1 / (PEDIDO - 8102));\n"
                      "COMMIT;\n";
    sql += order(8001, "2024-06-10") + order(8002, "2024-06-10") + order(8003, "2024-06-10");
    sql += linesOf(8001, 2) + linesOf(8002, 40) + linesOf(8003, 1);
    sql += order(8011, "2024-06-11") + order(8012, "2024-06-11") + order(8013, "2024-06-11");
    sql += linesOf(8011, 2) + linesOf(8013, 1);
    sql += order(8101, "2024-06-12") + order(8102, "2024-06-12") + order(8103, "2024-06-12");
    sql += linesOf(8101, 2) + linesOf(8102, 1) + linesOf(8103, 1);
    sql += "COMMIT;\n";
    writeFile(*scratch / "create.sql", sql);
    const CommandResult r = runCommand("isql-fb -q -bail -ch UTF8 -i " +
                                       quoted((*scratch / "create.sql").string()) + " 2>&1");
    created = r.status == 0;
    if (!created) std::cerr << r.out;
  }

  static void TearDownTestSuite() {
    writeFile(*scratch / "drop.sql", "CONNECT '127.0.0.1/3055:" + database +
                                         "' USER 'SYSDBA' PASSWORD 'plumtree7';\nDROP DATABASE;\n");
    runCommand("isql-fb -q -i " + quoted((*scratch / "drop.sql").string()) + " 2>&1");
    delete scratch;
  }

  void SetUp() override { ASSERT_TRUE(created) << "the throwaway database was not created"; }

  struct Outcome {
    int status;
    std::string out, err;
  };

  // One by-date run in this process, against the throwaway database.
  Outcome printDate(const std::string& date, const fs::path& pdf) {
    ConnectionSettings settings;
    settings.database = database;
    std::ostringstream out, err;
    std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
    const int status = runPedidoPdf(
        {"-tipodoc", "PEDIDOS", "-proveedor", "000123", "-fecha", date, "-filename", pdf.string()},
        out, settings);
    std::cerr.rdbuf(saved);
    return {status, out.str(), err.str()};
  }

  static inline ScratchDir* scratch = nullptr;
  static inline std::string database;
  static inline bool created = false;
};

// The order number in the header of each page, and the totals lines of the document.
std::pair<std::vector<std::string>, std::vector<std::string>> ordersAndTotals(
    const PdfReadBack& pdf) {
  std::vector<std::string> orders, totals;
  auto numberAfter = [](const std::string& text, size_t from) {
    return text.substr(from, text.find_first_not_of("0123456789", from) - from);
  };
  for (const std::string& page : pdf.pageTexts) {
    const std::string label = "Nº ALBARÁN ENTREGA: ";
    const size_t at = page.find(label);
    orders.push_back(at == std::string::npos ? "" : numberAfter(page, at + label.size()));
    const std::string total = "Total productos solicitados: ";
    for (size_t t = page.find(total); t != std::string::npos; t = page.find(total, t + 1))
      totals.push_back(numberAfter(page, t + total.size()));
  }
  return {orders, totals};
}

TEST_F(ByDateEdgeTest, OrdersOfADay) {
  const struct {
    const char* what;
    const char* date;
    std::vector<std::string> orders;  // header of each page
    std::vector<std::string> totals;
  } cases[] = {
      {"three orders", "2024-06-10", {"8001", "8002", "8002", "8003"}, {"2", "40", "1"}},
      {"the middle order has no lines", "2024-06-11", {"8011", "8013"}, {"2", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path pdf = *scratch / "day.pdf";
    const Outcome run = printDate(c.date, pdf);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out + run.err, "");
    const PdfReadBack back = readBack(pdf);
    const auto [orders, totals] = ordersAndTotals(back);
    EXPECT_EQ(orders, c.orders);
    EXPECT_EQ(totals, c.totals);
    for (size_t i = 0; i < back.pageTexts.size(); ++i) {
      const std::string of =
          "Página: " + std::to_string(i + 1) + " / " + std::to_string(back.pageTexts.size());
      EXPECT_NE(back.pageTexts[i].find(of), std::string::npos) << of;
    }
  }
}

TEST_F(ByDateEdgeTest, LinesFailingAtTheSecondOrder) {
  // The engine shows the server's error as the error block, the pages of the first order are
  // still written, and the run ends with status 2 and no failure line.
  const fs::path pdf = *scratch / "failed.pdf";
  const Outcome run = printDate("2024-06-12", pdf);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("Error\nThe following error(s) have occured:\n", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("Integer divide by zero"), std::string::npos) << run.err;
  const PdfReadBack back = readBack(pdf);
  const auto [orders, totals] = ordersAndTotals(back);
  EXPECT_EQ(orders, std::vector<std::string>{"8101"});
  EXPECT_EQ(totals, std::vector<std::string>{"2"});
}

}  // namespace
}  // namespace pedido
