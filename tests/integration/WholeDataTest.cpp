// Data that must come through whole, printed by the tool from a throwaway copy of the sample
// database: every printable Windows-1252 character, texts of PDF and expression syntax, long
// texts that wrap and split across pages, and supplier codes that look like SQL.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/core/Utf.h"
#include "platform/core/Win1252.h"
#include "tests/integration/FixtureDatabase.h"
#include "tests/integration/InProcessRun.h"
#include "tests/integration/PdfReadBack.h"

namespace pedido {
namespace {

using namespace pedido::testing;

// Every printable character of the code page, once, as UTF-8 characters: 0x21-0x7E with the
// blank among them (so that no piece below starts or ends with one), the printable ones of
// 0x80-0x9F, and 0xA0-0xFF.
std::vector<std::string> printableWindows1252() {
  std::string bytes;
  for (int b = 0x21; b <= 0xFF; ++b) {
    const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    if (b != 0x7F && !undefined) bytes += static_cast<char>(b);
  }
  bytes.insert(10, " ");
  std::vector<std::string> chars;
  for (char16_t c : decodeWin1252(bytes)) chars.push_back(utf16ToUtf8(std::u16string(1, c)));
  return chars;
}

// The characters cut into pieces of `size` that fit a cell's line.
std::vector<std::string> pieces(size_t size) {
  const std::vector<std::string> chars = printableWindows1252();
  std::vector<std::string> out;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (i % size == 0) out.emplace_back();
    out.back() += chars[i];
  }
  return out;
}

std::string literal(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// Lines on separate lines of one text value: CR LF between them.
std::string linesLiteral(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines)
    out += (out.empty() ? "" : " || ASCII_CHAR(13) || ASCII_CHAR(10) || ") + literal(line);
  return out;
}

std::string supplier(const char* code, const std::vector<std::string>& address) {
  return "INSERT INTO PROVEEDORES (PROVEEDOR, NOMBRE, RAZONSOCIAL, DOMICILIO, PROVINCIA) VALUES "
         "('" +
         std::string(code) + "', " + literal(address.at(0)) + ", " + literal(address.at(1)) + ", " +
         literal(address.at(2)) + ", " + literal(address.at(3)) + ");\n";
}

std::string order(const char* code, const std::string& remarks) {
  return "INSERT INTO PEDIDOS (PROVEEDOR, PEDIDO, FECHA, ALMACEN, OBSERVACIONES) VALUES ('" +
         std::string(code) + "', 1, '2024-07-01', '01', " + remarks + ");\n";
}

// Order line `n` of supplier `code`, with an article of its own for the description.
std::string line(const char* code, int n, const std::string& description,
                 const std::string& remarks) {
  const std::string article = "'" + std::string(code) + "-" + std::to_string(n) + "'";
  return "INSERT INTO ARTICULOS (ARTICULO, DESCRIPCION, UNIDADCOMPRA) VALUES (" + article + ", " +
         literal(description) + ", 'UD');\n" +
         "INSERT INTO PEDIDOSDETALLE (PROVEEDOR, PEDIDO, LINEA, ARTICULO, REFERENCIA, CANTIDAD, "
         "OBSERVACIONES) VALUES ('" +
         code + "', 1, " + std::to_string(n) + ", " + article + ", 'R-" + std::to_string(n) +
         "', 1, " + (remarks.empty() ? std::string("NULL") : literal(remarks)) + ");\n";
}

const std::vector<std::string> kSyntax = {
    "[Cabecera.\"NOMBRE\"]",
    "[TotalPages#] [Page#] [Page]",
    "{x} (a\\b) %PDF-1.7 <<>> #1 /Type",
    "[ ] ]] [[ \"'\\\\ ((",
};

// "w0001 w0002 ...", `count` words.
std::string numberedWords(char letter, int count) {
  std::string out;
  char word[16];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(word, sizeof word, "%c%04d", letter, i);
    out += (i > 1 ? " " : "") + std::string(word);
  }
  return out;
}

// One word of 500 letters and digits, no blank.
std::string longWord() {
  std::string word;
  for (int i = 0; i < 500; ++i) word += i % 10 ? char('a' + i % 26) : char('0' + i / 10 % 10);
  return word;
}

// 32 KB of remarks: 5,461 numbered words.
const std::string kLongRemarks = numberedWords('r', 5461);
// 2,000 characters of description: 333 numbered words and a short last one.
const std::string kLongDescription = numberedWords('d', 333) + " zz";

class WholeDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Descriptions of 2,000 characters, and remarks too long for one statement's literal.
    std::string sql =
        "ALTER TABLE ARTICULOS ALTER COLUMN DESCRIPCION TYPE VARCHAR(2000);\nCOMMIT;\n";
    const std::vector<std::string> address = pieces(28), cell = pieces(37);
    sql += supplier("000701", {address.begin(), address.begin() + 4});
    sql += supplier("000702", {address.begin() + 4, address.end()});
    sql += order("000701", linesLiteral(cell)) + order("000702", "NULL");
    for (size_t i = 0; i < cell.size(); ++i) sql += line("000701", int(i + 1), cell[i], cell[i]);

    sql += supplier("000703", kSyntax) + order("000703", linesLiteral(kSyntax));
    for (size_t i = 0; i < kSyntax.size(); ++i)
      sql += line("000703", int(i + 1), kSyntax[i], kSyntax[i]);

    sql += supplier("000704", {"LARGO", "", "", ""}) + order("000704", "''");
    for (size_t at = 0; at < kLongRemarks.size(); at += 8000) {
      sql += "UPDATE PEDIDOS SET OBSERVACIONES = OBSERVACIONES || " +
             literal(kLongRemarks.substr(at, 8000)) + " WHERE PROVEEDOR = '000704';\n";
    }
    sql += line("000704", 1, kLongDescription, "") + line("000704", 2, longWord(), "");
    database = new FixtureDatabase("pedidopdf-whole", sql);
  }

  static void TearDownTestSuite() { delete database; }

  void SetUp() override { ASSERT_TRUE(database->created()); }

  // Prints the supplier's order 1 and reads it back; the text in reading order.
  std::string print(const std::string& code, PdfReadBack* back = nullptr) {
    const fs::path pdf = database->scratch() / "out.pdf";
    fs::remove(pdf);
    const ToolRun run =
        runInProcess({"-proveedor", code, "-numero", "1", "-filename", pdf}, database->settings());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out + run.err, "");
    const PdfReadBack read = readBack(pdf);
    if (back != nullptr) *back = read;
    return runCommand("pdftotext " + quoted(pdf.string()) + " -").out;
  }

  // The characters the document's fonts map their glyphs to.
  static std::set<char32_t> mappedCharacters() {
    const fs::path pdf = database->scratch() / "out.pdf";
    const fs::path plain = database->scratch() / "plain.pdf";
    runCommand("qpdf --qdf --object-streams=disable " + quoted(pdf.string()) + " " +
               quoted(plain.string()));
    const std::string text = readFile(plain);
    std::set<char32_t> mapped;
    for (const char* kind : {"char", "range"}) {
      const std::string open = std::string("beginbf") + kind, close = std::string("endbf") + kind;
      for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t from = at + open.size();
        std::istringstream entries(text.substr(from, text.find(close, from) - from));
        // "<glyph> <character>" or "<first glyph> <last glyph> <first character>".
        for (std::string entry; std::getline(entries, entry);) {
          std::vector<char32_t> hex;
          for (size_t h = entry.find('<'); h != std::string::npos; h = entry.find('<', h + 1))
            hex.push_back(std::stoul(entry.substr(h + 1, 4), nullptr, 16));
          if (hex.size() == 2) mapped.insert(hex[1]);
          if (hex.size() == 3)
            for (char32_t k = 0; k <= hex[1] - hex[0]; ++k) mapped.insert(hex[2] + k);
        }
      }
    }
    return mapped;
  }

  static inline FixtureDatabase* database = nullptr;
};

