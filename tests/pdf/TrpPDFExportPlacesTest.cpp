// Places held for late objects: a document whose late objects are held and filled at the end
// is the document that draws them in place, once its streams are inflated.
#include <gtest/gtest.h>
#include <zlib.h>

#include <set>

#include "pdf/PdfErrors.h"
#include "pdf/TrpPDFExport.h"
#include "tests/pdf/PdfExportFixture.h"

namespace pedido {
namespace {

using namespace pedido::testing;
TrpMemoView& addMemo(TrpReportPage& page, double top, std::u16string text) {
  auto& memo = addView<TrpMemoView>(page, 20, top, 400, 20);
  memo.Memo = {std::move(text)};
  return memo;
}

// Three pages: two places amid page 0's content, one of them empty; a place at the very start
// of page 1, its only text (its font resource comes with the fill); none on page 2, which
// waits behind the held pages. The first memo has every glyph of the late ones: a font lists
// its glyphs in the order they are first drawn.
struct Document {
  std::vector<std::unique_ptr<TrpReportPage>> pages;
  std::set<const TrpComponent*> late;

  Document() {
    for (int i = 0; i < 3; ++i) pages.push_back(a4Page());
    TrpReportPage& first = *pages[0];
    addMemo(first, 20, u"Pedido 4711 / 2023, Página:");
    late.insert(&addMemo(first, 60, u"Página: 1 / 3"));
    addView<TrpShapeView>(first, 20, 100, 300, 50).Frame.SetColor(clGray);
    auto& nothing = addView<TrpShapeView>(first, 20, 160, 30, 30);
    nothing.Shape = skEllipse;  // not drawn by this writer
    late.insert(&nothing);
    addMemo(first, 200, u"Total");
    TrpReportPage& second = *pages[1];
    late.insert(&addMemo(second, 60, u"Página: 2 / 3"));
    addView<TrpShapeView>(second, 20, 100, 300, 50).SetColor(clGray);
    addMemo(*pages[2], 20, u"Fim");
  }
};

enum class Late { InPlace, Held, Omitted };

// Exports `doc` with its late objects drawn in place, held (then filled page by page in
// `fillOrder`; a page left out stays unfilled) or left out; the result passes qpdf --check.
std::string exportDocument(bool compressed, const Document& doc, Late late,
                           const std::vector<int>& fillOrder = {}) {
  auto filter = debugFilter();
  filter->Compressed = compressed;
  PdfOutput out;
  filter->SetTargetStream(&out);
  EXPECT_TRUE(filter->CanHoldPlaces());
  filter->Start();
  std::vector<std::vector<TrpComponent*>> held(doc.pages.size());
  for (size_t i = 0; i < doc.pages.size(); ++i) {
    filter->StartPage(*doc.pages[i], static_cast<int>(i));
    for (TrpComponent* obj : doc.pages[i]->AllObjects()) {
      if (!doc.late.contains(obj) || late == Late::InPlace) {
        filter->ExportObject(*obj);
      } else if (late == Late::Held) {
        filter->HoldPlace();
        held[i].push_back(obj);
      }
    }
    filter->FinishPage(*doc.pages[i], static_cast<int>(i));
  }
  for (const int page : fillOrder) filter->FillPlaces(page, held[static_cast<size_t>(page)]);
  filter->Finish();
  expectValidPdf(out.bytes());
  return out.bytes();
}

// The stream's bytes inflated; zlib checks the stream's checksum.
std::string inflate(std::string_view deflated) {
  z_stream z{};
  EXPECT_EQ(inflateInit(&z), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  z.avail_in = static_cast<uInt>(deflated.size());
  std::string out;
  int code = Z_OK;
  while (code == Z_OK) {
    char buffer[4096];
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    code = ::inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  EXPECT_EQ(code, Z_STREAM_END) << (z.msg ? z.msg : "");
  EXPECT_EQ(z.avail_in, 0u);
  inflateEnd(&z);
  return out;
}

// The document with every deflated stream written as it inflates, up to the cross-reference
// table (whose offsets then differ).
std::string inflated(const std::string& file) {
  const std::string_view marker = "/Filter/FlateDecode>>\r\nstream\r\n";
  std::string out;
  size_t at = 0;
  for (size_t found; (found = file.find(marker, at)) != std::string::npos;) {
    const size_t length = file.rfind("/Length ", found);
    const size_t data = found + marker.size();
    const size_t size = std::stoul(file.substr(length + 8, found - length - 8));
    const std::string stream = inflate(std::string_view(file).substr(data, size));
    out.append(file, at, length - at);
    out += "/Length " + std::to_string(stream.size()) + ">>\r\nstream\r\n" + stream;
    at = data + size;
  }
  out.append(file, at);
  return out.substr(0, out.rfind("\r\nxref\r\n"));
}

TEST(TrpPDFExportPlaces, HeldPagesEqualPagesDrawnInPlace) {
  const Document doc;
  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "compressed" : "uncompressed");
    const std::string inPlace = exportDocument(compressed, doc, Late::InPlace);
    const std::string omitted = exportDocument(compressed, doc, Late::Omitted);
    // Page 0 is filled after page 1, which must wait for it.
    const std::string held = exportDocument(compressed, doc, Late::Held, {1, 0});
    // Places never filled are written empty at Finish.
    const std::string unfilled = exportDocument(compressed, doc, Late::Held);
    ASSERT_NE(inPlace, omitted);
    // Uncompressed, the very same bytes: object order and numbering are those drawn in place.
    const auto plain = [&](const std::string& file) { return compressed ? inflated(file) : file; };
    EXPECT_EQ(plain(held), plain(inPlace));
    EXPECT_EQ(plain(unfilled), plain(omitted));
  }
}

TEST(TrpPDFExportPlaces, MisplacedCallsAreErrors) {
  const Document doc;
  TrpPDFExport filter;
  PdfOutput out;
  filter.SetTargetStream(&out);
  ASSERT_TRUE(filter.Start());
  EXPECT_THROW(filter.HoldPlace(), EPdfError);  // outside a page
  TrpReportPage& page = *doc.pages[0];
  filter.StartPage(page, 0);
  filter.HoldPlace();
  filter.HoldPlace();
  filter.FinishPage(page, 0);
  EXPECT_THROW(filter.StartPage(page, 0), EPdfError);  // still held
  std::vector<TrpComponent*> objects = page.AllObjects();
  const struct {
    int index;
    size_t count;
  } cases[] = {{0, 1}, {0, 3}, {1, 1}};  // too few, too many, a page with no places
  for (const auto& c : cases) {
    try {
      filter.FillPlaces(c.index, std::span(objects).first(c.count));
      ADD_FAILURE() << c.count << " objects for page " << c.index;
    } catch (const EPdfError& e) {
      EXPECT_NE(e.message().find("place"), std::string::npos) << e.message();
    }
  }
  filter.FillPlaces(0, std::span(objects).first(2));
  EXPECT_THROW(filter.FillPlaces(0, std::span(objects).first(2)), EPdfError);  // filled before
  filter.Finish();
  expectValidPdf(out.bytes());
}

}  // namespace
}  // namespace pedido
