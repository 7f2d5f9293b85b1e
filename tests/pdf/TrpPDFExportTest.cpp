/*
 * Checks the file structure TrpPDFExport writes: the exact bytes of an empty document, object
 * numbering and order, cross-reference offsets, page size and transparency group, information and
 * viewer-preference entries, a fresh identity for each export, page font resources, defaults and
 * permission values. Most tests use debugFilter with exportToMemory so the output can be compared
 * byte for byte. Page calls outside Start and Finish raise EPdfError, and so does a user password.
 */
#include "pdf/TrpPDFExport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "pdf/OrderPrintSettings.h"
#include "pdf/PdfErrors.h"
#include "pdf/TPDFGLobalFonts.h"
#include "tests/pdf/PdfExportFixture.h"

namespace pedido {
namespace {

using namespace pedido::testing;

// These are the encoded values the byte-for-byte test expects in debugFilter's document, used
// unchanged. kAuthor serves for both /Author and /Creator.
const char kFileId[] = "aa987f999645b5a089ad066dbd5a1553";
const char kDate[] = "<443A32303234313130383036353531392B303127303027>";
const char kAuthor[] = "<FEFF00420072006500760061006E00740061>";
const char kSubject[] =
    "<FEFF00420072006500760061006E0074006100200050004400460020006500780070006F00720074>";

// Same joiner as in the other tests, but it takes std::string items so constants can be
// concatenated inline.
std::string lines(std::initializer_list<std::string> items) {
  std::string text;
  for (const auto& item : items) text += item + "\r\n";
  return text;
}

// Every object the cross-reference table lists starts at its recorded offset, and startxref
// points at the table.
void expectOffsetsMatch(const std::string& file) {
  // The +2 skips the CRLF before "xref", which gives the offset startxref must name.
  const size_t xref = file.rfind("\r\nxref\r\n") + 2;
  // rfind returns npos when nothing is found, and npos + 2 wraps around in size_t arithmetic, so
  // the check compares against that wrapped value.
  ASSERT_NE(xref, std::string::npos + 2);
  // Only in-use entries match. The free entry 0 ends in "65535 f", so the first match belongs to
  // object 1.
  const std::regex entry(R"((\d{10}) 00000 n\r\n)");
  int id = 1;
  for (auto it = std::sregex_iterator(file.begin() + xref, file.end(), entry);
       it != std::sregex_iterator(); ++it, ++id) {
    const size_t offset = std::stoull((*it)[1]);
    // Compares "<id> 0 obj", whose length is the id's digit count plus 6 for " 0 obj".
    EXPECT_EQ(file.compare(offset, std::to_string(id).size() + 6, std::to_string(id) + " 0 obj"), 0)
        << "object " << id;
  }
  // The number after startxref must equal the table's offset, followed directly by the end marker.
  EXPECT_NE(file.find("startxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n"), std::string::npos);
}

TEST(TrpPDFExport, DocumentWithoutPagesByteForByte) {
  auto filter = debugFilter();
  const std::string file = exportToMemory(*filter, {});
  // The second header line is a comment of four bytes above 127. Together the two lines are 10 + 7
  // = 17 bytes, so object 1 starts at offset 17.
  const std::string head = "%PDF-1.7\r\n%\xE2\xE3\xCF\xD3\r\n";
  const std::string tree = lines({"1 0 obj", "<<", "/Type /Pages", "/Count 0", ">>", "endobj"});
  const std::string info = lines(
      {"2 0 obj", "<<", std::string("/Author ") + kAuthor, std::string("/Subject ") + kSubject,
       std::string("/Creator ") + kAuthor, std::string("/CreationDate ") + kDate,
       std::string("/ModDate ") + kDate, ">>", "endobj"});
  const std::string catalog =
      lines({"3 0 obj", "<<", "/Type /Catalog", "/Version /1.7", "/MarkInfo << /Marked true >>",
             "/Pages 1 0 R", "/PageMode /UseNone", "/ViewerPreferences <<", "/PrintScaling /None",
             ">>", ">>", "endobj"});
  char entries[128];
  // Each entry is a zero-padded ten-digit offset in a 20-byte line; three entries need 60 bytes
  // plus the terminator, which fits in 128. The offsets are the running sums of the objects before
  // each one.
  std::snprintf(entries, sizeof entries, "%010zu 00000 n\r\n%010zu 00000 n\r\n%010zu 00000 n\r\n",
                head.size(), head.size() + tree.size(), head.size() + tree.size() + info.size());
  // The table follows the catalog directly, so its offset is the size of everything before it.
  const size_t startxref = head.size() + tree.size() + info.size() + catalog.size();
  const std::string expected = head + tree + info + catalog +
                               "xref\r\n0 4\r\n0000000000 65535 f\r\n" + entries +
                               lines({"trailer", "<<", "/Size 4", "/Root 3 0 R", "/Info 2 0 R",
                                      std::string("/ID [<") + kFileId + "><" + kFileId + ">]", ">>",
                                      "startxref", std::to_string(startxref), "%%EOF"});
  EXPECT_EQ(file, expected);
}

TEST(TrpPDFExport, TwoPagesInObjectOrder) {
  auto first = a4Page();
  auto second = a4Page();
  addView<TrpShapeView>(*second, 10, 10, 50, 20).Frame.SetColor(clGray);
  auto filter = debugFilter();
  const std::string file = exportToMemory(*filter, {first.get(), second.get()});
  // 1 page tree, 2 page, 3 its content, 4 page, 5 its content, 6 information, 7 catalog.
  std::vector<size_t> positions;
  for (const char* header : {"3 0 obj", "2 0 obj", "5 0 obj", "4 0 obj", "1 0 obj", "6 0 obj",
                             "7 0 obj", "xref", "trailer"}) {
    // The search includes the leading "\n" so that "xref" matches the table line and not
    // "startxref". The expected order is each content stream before its page, the page tree after
    // the pages, then the information and the catalog.
    positions.push_back(file.find(std::string("\n") + header + "\r\n"));
    ASSERT_NE(positions.back(), std::string::npos) << header;
  }
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  EXPECT_NE(file.find(lines(
                {"2 0 obj", "<<", "/Type /Page", "/MediaBox [0 0 595.50 842.25 ]", "/Parent 1 0 R",
                 "/Group << /Type /Group /S /Transparency /CS /DeviceRGB >>", "/Resources << ",
                 "/ProcSet [/PDF /Text /ImageC ]", ">>", "/Contents 3 0 R", ">>", "endobj"})),
            std::string::npos);
  // An empty page still gets a content stream: Length 0, with a single "\n" between stream and
  // endstream.
  EXPECT_NE(file.find("3 0 obj\r\n<</Length 0>>\r\nstream\r\n\nendstream\r\n"), std::string::npos);
  EXPECT_NE(file.find("/Kids [2 0 R 4 0 R]\r\n/Count 2\r\n"), std::string::npos);
  // Seven objects plus the free entry 0 give a count of 8.
  EXPECT_NE(file.find("xref\r\n0 8\r\n0000000000 65535 f\r\n"), std::string::npos);
  EXPECT_NE(file.find("/Size 8\r\n/Root 7 0 R\r\n/Info 6 0 R\r\n"), std::string::npos);
  expectOffsetsMatch(file);
}

TEST(TrpPDFExport, PageSizeAndTransparencyFollowThePage) {
  auto a5 = a4Page();
  a5->SetPaperSize(TrpReportPage::kCustomPaper);
  a5->SetPaperWidth(148);
  a5->SetPaperHeight(210);
  auto filter = debugFilter();
  filter->Transparency = false;
  auto a4 = a4Page();
  const std::string file = exportToMemory(*filter, {a4.get(), a5.get()});
  EXPECT_NE(file.find("/MediaBox [0 0 595.50 842.25 ]"), std::string::npos);
  // 148 × 210 mm custom paper gives this MediaBox, while the A4 page keeps its own.
  EXPECT_NE(file.find("/MediaBox [0 0 419.25 595.50 ]"), std::string::npos);  // 559 x 794
  // With Transparency off, no page carries the transparency group.
  EXPECT_EQ(file.find("/Group"), std::string::npos);
}

TEST(TrpPDFExport, InformationAndViewerPreferences) {
  auto filter = debugFilter();
  filter->Title = u"Pedido \u00D1 \U0001F600";
  filter->Producer = u"";
  filter->Keywords = u"abc";
  filter->HideToolbar = filter->HideMenubar = filter->HideWindowUI = true;
  filter->FitWindow = filter->CenterWindow = filter->PrintScaling = true;
  filter->Outline = true;
  const std::string file = exportToMemory(*filter, {});
  // The title is written as UTF-16 hex after the FEFF mark. U+00D1 is stored as 00D1, and U+1F600
  // becomes the surrogate pair D83D DE00.
  EXPECT_NE(file.find("/Title <FEFF00500065006400690064006F002000D10020D83DDE00>\r\n"
                      "/Author "),
            std::string::npos);
  EXPECT_NE(file.find("/Keywords <FEFF006100620063>\r\n/Creator "), std::string::npos);
  // An empty Producer leaves the entry out entirely.
  EXPECT_EQ(file.find("/Producer"), std::string::npos);
  EXPECT_NE(file.find(lines({"/PageMode /UseOutlines", "/ViewerPreferences <<",
                             "/DisplayDocTitle true", "/HideToolbar true", "/HideMenubar true",
                             "/HideWindowUI true", "/FitWindow true", "/CenterWindow true", ">>"})),
            std::string::npos);
  // PrintScaling true omits the entry; the default false writes /PrintScaling /None, as in the
  // empty-document test.
  EXPECT_EQ(file.find("/PrintScaling"), std::string::npos);
}

TEST(TrpPDFExport, IdentityIsFreshForEveryExport) {
  TrpPDFExport filter;
  filter.Compressed = false;
  const std::string first = exportToMemory(filter, {});
  const std::string firstId = filter.FileID();
  const std::string second = exportToMemory(filter, {});
  // A plain filter with the real stamp: each export must draw a new 32-digit lowercase hex
  // identity, which is the MD5 of ID() and is written twice in the trailer.
  EXPECT_TRUE(std::regex_match(firstId, std::regex("[0-9a-f]{32}")));
  EXPECT_NE(filter.FileID(), firstId);
  EXPECT_NE(first.find("/ID [<" + firstId + "><" + firstId + ">]"), std::string::npos);
  EXPECT_EQ(md5Hex(filter.ID()), filter.FileID());
  // The real clock's date with the real offset's suffix.
  EXPECT_TRUE(std::regex_match(filter.CreationDateTime(), std::regex(R"(\d{14}[+-]\d\d'\d\d')")));
}

// A test filter that reaches the document state, as the font part will.
class FontSeamFilter : public TrpPDFExport {
 public:
  // Registers a font for the reference only when IndexByReference finds none, then records the
  // reference on the page each time it is called, repeats included.
  void AddPageFont(int reference) {
    if (FFonts->IndexByReference(reference) < 0) {
      auto font = std::make_unique<TrpPDFFont>();
      font->Reference = reference;
      FFonts->AddFont(std::move(font));
    }
    FPageFonts->Add(reference);
  }
  // Takes the next object number from the cross-reference table.
  int Reserve() { return FPOH.UpdateXRef(); }
};

TEST(TrpPDFExport, PageFontResourcesInOrderOfFirstUse) {
  FontSeamFilter filter;
  filter.Compressed = false;
  filter.StampSource = fixedStamp;
  PdfOutput out;
  filter.SetTargetStream(&out);
  auto page = a4Page();
  ASSERT_TRUE(filter.Start());
  filter.StartPage(*page, 0);
  const int f0 = filter.Reserve();
  const int f1 = filter.Reserve();
  filter.AddPageFont(f0);
  filter.AddPageFont(f1);
  filter.AddPageFont(f0);
  filter.FinishPage(*page, 0);
  // f0 is used twice but listed once, and the names F0, F1 follow first use. The reserved numbers
  // 3 and 4 appear in the resources, and the content stream takes 5.
  EXPECT_NE(out.bytes().find("/Resources << \r\n/Font << /F0 3 0 R /F1 4 0 R >>\r\n/ProcSet"),
            std::string::npos);
  EXPECT_NE(out.bytes().find("/Contents 5 0 R"), std::string::npos);
}

TEST(TrpPDFExport, ExportingTwiceRestartsTheNumbering) {
  auto filter = debugFilter();
  auto page = a4Page();
  const std::string first = exportToMemory(*filter, {page.get()});
  const std::string second = exportToMemory(*filter, {page.get()});
  // With debugFilter's fixed stamp, a second export on the same filter must give identical bytes,
  // so numbering and document state are rebuilt by each Start.
  EXPECT_EQ(first, second);
}

TEST(TrpPDFExport, CallsOutsideADocumentAreErrors) {
  TrpPDFExport filter;
  auto page = a4Page();
  // Page calls before Start throw, while Finish with no document open does nothing.
  EXPECT_THROW(filter.StartPage(*page, 0), EPdfError);
  EXPECT_THROW(filter.FinishPage(*page, 0), EPdfError);
  EXPECT_NO_THROW(filter.Finish());
}

TEST(TrpPDFExport, DefaultsAndOrderPrintSettings) {
  TrpPDFExport filter;
  EXPECT_TRUE(filter.Compressed);
  EXPECT_FALSE(filter.EmbeddedFonts);
  EXPECT_TRUE(filter.Transparency);
  EXPECT_FALSE(filter.PrintScaling);
  EXPECT_EQ(filter.PDFVersion, pv17);
  EXPECT_EQ(filter.Author, u"Brevanta");
  EXPECT_EQ(filter.Subject, u"Brevanta PDF export");
  EXPECT_EQ(filter.Creator, u"Brevanta");
  EXPECT_TRUE(filter.Title.empty() && filter.Producer.empty() && filter.Keywords.empty());
  EXPECT_TRUE(filter.ShowDialog);
  EXPECT_EQ(filter.ProtectionFlags(), TrpPDFEncBits::all());
  // applyOrderPrintSettings turns off the dialog and progress, turns on font embedding, keeps
  // compression and sets a font subset.
  applyOrderPrintSettings(filter);
  EXPECT_FALSE(filter.ShowDialog);
  EXPECT_FALSE(filter.ShowProgress);
  EXPECT_TRUE(filter.EmbeddedFonts);
  EXPECT_TRUE(filter.Compressed);
  EXPECT_EQ(filter.InteractiveFormsFontSubset, "A-Z,a-z,0-9,#43-#47 ");
  EXPECT_EQ(filter.EncBits(), -4);
}

TEST(TrpPDFExport, PermissionValues) {
  // Traced from the values: no flags gives −64, ePrint adds 4 to make −60, eCopy adds 16 to make
  // −44, and all flags together reach −4.
  const std::pair<TrpPDFEncBits, int32_t> cases[] = {
      {TrpPDFEncBits::all(), -4},
      {{ePrint}, -60},
      {{ePrint, eCopy}, -44},
      {{}, -64},
  };
  TrpPDFExport filter;
  for (const auto& [flags, value] : cases) {
    filter.SetProtectionFlags(flags);
    EXPECT_EQ(filter.EncBits(), value) << flags.value();
  }
}

TEST(TrpPDFExport, NoEncryptionWithoutPasswords) {
  auto filter = debugFilter();
  filter->SetProtectionFlags({ePrint});
  const std::string file = exportToMemory(*filter, {});
  EXPECT_EQ(file.find("/Encrypt"), std::string::npos);
  // Passwords would ask for a protection this writer does not give: refused, not ignored.
  filter->UserPassword = "secret";
  PdfOutput out;
  filter->SetTargetStream(&out);
  // A user password makes Start throw before any byte reaches the output.
  EXPECT_THROW(filter->Start(), EPdfError);
  EXPECT_EQ(out.bytes(), "");
}

}  // namespace
}  // namespace pedido
