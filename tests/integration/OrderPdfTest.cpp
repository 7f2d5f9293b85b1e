// pedidopdf end to end on the sample database: the documents it writes, read back with the
// PDF tools.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/integration/PdfReadBack.h"

namespace pedido {
namespace {

using namespace pedido::testing;

class OrderPdfTest : public ::testing::Test {
 protected:
  // Runs the tool for one document and reads it back.
  PdfReadBack print(const std::string& option, const std::string& value,
                    const std::string& supplier = "000123") {
    const fs::path pdf = dir / "out.pdf";
    fs::remove(pdf);
    const ToolRun run = runTool(dir, {"-tipodoc", "PEDIDOS", "-proveedor", supplier, option, value,
                                      "-filename", pdf.string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    return readBack(pdf);
  }

  ScratchDir dir{"pedidopdf-orders"};
};

// Each page: the page footer counts through the document and the page header is complete.
void expectPageFrames(const PdfReadBack& pdf, const std::vector<std::string>& orderOfPage) {
  ASSERT_EQ(pdf.pageTexts.size(), orderOfPage.size());
  const std::string count = std::to_string(orderOfPage.size());
  for (size_t i = 0; i < orderOfPage.size(); ++i) {
    const std::string& page = pdf.pageTexts[i];
    SCOPED_TRACE("page " + std::to_string(i + 1));
    EXPECT_NE(page.find("Página: " + std::to_string(i + 1) + " / " + count), std::string::npos)
        << page;
    for (const char* fixed :
         {"CORVANTE, S.L.", "Tel.: ", "Email: ", "C.I.F.: ", "ARTÍCULO", "DESCRIPCIÓN", "FORMATO",
          "CANTIDAD", "FERRETERIA SOL", "SOL E HIJOS S.L.", "C/ MAYOR Nº 12, 2º B", "07001 PALMA",
          "BALEARES", "C.I.F.:B07123456"}) {
      EXPECT_NE(page.find(fixed), std::string::npos) << fixed << "\n" << page;
    }
    EXPECT_NE(page.find("Nº ALBARÁN ENTREGA: " + orderOfPage[i]), std::string::npos) << page;
    EXPECT_NE(page.find("FECHA: 07/05/2024"), std::string::npos) << page;
  }
}

TEST_F(OrderPdfTest, OrderOfThreeLines) {
  const PdfReadBack pdf = print("-numero", "4711");
  expectPageFrames(pdf, {"4711"});
  const std::string& page = pdf.pageTexts[0];
  const std::vector<std::string> lines = squeezedLines(page);
  auto lineWith = [&](const std::string& what) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(what) != std::string::npos) return i;
    ADD_FAILURE() << "no line with " << what << "\n" << page;
    return lines.size();
  };
  EXPECT_NE(page.find("ALMACÉN CENTRAL"), std::string::npos);
  // The warehouse address wraps in its one-line cell: its second line is cut off.
  EXPECT_NE(lineWith("CP: 07009 C/ Gremi de Fusters, 33 - Polígono"), lines.size());
  // The order's remarks, as stored.
  EXPECT_NE(page.find("Entrega por la mañana en el muelle nº 2."), std::string::npos);
  // Reference hidden where it equals the article code; unit and a decimal comma.
  EXPECT_EQ(page.find("TOR-M8-40"), std::string::npos);
  const size_t first = lineWith("Tornillo hexagonal M8 x 40 mm zincado DIN 933");
  ASSERT_LT(first, lines.size());
  EXPECT_NE(lines[first].find("KG 2,5"), std::string::npos) << lines[first];
  // A remark prints under its description, brackets as text.
  const size_t second = lineWith("SOL-4471 Alcayata de acero nº 4, caja de 100 u. (1ª calidad)");
  ASSERT_LT(second + 1, lines.size());
  EXPECT_NE(lines[second].find("CAJ 3"), std::string::npos) << lines[second];
  EXPECT_EQ(lines[second + 1], "Servir antes del viernes [urgente]");
  const size_t third = lineWith("SOL-9020 Cable eléctrico H07V-K 2,5 mm² azul");
  ASSERT_LT(third + 1, lines.size());
  EXPECT_NE(lines[third].find("M 1234,5"), std::string::npos) << lines[third];
  EXPECT_EQ(lines[third + 1], "Bobinas de 100 m; línea nº [Contador] del pedido, señal de 50 €");
  EXPECT_EQ(countOf(pdf.text, "Total productos solicitados: "), 1u);
  EXPECT_NE(page.find("Total productos solicitados: 3"), std::string::npos);
}

TEST_F(OrderPdfTest, SeveralPagesAndEmptyOrders) {
  const struct {
    std::string option, value;
    std::vector<std::string> orderOfPage;  // order number in each page header
    std::vector<std::string> totals;       // totals lines of the document, in order
  } cases[] = {
      // 70 lines, some with remarks under their description: three pages.
      {"-numero", "4712", {"4712", "4712", "4712"}, {"70"}},
      // An order without lines: its header, no line band, no totals line.
      {"-numero", "4713", {"4713"}, {}},
      // By date: each order with lines on new pages with its own total; 4713 has no lines.
      {"-fecha", "2024-05-07", {"4711", "4712", "4712", "4712"}, {"3", "70"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option + " " + c.value);
    const PdfReadBack pdf = print(c.option, c.value);
    expectPageFrames(pdf, c.orderOfPage);
    std::vector<std::string> totals;
    const std::string label = "Total productos solicitados: ";
    for (size_t at = pdf.text.find(label); at != std::string::npos;
         at = pdf.text.find(label, at + 1)) {
      const size_t from = at + label.size();
      totals.push_back(
          pdf.text.substr(from, pdf.text.find_first_not_of("0123456789", from) - from));
    }
    EXPECT_EQ(totals, c.totals);
  }
}

TEST_F(OrderPdfTest, NoOrderFound) {
  // One page with the page header and footer; the header's fields read as null. A supplier
  // code longer than its column is no prefix match of 000123.
  const struct {
    const char* supplier;
    const char* option;
    const char* value;
  } cases[] = {{"000123", "-numero", "999999"},
               {"000123", "-fecha", "2024-01-01"},
               {"0001234", "-numero", "4711"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.supplier) + " " + c.option);
    const PdfReadBack pdf = print(c.option, c.value, c.supplier);
    ASSERT_EQ(pdf.pages, 1);
    const std::vector<std::string> lines = squeezedLines(pdf.pageTexts[0]);
    for (const char* line : {"FECHA: 0", "Nº ALBARÁN ENTREGA: 0", "C.I.F.:", "Página: 1 / 1"}) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n"
                                                                          << pdf.pageTexts[0];
    }
    EXPECT_EQ(pdf.text.find("Total productos"), std::string::npos);
  }
}

TEST_F(OrderPdfTest, NothingAsked) {
  const fs::path pdf = dir / "none.pdf";
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"-tipodoc", "ALBARANES", "-proveedor", "000123", "-numero", "4711", "-filename",
            pdf.string()},
           {"-tipodoc", "FACTURAS", "-proveedor", "000123", "-fecha", "2024-05-07", "-filename",
            pdf.string()},
           {"-tipodoc", "PEDIDOS", "-proveedor", "000123", "-numero", "4711"}}) {
    const ToolRun run = runTool(dir, args);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out + run.err, "");
  }
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
      << "only the captured standard error";
}

TEST_F(OrderPdfTest, FileThatCannotBeCreated) {
  // The engine reports it as its error block; the run ends with status 2 and no failure line.
  const std::string pdf = (dir / "missing" / "out.pdf").string();
  const ToolRun run = runTool(dir, {"-proveedor", "000123", "-numero", "4711", "-filename", pdf});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Error\nThe following error(s) have occured:\nCannot create file \"" + pdf +
                         "\". No such file or directory\n");
}

}  // namespace
}  // namespace pedido
