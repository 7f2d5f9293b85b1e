// Document fonts: lookup by face and style, page font references, and the objects written
// for each font when the document is finished.
#include <gtest/gtest.h>

#include <cmath>

#include "pdf/GetObjFont.h"
#include "pdf/PdfOutput.h"
#include "pdf/TPDFGLobalFonts.h"
#include "pdf/TPDFObjectsHelper.h"
#include "pdf/TReferenceArray.h"
#include "pdf/WriteFontObjects.h"
#include "pdf/truetype/TrueTypeCollection.h"

namespace pedido {
namespace {

TrpFont font(const char* name, int points, TFontStyles style = {}, TColor color = clBlack) {
  TrpFont f;
  f.Name = name;
  f.SetSize(points);
  f.Style = style;
  f.Color = color;
  return f;
}

std::string lines(std::initializer_list<std::string> items) {
  std::string text;
  for (const auto& item : items) text += item + "\r\n";
  return text;
}

// The object helper of a document being written, with the page tree at number 1.
struct Document {
  PdfOutput out;
  TPDFGLobalFonts fonts;
  TReferenceArray pages[3];
  TPDFObjectsHelper helper;

  Document() {
    helper.FpdfStream = &out;
    helper.FFonts = &fonts;
    helper.FPageFonts = &pages[0];
    helper.FEmbeddedFonts = true;
    helper.UpdateXRef();
  }
};

TEST(DocumentFonts, OneFontPerFaceAndStyleNumberedAtFirstUse) {
  Document doc;
  TrpPDFFont& nine = GetPDFFont(doc.helper, font("Arial", 9));
  EXPECT_EQ(nine.FSize, 9);
  TrpPDFFont& twelve = GetPDFFont(doc.helper, font("Arial", 12, {}, clNone));
  EXPECT_EQ(&nine, &twelve);
  EXPECT_EQ(twelve.FSize, 12);
  EXPECT_EQ(twelve.FColor, clBlack);  // no colour draws black

  TrpPDFFont& bold = GetObjFont(doc.helper, font("Arial", 9, {fsBold}));
  EXPECT_EQ(nine.FName, "/F0");
  EXPECT_EQ(bold.FName, "/F1");
  EXPECT_EQ(nine.Reference, 2);
  EXPECT_EQ(bold.Reference, 3);
  EXPECT_EQ(doc.pages[0].Items(), (std::vector<int>{2, 3}));

  // Arial Black simulates bold: a bold view shares the regular resource, named without suffix.
  TrpPDFFont& black = GetObjFont(doc.helper, font("Arial Black", 9));
  EXPECT_EQ(&GetObjFont(doc.helper, font("Arial Black", 9, {fsBold})), &black);
  EXPECT_EQ(doc.fonts.Count(), 3);
  EXPECT_FALSE(black.SourceFont.bold());
  EXPECT_EQ(black.GetFontName().find(','), std::string::npos);

  // Regular Arial is used on pages 1 and 3, not on page 2, which uses another font: each page
  // lists the fonts it uses, and Arial keeps its number.
  doc.helper.FPageFonts = &doc.pages[1];
  GetObjFont(doc.helper, font("Arial", 9, {fsItalic}));
  doc.helper.FPageFonts = &doc.pages[2];
  GetObjFont(doc.helper, font("Arial", 10));
  EXPECT_EQ(doc.pages[1].Items(), (std::vector<int>{5}));
  EXPECT_EQ(doc.pages[2].Items(), (std::vector<int>{2}));
  EXPECT_EQ(doc.helper.FCRS.NextId(), 6);
}

TEST(DocumentFonts, PageFontResourcesLine) {
  Document doc;
  GetObjFont(doc.helper, font("Arial", 9));
  GetObjFont(doc.helper, font("Arial", 9, {fsItalic}));
  doc.helper.OutPageFonts();
  EXPECT_EQ(doc.out.bytes(), "/Font << /F0 2 0 R /F1 3 0 R >>\r\n");
}

TEST(DocumentFonts, FontObjectsInTheirOrder) {
  Document doc;
  doc.helper.FEmbeddedFonts = false;
  TrpPDFFont& f = GetObjFont(doc.helper, font("Arial", 9, {fsBold}));
  f.SoftRemapString(u"T A", false);
  const int T = f.Face().glyphIndex(U'T'), A = f.Face().glyphIndex(U'A');
  const std::string name = f.GetFontName();
  const OutlineMetrics& m = f.Metrics();
  const auto n = [](int v) { return std::to_string(v); };
  const double stem = m.weight / 65.0;

  WriteFontObjects(doc.helper, f, false);
  const std::string& file = doc.out.bytes();
  // Descriptor 3, map 4, system information 5, descendant 6, then the Type 0 font at 2.
  const std::string descriptor = lines(
      {"3 0 obj", "<<", "/Type /FontDescriptor", "/FontName /" + name, "/Flags 32",
       "/FontBBox [" + n(m.bboxLeft) + " " + n(m.bboxBottom) + " " + n(m.bboxRight) + " " +
           n(m.bboxTop) + " ]",
       "/ItalicAngle " + n(m.italicAngle), "/Ascent " + n(m.ascent), "/Descent " + n(m.descent),
       "/Leading " + n(m.internalLeading), "/CapHeight " + n(m.cellHeight),
       "/StemV " + n(int(std::nearbyint(stem * stem)) + 50), "/AvgWidth " + n(m.avgCharWidth),
       "/MaxWidth " + n(m.maxCharWidth), "/MissingWidth " + n(m.avgCharWidth), ">>", "endobj"});
  EXPECT_EQ(file.substr(0, descriptor.size()), descriptor);
  // Named after the face embedded: Arial's own, or the substitute's family.
  std::string family = f.Face().familyName();
  for (size_t at; (at = family.find(' ')) != std::string::npos;) family.replace(at, 1, "#20");
  EXPECT_EQ(name, family + ",Bold");
  EXPECT_NE(file.find("4 0 obj\r\n<</Length "), std::string::npos);
  EXPECT_NE(file.find("/CMapName /" + family + "+Bold def"), std::string::npos);
  const std::string tail = lines(
      {"5 0 obj",
       "<<",
       "/Registry <41646F6265>",
       "/Ordering <4964656E74697479>",
       "/Supplement 0",
       ">>",
       "endobj",
       "6 0 obj",
       "<<",
       "/Type /Font",
       "/Subtype /CIDFontType2",
       "/BaseFont /" + name,
       "/CIDToGIDMap /Identity",
       "/CIDSystemInfo 5 0 R",
       "/FontDescriptor 3 0 R",
       "/W [ " + n(T) + " [" + n(f.Widths[0]) + "] 3 [278] " + n(A) + " [" + n(f.Widths[2]) + "] ]",
       ">>",
       "endobj",
       "2 0 obj",
       "<<",
       "/Type /Font",
       "/Subtype /Type0",
       "/BaseFont /" + name,
       "/Encoding /Identity-H",
       "/DescendantFonts [6 0 R]",
       "/ToUnicode 4 0 R",
       ">>",
       "endobj"});
  ASSERT_GE(file.size(), tail.size());
  EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
  EXPECT_EQ(doc.helper.FCRS.Entries().size(), 7u);
}

TEST(DocumentFonts, EmbeddedProgramIsTheReducedFaceWithItsWidths) {
  Document doc;
  TrpPDFFont& f = GetObjFont(doc.helper, font("Arial", 9));
  f.SoftRemapString(u"AÁ", false);
  WriteFontObjects(doc.helper, f, false);
  const std::string& file = doc.out.bytes();
  // Program first (3), its descriptor (4) refers to it.
  EXPECT_EQ(file.find("3 0 obj\r\n<</Length " + std::to_string(f.FontDataSize) + ">>"), 0u);
  EXPECT_NE(file.find("/FontFile2 3 0 R\r\n"), std::string::npos);
  EXPECT_LT(f.FontDataSize, f.Face().fileBytes().size() / 2);
  // The reduced program parses again, keeps the glyphs and gives their widths.
  truetype::TrueTypeCollection reduced;
  reduced.Initialize(f.FontData);
  ASSERT_EQ(reduced.fonts_collection.size(), 1u);
  // Final widths are the face's advances truncated to thousandths (1366 × 1000 div 2048),
  // where shaping had rounded them to 667.
  EXPECT_EQ(f.Widths, (std::vector<int>{666, 666}));
}

TEST(DocumentFonts, PostScriptOutlinesAreEmbeddedWholeAsOpenType) {
  Document doc;
  TrpPDFFont& f = GetObjFont(doc.helper, font("Nimbus Sans", 9));
  ASSERT_TRUE(f.HasPostScriptOutlines()) << f.Face().filePath();
  f.SoftRemapString(u"A", false);
  WriteFontObjects(doc.helper, f, false);
  const std::string& file = doc.out.bytes();
  const size_t size = f.Face().fileBytes().size();
  EXPECT_EQ(file.find("3 0 obj\r\n<</Subtype /OpenType/Length " + std::to_string(size) + ">>"), 0u);
  EXPECT_NE(file.find("/FontFile3 3 0 R\r\n"), std::string::npos);
  EXPECT_NE(file.find("/Subtype /CIDFontType0\r\n/BaseFont /Nimbus#20Sans\r\n/CIDSystemInfo "),
            std::string::npos);
  EXPECT_EQ(file.find("/CIDToGIDMap"), std::string::npos);
  EXPECT_EQ(file.find("/FontFile2"), std::string::npos);
}

}  // namespace
}  // namespace pedido
