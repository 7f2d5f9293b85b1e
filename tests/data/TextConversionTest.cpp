// Windows-1252, parameter markers and field names: the pure text work of the query layer.
#include <gtest/gtest.h>

#include "data/FieldNaming.h"
#include "data/ParameterScanner.h"
#include "platform/core/Win1252.h"

namespace pedido {
namespace {

// The bytes 0x80, 0x93 and 0x94 are where Windows-1252 differs from Latin-1, while 0xE9, 0xBA,
// 0xAA and 0xFF are bytes where the two agree, so both halves of the table are exercised.
TEST(Win1252Test, DecodesEveryByte) {
  EXPECT_EQ(decodeWin1252("Caf\xE9 \x80 \x93x\x94 \xBA\xAA \xFF"), u"Café € “x” ºª ÿ");
  // The undefined bytes survive as the C1 controls of the same value.
  EXPECT_EQ(decodeWin1252("\x81\x8D\x8F\x90\x9D"), u"\u0081\u008D\u008F\u0090\u009D");
  // The explicit lengths keep the embedded NUL in both strings; built from plain literals, both
  // would stop at it and only "a" would be compared.
  EXPECT_EQ(decodeWin1252(std::string_view("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(Win1252Test, EncodeRoundTripsAndRefusesWhatItCannotHold) {
  std::string all;
  // All 256 byte values are decoded and then encoded again. Undefined bytes decode to C1 controls
  // of the same value, so every byte has an image and the round trip must return the same 256
  // bytes.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(encodeWin1252(decodeWin1252(all)), all);
  EXPECT_EQ(encodeWin1252(u"Ñandú €"),
            "\xD1"
            "and\xFA \x80");
  // One character with no Windows-1252 byte makes the whole result nullopt: the encodable "000" in
  // front of it is not returned as a partial string.
  EXPECT_EQ(encodeWin1252(u"000\u4E2D"), std::nullopt);
  // U+0100 is the first code point past one byte, so keeping only the low byte of each code unit
  // would not pass this case.
  EXPECT_EQ(encodeWin1252(u"\u0100"), std::nullopt);
}

TEST(ParameterScannerTest, Cases) {
  using Names = std::vector<std::string>;
  // Each case pairs a statement with the text scanParameters must return, with every marker
  // replaced by ?, and the marker names in order of appearance, keeping duplicates and case.
  const struct {
    const char* sql;
    const char* expected;
    Names names;
  } cases[] = {
      {"WHERE A = :PROVEEDOR\r\n AND B=:PEDIDO",
       "WHERE A = ?\r\n AND B=?",
       {"PROVEEDOR", "PEDIDO"}},
      {"X = :p1 OR Y = :P1", "X = ? OR Y = ?", {"p1", "P1"}},
      {"A = ':NOPE' AND B = :SI", "A = ':NOPE' AND B = ?", {"SI"}},
      {"A = 'it''s :no' AND :B", "A = 'it''s :no' AND ?", {"B"}},
      {"SELECT \":X\" FROM T", "SELECT \":X\" FROM T", {}},
      {"A -- :comment\nB = :C", "A -- :comment\nB = ?", {"C"}},
      {"A /* :x */ = :Y_$2", "A /* :x */ = ?", {"Y_$2"}},
      {"A = : B, C = :", "A = : B, C = :", {}},
      {"'unclosed :X", "'unclosed :X", {}},
      {"TIPO='P' AND T.X=:PEDIDO", "TIPO='P' AND T.X=?", {"PEDIDO"}},
  };
  for (const auto& c : cases) {
    const ScannedStatement s = scanParameters(c.sql);
    // Streaming c.sql after each check names the failing case, because the loop shares one test
    // name.
    EXPECT_EQ(s.sql, c.expected) << c.sql;
    EXPECT_EQ(s.names, c.names) << c.sql;
  }
}

TEST(FieldNamingTest, RepeatedLabelsGetCounters) {
  using Names = std::vector<std::u16string>;
  const struct {
    Names labels;
    Names names;
  } cases[] = {
      {{u"PEDIDO", u"PROVEEDOR", u"OBSERVACIONES", u"PROVEEDOR", u"NOMBRE", u"OBSERVACIONES"},
       {u"PEDIDO", u"PROVEEDOR", u"OBSERVACIONES", u"PROVEEDOR_1", u"NOMBRE", u"OBSERVACIONES_1"}},
      {{u"A", u"A", u"A"}, {u"A", u"A_1", u"A_2"}},
      // Lookup ignores case, so naming does too.
      {{u"Nombre", u"NOMBRE"}, {u"Nombre", u"NOMBRE_1"}},
      // A generated name never takes one that is already given.
      {{u"A_1", u"A", u"A"}, {u"A_1", u"A", u"A_2"}},
      {{u"A", u"A", u"A_1"}, {u"A", u"A_1", u"A_1_1"}},
  };
  // Labels are named in order, so an earlier label keeps its plain name and a later repeat gets
  // the next free counter.
  for (const auto& c : cases) EXPECT_EQ(uniqueFieldNames(c.labels), c.names);
}

}  // namespace
}  // namespace pedido