TEST_F(WholeDataTest, EveryPrintableCharacterComesBack) {
  // The reader gives a no-break space back as a blank; the font maps it to itself (below).
  auto asRead = [](std::string s) {
    for (size_t at; (at = s.find("\u00A0")) != std::string::npos;) s.replace(at, 2, " ");
    return s;
  };
  const std::vector<std::string> address = pieces(28), cell = pieces(37);
  const struct {
    const char* supplier;
    std::vector<std::string> texts;  // each on a line of its own
    size_t times;                    // how often each is printed
  } cases[] = {
      // description and remarks of a line, and the order's remarks
      {"000701", cell, 3},
      // name, company name, street, province
      {"000701", {address.begin(), address.begin() + 4}, 1},
      {"000702", {address.begin() + 4, address.end()}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.supplier);
    const std::string text = print(c.supplier);
    for (const std::string& expected : c.texts)
      EXPECT_EQ(countOf(text, "\n" + asRead(expected) + "\n"), c.times) << expected << "\n" << text;
    std::set<char32_t> missing;
    const std::set<char32_t> mapped = mappedCharacters();
    for (const std::string& piece : c.texts) {
      for (char32_t ch : utf8ToUtf16(piece))
        if (!mapped.count(ch)) missing.insert(ch);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " characters without a glyph";
  }
}

TEST_F(WholeDataTest, SyntaxOfPdfAndExpressionsPrintsLiterally) {
  // The supplier's address, the order's remarks, and each line's description and remarks.
  PdfReadBack back;
  const std::string text = print("000703", &back);
  for (const std::string& expected : kSyntax)
    EXPECT_EQ(countOf(text, "\n" + expected + "\n"), 4u) << expected << "\n" << text;
  EXPECT_NE(back.text.find("Página: 1 / 1"), std::string::npos);
}

// Every word once and in order, wherever the pages break.
std::vector<int> numbersOf(const std::string& text, char letter) {
  std::vector<int> numbers;
  const std::regex word(std::string("\\b") + letter + "(\\d{4})\\b");
  for (std::sregex_iterator m(text.begin(), text.end(), word), end; m != end; ++m)
    numbers.push_back(std::stoi((*m)[1]));
  return numbers;
}

std::vector<int> oneTo(int n) {
  std::vector<int> all(n);
  for (int i = 0; i < n; ++i) all[i] = i + 1;
  return all;
}

TEST_F(WholeDataTest, LongTextsWrapAndSplitWhole) {
  PdfReadBack back;
  const std::string text = print("000704", &back);
  EXPECT_GT(back.pages, 10);
  for (int page = 1; page <= back.pages; ++page) {
    const std::string of =
        "Página: " + std::to_string(page) + " / " + std::to_string(back.pages) + "\n";
    EXPECT_EQ(countOf(back.pageTexts[page - 1], of), 1u) << of;
  }
  EXPECT_EQ(numbersOf(text, 'r'), oneTo(5461));
  EXPECT_EQ(numbersOf(text, 'd'), oneTo(333));
  // The word without blanks breaks where the cell ends and prints whole.
  std::string squeezed;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) squeezed += c;
  EXPECT_EQ(countOf(squeezed, longWord()), 1u);
  EXPECT_EQ(countOf(back.text, "Total productos solicitados: 2"), 1u);
}

// A supplier code is bound as a value: whatever SQL it spells, it matches no order and the
// database stays as it was.
TEST_F(WholeDataTest, SupplierCodeIsAValueNeverSql) {
  const std::string counts =
      "SELECT (SELECT COUNT(*) FROM PEDIDOS), (SELECT COUNT(*) FROM PEDIDOSDETALLE), "
      "(SELECT COUNT(*) FROM PROVEEDORES) FROM RDB$DATABASE;\n";
  const CommandResult before = database->isql(counts);
  ASSERT_EQ(before.status, 0) << before.out;
  const fs::path pdf = database->scratch() / "out.pdf";
  for (const char* code : {"000123' OR '1'='1", "000123'; DELETE FROM PEDIDOS; --", "000123 --",
                           "' OR 1=1 --", "0'1;--", "000123;", "000123\"", "--"}) {
    for (const std::vector<std::string>& selection :
         std::vector<std::vector<std::string>>{{"-numero", "4711"}, {"-fecha", "2024-05-07"}}) {
      SCOPED_TRACE(std::string(code) + " " + selection[0]);
      std::vector<std::string> args = {"-proveedor", code, "-filename", pdf};
      args.insert(args.end(), selection.begin(), selection.end());
      const ToolRun run = runInProcess(args, database->settings());
      EXPECT_EQ(run.status, 0) << run.out << run.err;
      EXPECT_EQ(run.out + run.err, "");
      const PdfReadBack back = readBack(pdf);
      EXPECT_EQ(back.pages, 1);
      const std::vector<std::string> lines = squeezedLines(back.text);
      EXPECT_NE(std::find(lines.begin(), lines.end(), "Nº ALBARÁN ENTREGA: 0"), lines.end())
          << back.text;
      EXPECT_EQ(back.text.find("Total productos"), std::string::npos);
    }
  }
  EXPECT_EQ(database->isql(counts).out, before.out);
}

}  // namespace
}  // namespace pedido
