// Memo text through the export filter: the page content of a memo and whole files read back
// by independent tools.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>

#include "pdf/PdfNumber.h"
#include "pdf/TrpPDFExport.h"
#include "platform/fonts/FontService.h"
#include "tests/pdf/PdfExportFixture.h"

namespace pedido {
namespace {

using namespace pedido::testing;

// Adds a memo whose Memo holds one entry per source line, with the given font size and style. The
// size defaults to 9 pt.
TrpMemoView& addMemo(TrpReportPage& page, double left, double top, double width, double height,
                     std::vector<std::u16string> text, TFontStyles style = {}, int points = 9) {
  auto& memo = addView<TrpMemoView>(page, left, top, width, height);
  memo.Memo = std::move(text);
  memo.Font().SetSize(points);
  memo.Font().Style = style;
  return memo;
}

// Runs a shell command and returns what it wrote to standard output, or an empty text if popen
// fails. The exit status is not checked.
std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), n);
  ::pclose(pipe);
  return output;
}

TEST(TextExport, OneLineMemoInThePageContent) {
  auto page = a4Page();
  // A memo 22.67716535 high with centred text puts the baseline 15.438582675 below the top, the
  // value lineBaseline gives for one 9 pt line.
  auto& memo = addMemo(*page, 100, 200, 400, 22.67716535, {u"AB"});
  memo.VAlign = vaCenter;
  // An empty memo must add neither a text object nor a font, which the single BT and the one F0
  // entry below confirm.
  addMemo(*page, 100, 300, 400, 20, {});  // no text: no text object and no font
  auto filter = debugFilter();
  PdfOutput out;
  filter->SetTargetStream(&out);
  filter->Start();
  filter->StartPage(*page, 0);
  for (TrpComponent* obj : page->AllObjects()) filter->ExportObject(*obj);
  // The content and geometry are read while the page is still open, after its objects and before
  // FinishPage.
  const std::string content = filter->PageContent();
  const PageGeometry& g = filter->Geometry();
  filter->FinishPage(*page, 0);
  filter->Finish();

  // x is the memo's left plus the 2 unit gap and y is the baseline, both mapped by the page
  // geometry and printed with at most two decimals.
  const std::string x = formatPdfNumber(g.x(100 + 2), 2, PdfNumberStyle::Trimmed);
  const std::string y = formatPdfNumber(g.y(200 + 15.438582675), 2, PdfNumberStyle::Trimmed);
  const std::string text = "BT\r\n/F0 9 Tf\r\n[] 0 d\r\n0 0 0 rg\r\n" + x + " " + y +
                           " Td\r\n<00240025> Tj\r\nET\r\nQ\r\n";
  const size_t at = content.find("BT\r\n");
  ASSERT_NE(at, std::string::npos) << content;
  EXPECT_EQ(content.substr(at, text.size()), text);
  EXPECT_EQ(content.find("BT\r\n", at + 1), std::string::npos);
  EXPECT_NE(out.bytes().find("/Font << /F0 3 0 R >>"), std::string::npos);
}

TEST(TextExport, JustifiedLineFillsTheMemo) {
  auto page = a4Page();
  // Two source lines: block alignment stretches the first, wrapped line of a paragraph.
  auto& memo = addMemo(*page, 50, 50, 200, 60,
                       {u"uno dos tres cuatro cinco seis siete ocho nueve diez once"});
  memo.HAlign = haBlock;
  auto filter = debugFilter();
  const std::string file = exportToMemory(*filter, {page.get()});
  // A TJ array with a number between its glyph strings is the stretched first line of the
  // paragraph.
  EXPECT_TRUE(std::regex_search(file, std::regex(R"(\[<[0-9A-F]+>-?\d+<[0-9A-F<>\-\d]*\] TJ)")));
  EXPECT_NE(file.find("> Tj\r\nET"), std::string::npos);  // the paragraph's last line
}

// A page with memos in all four Arial styles, with the letters of Spanish orders.
TEST(TextExport, FourArialStylesReadBackByIndependentTools) {
  const auto dir = scratchDirectory("text-export");
  const auto path = dir / "styles.pdf";
  auto page = a4Page();
  const std::u16string texts[] = {u"Año de pedido nº 4711", u"ÁLAMO Y CAÑA, S.L.",
                                  u"Precio unitario: 12,50 €", u"Señalización º Á € ñ"};
  const TFontStyles styles[] = {{}, {fsBold}, {fsItalic}, {fsBold, fsItalic}};
  for (int i = 0; i < 4; ++i) {
    addMemo(*page, 40, 40 + 30 * i, 500, 20, {texts[i]}, styles[i]).VAlign = vaCenter;
  }
  auto& total = addMemo(*page, 40, 200, 500, 20, {u"Total productos solicitados: 3"}, {}, 12);
  total.HAlign = haRight;
  total.Frame.Typ = {ftLeft, ftRight, ftTop, ftBottom};
  auto& centred = addMemo(*page, 140, 240, 300, 40, {u"Línea uno", u"Línea dos"});
  centred.HAlign = haCenter;
  centred.VAlign = vaCenter;
  centred.Frame.Typ = {ftLeft, ftRight, ftTop, ftBottom};

  TrpPDFExport filter;
  filter.FileName = path;
  filter.EmbeddedFonts = true;  // as the order print module sets it
  exportPages(filter, {page.get()});
  ASSERT_EQ(qpdfCheck(path), 0);

  const std::string fonts = run("pdffonts '" + path.string() + "'");
  int embeddedCid = 0;
  // Each face must appear once in the pdffonts listing as an embedded CID TrueType font with
  // Identity-H encoding, not subset, and with a Unicode map. The name suffix tells the styles
  // apart, and the plain face is matched by a name without a comma.
  for (const char* style : {" ", ",Bold ", ",Italic ", ",BoldItalic "}) {
    const std::regex line(std::string("\\n[^,\\n]+") + style +
                          R"(\s*CID TrueType\s+Identity-H\s+yes\s+no\s+yes)");
    embeddedCid += std::regex_search(fonts, line) ? 1 : 0;
  }
  EXPECT_EQ(embeddedCid, 4) << fonts;

  // The -raw option keeps content stream order, so the text comes out memo by memo, with each line
  // ending in LF and the page ending in a form feed.
  const std::string text = run("pdftotext -raw -enc UTF-8 '" + path.string() + "' -");
  EXPECT_EQ(text,
            "Año de pedido nº 4711\nÁLAMO Y CAÑA, S.L.\nPrecio unitario: 12,50 €\n"
            "Señalización º Á € ñ\nTotal productos solicitados: 3\nLínea uno\nLínea dos\n\f");
}

