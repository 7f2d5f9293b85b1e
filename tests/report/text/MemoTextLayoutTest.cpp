#include "report/text/MemoTextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fonts/FontService.h"

namespace pedido {
namespace {

class MemoLayout : public testing::Test {
 protected:
  void SetUp() override {
    InstallMemoTextLayout();
    memo.SetParentFont(false);
    memo.Font().Height = -12;  // 9 pt: line pitch 14
  }
  // The narrowest memo (GapX 2, no side lines) that holds `text` on one line at 9 pt.
  static double widthFor(std::u16string_view text) {
    const int32_t units =
        FontService::instance().measureFont("Arial", false, false, 75)->textWidth(text);
    return std::ceil(units / 6.25) + 3;
  }

  TrpMemoView memo;
};

TEST_F(MemoLayout, TextRectangle) {
  struct Case {
    const char* name;
    double left, width, height, frameWidth;
    TrpFrameTypes sides;
    bool shadow;
    TRect expected;
  };
  const TrpFrameTypes all{ftLeft, ftTop, ftRight, ftBottom};
  const Case cases[] = {
      // Round(506.45702) - 4 + 1 = 503 wide: a wrap width of 3144 layout units.
      {"no frame", 0, 506.45702, 20, 1, {}, false, {2, 1, 505, 20}},
      // 394 wide: Round(2462.5) = 2462 layout units.
      {"no frame, narrower", 0, 396.85065, 20, 1, {}, false, {2, 1, 396, 20}},
      {"lines of width 1 take nothing", 0, 506.45702, 20, 1, all, false, {2, 1, 505, 20}},
      {"lines of width 2", 0, 506.45702, 20, 2, all, false, {2, 1, 504, 19}},
      {"shadow", 0, 506.45702, 20, 1, {}, true, {2, 1, 501, 16}},
      {"position rounds ties to even", 10.5, 100, 20, 1, {}, false, {12, 1, 109, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memo.SetBounds(c.left, 0, c.width, c.height);
    memo.Frame.SetWidth(c.frameWidth);
    memo.Frame.Typ = c.sides;
    memo.Frame.DropShadow = c.shadow;
    EXPECT_EQ(MemoTextRect(memo), c.expected);
  }
}

TEST_F(MemoLayout, NeededHeight) {
  memo.SetBounds(0, 0, 300, 20);
  memo.Frame.Typ = {ftBottom};
  // One line: Round(14 + 2 + 0.5) = Round(16.5) = 16; two: Round(28 + 2.5) = 30.
  memo.Memo = {u"Tornillo"};
  EXPECT_EQ(memo.CalcHeight(), 16);
  EXPECT_EQ(memo.FTextRect, MemoTextRect(memo));
  memo.Memo = {u"Tornillo", u"Arandela"};
  EXPECT_EQ(memo.CalcHeight(), 30);
  // Auto width and sideways text are laid out without the memo's width limiting them.
  memo.Memo = {u"Tornillo hexagonal M8"};
  memo.SetWidth(20);
  memo.SetAutoWidth(true);
  EXPECT_EQ(memo.CalcHeight(), 16);
  memo.SetAutoWidth(false);
  memo.Rotation = 90;  // the needed "height" runs along the text: its width
  memo.Frame.Typ = {};
  const int32_t units =
      FontService::instance().measureFont("Arial", false, false, 75)->textWidth(memo.Memo[0]);
  EXPECT_EQ(memo.CalcHeight(), std::nearbyint(units / 6.25 + 4));
  memo.Rotation = 0;
  // No text: the gaps alone.
  memo.Frame.Typ = {};
  memo.Memo.clear();
  EXPECT_EQ(memo.CalcHeight(), 2);
}

TEST_F(MemoLayout, DrawPartKeepsTheLinesThatFit) {
  const std::vector<std::u16string> text{u"uno", u"", u"tres", u"cuatro", u"cinco"};

  // Height 42 gives R = 42: three 14-unit lines exactly, so the unused space is 0.0001.
  memo.SetBounds(0, 0, 300, 42);
  memo.FPartMemo = u"uno\r\n\r\ntres\r\ncuatro\r\ncinco\r\n";
  EXPECT_DOUBLE_EQ(memo.DrawPart(), 0.0001 + 2);
  EXPECT_EQ(memo.Memo, (std::vector<std::u16string>{u"uno", u" ", u"tres"}));
  EXPECT_EQ(memo.FPartMemo, u"cuatro\r\ncinco\r\n");
  EXPECT_FALSE(memo.LastParaBreak());

  // Height 13: no line fits; everything goes on, blank lines as single spaces.
  memo.SetBounds(0, 0, 300, 13);
  memo.SetText(u"");
  memo.FPartMemo = u"uno\r\n\r\ntres\r\n";
  EXPECT_EQ(memo.DrawPart(), 13);
  EXPECT_TRUE(memo.Memo.empty());
  EXPECT_EQ(memo.FPartMemo, u"uno\r\n \r\ntres\r\n");
}

TEST_F(MemoLayout, AContinuedParagraphGetsTheFullWidthAndNoStartFlag) {
  // Wide enough for "bbb ccc", but the paragraph indent pushes "bbb" off the first line.
  memo.SetBounds(0, 0, widthFor(u"bbb ccc"), 14);
  memo.ParagraphGap = 10;
  memo.FPartMemo = u"aaa bbb ccc ddd";

  memo.DrawPart();
  EXPECT_EQ(memo.Memo, std::vector<std::u16string>{u"aaa "});
  EXPECT_EQ(memo.FPartMemo, u"bbb ccc ddd\r\n");
  EXPECT_TRUE(memo.LastParaBreak());

  // What writing the part to the prepared pages does with the flags.
  memo.SetFirstParaBreak(memo.LastParaBreak());
  memo.SetLastParaBreak(false);
  memo.DrawPart();
  EXPECT_EQ(memo.Memo, std::vector<std::u16string>{u"bbb ccc "});
  EXPECT_EQ(memo.FPartMemo, u"ddd\r\n");
  EXPECT_EQ(TrpDrawText::ProcessWide().Text().Flags(0), 0);  // neither start nor end
}

}  // namespace
}  // namespace pedido
