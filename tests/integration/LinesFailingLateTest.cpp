// An order whose lines the server stops delivering part way: its first lines arrive (and the
// report starts on them) before the server meets a line it cannot compute. The run must fail
// as if the lines had never opened: the failure line, status 1, and no document.
#include <gtest/gtest.h>

#include "tests/integration/FixtureDatabase.h"
#include "tests/integration/InProcessRun.h"
#include "tests/integration/PdfReadBack.h"

namespace pedido {
namespace {

using namespace pedido::testing;

constexpr int kLines = 600;
constexpr int kFailingLine = 500;

std::string fixtureSql() {
  std::string sql = "ALTER TABLE PEDIDOSDETALLE ADD FALLO COMPUTED BY (1 / (LINEA - " +
                    std::to_string(kFailingLine) +
                    "));\n"
                    "COMMIT;\n"
                    "INSERT INTO PEDIDOS (PROVEEDOR, PEDIDO, FECHA, ALMACEN) "
                    "VALUES ('000123', 8301, '2024-06-20', '01');\n";
  for (int i = 1; i <= kLines; ++i) {
    sql +=
        "INSERT INTO PEDIDOSDETALLE (PROVEEDOR, PEDIDO, LINEA, ARTICULO, CANTIDAD) "
        "VALUES ('000123', 8301, " +
        std::to_string(i) + ", 'TOR-M8-40', 1);\n";
  }
  return sql;
}

TEST(LinesFailingLateTest, FailsTheRunAndKeepsTheOldFile) {
  const FixtureDatabase database("pedidopdf-late", fixtureSql());
  ASSERT_TRUE(database.created()) << "the throwaway database was not created";
  const fs::path pdf = database.scratch() / "out.pdf";
  writeFile(pdf, "old content\n");
  const ToolRun run = runInProcess(
      {"-tipodoc", "PEDIDOS", "-proveedor", "000123", "-numero", "8301", "-filename", pdf.string()},
      database.settings());
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("EZIBSQLException: Error SQL: ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("Integer divide by zero"), std::string::npos) << run.out;
  EXPECT_EQ(readFile(pdf), "old content\n");
}

}  // namespace
}  // namespace pedido
