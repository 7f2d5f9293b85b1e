#include <gtest/gtest.h>

#include "pdf/FontFeatures.h"
#include "pdf/PdfFontName.h"

namespace pedido {
namespace {

TEST(FontName, StylesEscapesAndSubstitutes) {
  const struct {
    const char* face;
    std::u16string family;
    bool substituted, bold, italic;
    const char* expected;
  } cases[] = {
      {"Arial", u"Arial", false, false, false, "Arial"},
      {"Arial", u"Arial", false, true, false, "Arial,Bold"},
      {"Arial", u"Arial", false, false, true, "Arial,Italic"},
      {"Arial", u"Arial", false, true, true, "Arial,BoldItalic"},
      {"Times New Roman", u"Times New Roman", false, false, false, "Times#20New#20Roman"},
      // Bold and italic are simulated for this face: no suffix.
      {"Arial Black", u"Arial Black", false, true, true, "Arial#20Black"},
      {"Tahoma", u"Tahoma", false, true, true, "Tahoma,Bold"},
      // The face embedded in place of the requested one gives its own family name.
      {"Arial", u"Liberation Sans", true, true, false, "Liberation#20Sans,Bold"},
      // ... unless that name does not survive the 8-bit code page.
      {"Arial", u"Лібер", true, false, false, "Arial"},
      {"Arial", u"", true, false, false, "Arial"},
      // A face name beyond ASCII is replaced by the parsed family name, its bytes escaped.
      {"Señal", u"Señal Pro", false, false, false, "Se#F1al#20Pro"},
      {"a(b)c%d<e>f[g]h{i}j/k", u"", false, false, false,
       "a#28b#29c#25d#3Ce#3Ef#5Bg#5Dh#7Bi#7Dj#2Fk"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetFontName(c.face, c.family, c.substituted, c.bold, c.italic), c.expected) << c.face;
  }
}

TEST(FontFeatures, TableAndLigatureFreeListIgnoreCase) {
  EXPECT_TRUE(FontFeatures("arial").IsSingleCharacterWidth);
  EXPECT_FALSE(FontFeatures("Arial").BoldSimulated);
  EXPECT_TRUE(FontFeatures("ARIAL BLACK").BoldSimulated);
  EXPECT_TRUE(FontFeatures("Arial Black").IsSingleCharacterWidth);
  EXPECT_TRUE(FontFeatures("ＭＳ Ｐ明朝").ItalicSimulated);
  EXPECT_TRUE(FontFeatures("Tahoma").ItalicSimulated);
  EXPECT_FALSE(FontFeatures("Tahoma").BoldSimulated);
  EXPECT_TRUE(FontFeatures("Segoe UI Light").IsRTLAlignment);
  EXPECT_DOUBLE_EQ(FontFeatures("Cambria Math").VerticalShift, 2.25);
  EXPECT_FALSE(FontFeatures("Liberation Sans").IsSingleCharacterWidth);
  EXPECT_TRUE(IsLigaturelessFace("calibri light"));
  EXPECT_TRUE(IsLigaturelessFace("IBM Plex Sans Condensed"));
  EXPECT_FALSE(IsLigaturelessFace("Arial"));
}

}  // namespace
}  // namespace pedido
