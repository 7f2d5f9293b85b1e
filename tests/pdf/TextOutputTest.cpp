// Memo text in the page content: placement, baselines, glyph strings and justification.
#include <gtest/gtest.h>

#include <cmath>

#include "pdf/MemoTextWriter.h"

namespace pedido {
namespace {

TRemapedString remapped(std::u16string data, int width, int spaces) {
  TRemapedString rs;
  rs.Data = std::move(data);
  rs.Width = width;
  rs.SpacesCount = spaces;
  return rs;
}

MemoTextBox box(TrpHAlign h, TrpVAlign v = vaTop, bool wordWrap = true) {
  MemoTextBox b;
  b.AbsLeft = 100;
  b.AbsTop = 200;
  b.cw = 104;  // 100 available between the gaps
  b.ch = 22.67716535;
  b.HAlign = h;
  b.VAlign = v;
  b.WordWrap = wordWrap;
  return b;
}

TEST(TextOutput, HorizontalPlacement) {
  // 7500 thousandths at 9 pt: 90 report units; 15000: 180, wider than the 100 available.
  const struct {
    TrpHAlign align;
    int width, spaces, flags;
    bool wordWrap;
    double left, lineWidth;
    bool justify;
  } cases[] = {
      {haLeft, 7500, 1, 3, true, 102, 90, false},
      {haRight, 7500, 1, 3, true, 112, 90, false},
      {haCenter, 7500, 1, 3, true, 107, 90, false},
      // Block alignment stretches every line but the last of a paragraph.
      {haBlock, 7500, 1, 1, true, 102, 100, true},
      {haBlock, 7500, 1, 3, true, 102, 90, false},
      {haBlock, 7500, 0, 1, true, 102, 90, false},
      // Too wide with spaces: squeezed to the available width from x0.
      {haRight, 15000, 2, 3, true, 102, 100, true},
      // Too wide without spaces: overflows to the left.
      {haRight, 15000, 0, 3, true, 22, 180, false},
      // Not wrapped: neither wrapped nor squeezed, cut by the clip.
      {haLeft, 15000, 2, 3, false, 102, 180, false},
  };
  for (const auto& c : cases) {
    const LinePlacement line =
        placeLine(box(c.align, vaTop, c.wordWrap), remapped(u"", c.width, c.spaces), 9, c.flags, 0);
    EXPECT_DOUBLE_EQ(line.left, c.left) << int(c.align) << " " << c.width;
    EXPECT_DOUBLE_EQ(line.width, c.lineWidth) << int(c.align) << " " << c.width;
    EXPECT_EQ(line.justify, c.justify) << int(c.align) << " " << c.width;
  }
  // An indent narrows the line and moves it right.
  EXPECT_DOUBLE_EQ(placeLine(box(haLeft), remapped(u"", 750, 0), 9, 1, 10).left, 112);
}

TEST(TextOutput, Baselines) {
  // One 9 pt line, LH 14 and LS 2, in a memo 22.67716535 high.
  EXPECT_DOUBLE_EQ(lineBaseline(box(haLeft, vaCenter), 14, 2, 9, 0, 1), 200 + 15.438582675);
  EXPECT_DOUBLE_EQ(lineBaseline(box(haLeft, vaTop), 14, 2, 9, 0, 1), 200 + 1 - 0.9 + 12);
  EXPECT_DOUBLE_EQ(lineBaseline(box(haLeft, vaTop), 14, 2, 9, 1, 2), 200 + 1 - 0.9 + 26);
  EXPECT_DOUBLE_EQ(lineBaseline(box(haLeft, vaBottom), 14, 2, 9, 1, 2),
                   200 + 1 - 0.9 + 20.67716535 - 2);
  // More lines than fit: the first baseline rises above the memo's top.
  EXPECT_LT(lineBaseline(box(haLeft, vaCenter), 14, 2, 9, 0, 4), 200);
}

TEST(TextOutput, GlyphStrings) {
  EXPECT_EQ(glyphString(remapped(u"\x24\x03\x25", 0, 1), false, 0), "<002400030025> Tj");
  EXPECT_EQ(glyphString(remapped(u"\xFFFF", 0, 0), false, 0), "<FFFF> Tj");
  // The fraction of 2.4 is spread: 2, 2, 3, 2, 3.
  const std::u16string five = u"\x24\x03\x24\x03\x24\x03\x24\x03\x24\x03\x24";
  EXPECT_EQ(glyphString(remapped(five, 0, 5), true, 2.4),
            "[<00240003>2<00240003>2<00240003>3<00240003>2<00240003>3<0024>] TJ");
  EXPECT_EQ(glyphString(remapped(five.substr(0, 6), 0, 3), true, -2.4),
            "[<00240003>-2<00240003>-2<00240003>-3<>] TJ");
  // Spaces whose share is 0 get no number; a space mapped to another glyph gets nothing.
  EXPECT_EQ(glyphString(remapped(u"\x03\x03\x01\x03", 0, 3), true, 0.5),
            "[<00030003>1<00010003>] TJ");
  // An adjustment that is no number, or beyond any line, never overflows its conversion.
  const std::u16string two = u"\x24\x03\x24";
  EXPECT_EQ(glyphString(remapped(two, 0, 1), true, std::nan("")), "[<002400030024>] TJ");
  EXPECT_EQ(glyphString(remapped(two, 0, 1), true, 1e300), "[<00240003>1000000000000<0024>] TJ");
}

}  // namespace
}  // namespace pedido
