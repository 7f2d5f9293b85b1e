// Font programs deflated in pieces: the stream inflates to the program whatever was kept from
// before, and gives the same bytes whether the copied tables were deflated early or on the spot.
#include <gtest/gtest.h>
#include <zlib.h>

#include <numeric>

#include "pdf/FontProgramDeflate.h"
#include "pdf/GetObjFont.h"
#include "pdf/PdfOutput.h"
#include "pdf/TPDFGLobalFonts.h"
#include "pdf/TPDFObjectsHelper.h"
#include "pdf/TReferenceArray.h"

namespace pedido {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes inflated(const std::string& stream, size_t size) {
  Bytes out(size + 1);
  uLongf length = static_cast<uLongf>(out.size());
  const int code = uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(stream.data()),
                              static_cast<uLong>(stream.size()));
  EXPECT_EQ(code, Z_OK);
  out.resize(length);
  return out;
}

Bytes pattern(size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 13);
  return bytes;
}

TEST(FontProgramDeflate, PiecesJoinIntoTheProgram) {
  // A program of a rewritten head, two copied tables (the second padded) around a rewritten
  // middle, and a rewritten tail; and the same with a table that is not what it says.
  const Bytes first = pattern(3000, 1), second = pattern(1001, 2);
  Bytes program = pattern(100, 3);
  const size_t firstAt = program.size();
  program.insert(program.end(), first.begin(), first.end());
  const Bytes middle = pattern(500, 4);
  program.insert(program.end(), middle.begin(), middle.end());
  const size_t secondAt = program.size();
  program.insert(program.end(), second.begin(), second.end());
  program.insert(program.end(), 3, 0);
  program.push_back(9);
  const Bytes wrong = pattern(1001, 5);

  const struct {
    const char* what;
    std::vector<truetype::CopiedTable> copied;
  } cases[] = {
      {"no copied table", {}},
      {"two copied tables", {{firstAt, 3000, first}, {secondAt, 1004, second}}},
      {"a table that differs", {{firstAt, 3000, first}, {secondAt, 1004, wrong}}},
      {"a table out of order", {{secondAt, 1004, second}, {firstAt, 3000, first}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FontProgramDeflate deflates;
    const std::string cold = deflates.deflate(program, c.copied);
    EXPECT_EQ(inflated(cold, program.size()), program);
    EXPECT_EQ(deflates.deflate(program, c.copied), cold);  // from the kept pieces
  }
}

TEST(FontProgramDeflate, BytesMappedAgainAtTheSamePlaceAreDeflatedAgain) {
  Bytes source = pattern(2000, 6);
  FontProgramDeflate deflates;
  const std::vector<truetype::CopiedTable> copied = {{0, 2000, source}};
  EXPECT_EQ(inflated(deflates.deflate(source, copied), source.size()), source);
  const Bytes other = pattern(2000, 7);
  std::copy(other.begin(), other.end(), source.begin());  // same place, same size, other bytes
  EXPECT_EQ(inflated(deflates.deflate(source, copied), source.size()), source);
}

TEST(FontProgramDeflate, PreparedEarlyGivesTheSameStream) {
  PdfOutput out;
  TPDFGLobalFonts fonts;
  TReferenceArray pages;
  TPDFObjectsHelper helper;
  helper.FpdfStream = &out;
  helper.FFonts = &fonts;
  helper.FPageFonts = &pages;
  TrpFont arial;
  arial.Name = "Arial";
  TrpPDFFont& font = GetObjFont(helper, arial);
  font.SoftRemapString(u"Pedido nº 4711: ÁÉÍÓÚ", false);
  font.PackTTFFont();
  const std::span<const std::uint8_t> program = font.FontData.first(font.FontDataSize);
  ASSERT_FALSE(font.CopiedTables().empty());

  FontProgramDeflate onTheSpot;
  const std::string cold = onTheSpot.deflate(program, font.CopiedTables());
  FontProgramDeflate early;
  early.prepare(font.Face().fileBytes(), font.Face().faceIndex());
  EXPECT_EQ(early.deflate(program, font.CopiedTables()), cold);
  EXPECT_EQ(inflated(cold, program.size()), Bytes(program.begin(), program.end()));
  // The copied tables are most of the program.
  const size_t copied =
      std::accumulate(font.CopiedTables().begin(), font.CopiedTables().end(), size_t{0},
                      [](size_t sum, const truetype::CopiedTable& t) { return sum + t.length; });
  EXPECT_GT(copied * 2, program.size());
}

}  // namespace
}  // namespace pedido