// An OpenType face with PostScript outlines (the faces fontconfig offers for Helvetica, say) is
// embedded whole as what it is, so readers draw it and find its text.
TEST(TextExport, PostScriptOutlinesEmbedAsOpenType) {
  const std::string family = "Nimbus Sans";
  // This is the file FontService resolves for the family. The ASSERT stops the test unless that
  // file is an .otf face, since the checks below concern OpenType faces.
  const std::string file = FontService::instance().findFace(family, false, false)->filePath();
  ASSERT_TRUE(file.ends_with(".otf")) << family << " resolves to " << file;
  const auto path = scratchDirectory("open-type") / "nimbus.pdf";
  auto page = a4Page();
  const std::u16string texts[] = {u"Año de pedido nº 4711", u"ÁLAMO Y CAÑA, S.L. 12,50 €"};
  const TFontStyles styles[] = {{}, {fsBold}};
  for (int i = 0; i < 2; ++i) {
    addMemo(*page, 40, 40 + 30 * i, 500, 20, {texts[i]}, styles[i]).Font().Name = family;
  }
  TrpPDFExport filter;
  filter.FileName = path;
  filter.EmbeddedFonts = true;
  exportPages(filter, {page.get()});
  ASSERT_EQ(qpdfCheck(path), 0);

  const std::string fonts = run("pdffonts '" + path.string() + "' 2>&1");
  // Both styles must be embedded as CID Type 0C inside OpenType, with Identity-H encoding, not
  // subset, and with a Unicode map.
  const std::regex embedded(R"(\n[^\n]*CID Type 0C \(OT\)\s+Identity-H\s+yes\s+no\s+yes)");
  EXPECT_EQ(std::distance(std::sregex_iterator(fonts.begin(), fonts.end(), embedded),
                          std::sregex_iterator()),
            2)
      << fonts;
  // Matching without the first letter catches both Error and error, and likewise Warning and
  // warning.
  EXPECT_EQ(fonts.find("rror"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find("arning"), std::string::npos) << fonts;

  const std::string text = run("pdftotext -raw -enc UTF-8 '" + path.string() + "' - 2>&1");
  EXPECT_EQ(text, "Año de pedido nº 4711\nÁLAMO Y CAÑA, S.L. 12,50 €\n\f");
}

// The font programs are deflated two at a time at the end of the document; each stream must
// still hold its own font's program, for any number of fonts.
TEST(TextExport, DeflatedFontProgramsEachHoldTheirOwnFont) {
  // The stream of object `number`, as written.
  const auto streamOf = [](const std::string& pdf, int number) {
    // Finds the object by its header with CR LF in front, reads the /Length digits, and takes that
    // many bytes after stream and CR LF.
    const size_t at = pdf.find("\r\n" + std::to_string(number) + " 0 obj");
    const size_t length = pdf.find("/Length ", at) + 8;
    const size_t start = pdf.find("stream\r\n", length) + 8;
    return pdf.substr(start, std::stoul(pdf.substr(length)));
  };
  const auto inflated = [](const std::string& data) {
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[65536];
    int code;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      code = inflate(&z, Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - z.avail_out);
    } while (code == Z_OK);
    inflateEnd(&z);
    EXPECT_EQ(code, Z_STREAM_END);
    return out;
  };
  const std::vector<TFontStyles> styles{{}, {fsBold}, {fsItalic}, {fsBold, fsItalic}};
  // Counts from one to four fonts cover both an even count and an odd one left over from the
  // pairs.
  for (size_t fonts = 1; fonts <= styles.size(); ++fonts) {
    auto page = a4Page();
    for (size_t i = 0; i < fonts; ++i) {
      addMemo(*page, 100, 100 + 30 * static_cast<double>(i), 400, 20,
              {u"Font " + std::u16string(i + 1, u'x')}, styles[i]);
    }
    std::string documents[2];
    for (const bool compressed : {false, true}) {
      auto filter = debugFilter();
      filter->Compressed = compressed;
      filter->EmbeddedFonts = true;
      // The bool indexes the pair: element 0 holds the plain document and element 1 the deflated
      // one.
      documents[compressed] = exportToMemory(*filter, {page.get()});
    }
    const std::regex program("/FontFile2 (\\d+) 0 R");
    size_t found = 0;
    for (auto it = std::sregex_iterator(documents[0].begin(), documents[0].end(), program);
         it != std::sregex_iterator(); ++it, ++found) {
      // Object numbers are taken from the uncompressed document and looked up in the compressed
      // one, so both documents must number their objects alike.
      const int number = std::stoi((*it)[1]);
      EXPECT_EQ(inflated(streamOf(documents[1], number)), streamOf(documents[0], number))
          << fonts << " fonts, object " << number;
    }
    // There is one /FontFile2 reference for each font in use.
    EXPECT_EQ(found, fonts);
  }
}

}  // namespace
}  // namespace pedido
