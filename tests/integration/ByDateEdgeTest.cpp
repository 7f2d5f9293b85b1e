// Printing by date on a throwaway copy of the sample database with orders the sample lacks:
// three orders of 2, 40 and 1 lines, a middle order without lines, and a second order whose
// lines the server cannot deliver.
#include <gtest/gtest.h>

#include "tests/integration/FixtureDatabase.h"
#include "tests/integration/InProcessRun.h"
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
    // Every line of order 8102 has a quantity the server cannot compute.
    std::string sql =
        "ALTER TABLE PEDIDOSDETALLE ADD FALLO COMPUTED BY (1 / (PEDIDO - 8102));\n"
        "COMMIT;\n";
    sql += order(8001, "2024-06-10") + order(8002, "2024-06-10") + order(8003, "2024-06-10");
    sql += linesOf(8001, 2) + linesOf(8002, 40) + linesOf(8003, 1);
    sql += order(8011, "2024-06-11") + order(8012, "2024-06-11") + order(8013, "2024-06-11");
    sql += linesOf(8011, 2) + linesOf(8013, 1);
    sql += order(8101, "2024-06-12") + order(8102, "2024-06-12") + order(8103, "2024-06-12");
    sql += linesOf(8101, 2) + linesOf(8102, 1) + linesOf(8103, 1);
    database = new FixtureDatabase("pedidopdf-edge", sql);
  }

  static void TearDownTestSuite() { delete database; }

  void SetUp() override {
    ASSERT_TRUE(database->created()) << "the throwaway database was not created";
  }

  // One by-date run in this process, against the throwaway database.
  ToolRun printDate(const std::string& date, const fs::path& pdf) {
    return runInProcess(
        {"-tipodoc", "PEDIDOS", "-proveedor", "000123", "-fecha", date, "-filename", pdf.string()},
        database->settings());
  }

  static inline FixtureDatabase* database = nullptr;
};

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
    const fs::path pdf = database->scratch() / "day.pdf";
    const ToolRun run = printDate(c.date, pdf);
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
  const fs::path pdf = database->scratch() / "failed.pdf";
  const ToolRun run = printDate("2024-06-12", pdf);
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
