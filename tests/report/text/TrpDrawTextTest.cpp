#include "report/text/TrpDrawText.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fonts/FontService.h"

namespace pedido {
namespace {

constexpr double k = 6.25;  // layout units per report unit

TrpFont arial(int height) {
  TrpFont font;
  font.Height = height;
  return font;
}

// What a memo hands the layout object: font, options, gaps and a text rectangle.
struct Memo {
  int fontHeight = -13;  // 10 pt
  int width = 200;       // text rectangle, report units
  int height = 1000;
  double paragraphGap = 0;
  double charSpacing = 0;
  double lineSpacing = 2;
  bool wordWrap = true;
};

class DrawText : public testing::Test {
 protected:
  std::vector<std::u16string> wrap(const Memo& s, const std::vector<std::u16string>& text,
                                   bool firstParaBreak = false) {
    dt.SetFont(arial(s.fontHeight));
    dt.SetOptions(s.wordWrap, false, false, false, true, true, 0);
    dt.SetGaps(s.paragraphGap, s.charSpacing, s.lineSpacing);
    const TRect r{0, 0, s.width, s.height - 1};
    dt.SetDimensions(1, 1, 1, r, r);
    dt.SetText(text, firstParaBreak, 0);
    std::vector<std::u16string> lines;
    for (size_t i = 0; i < dt.Text().Count(); ++i) lines.push_back(dt.Text()[i]);
    return lines;
  }
  std::vector<int> flags() const {
    std::vector<int> out;
    for (size_t i = 0; i < dt.Text().Count(); ++i) out.push_back(dt.Text().Flags(i));
    return out;
  }
  // Advance of a text in layout units, as the layout measures it.
  // At 83 pixels to the em for 10 pt, 75 for 9 pt.
  static int32_t measure(std::u16string_view text, int pixels = 83) {
    return FontService::instance().measureFont("Arial", false, false, pixels)->textWidth(text);
  }
  // The narrowest text rectangle that holds `text` on one line.
  static int widthFor(std::u16string_view text, int pixels = 83) {
    return static_cast<int>(std::ceil(measure(text, pixels) / k));
  }
  // A word (no blanks) measuring exactly `target` layout units at 10 pt.
  static std::u16string wordOfWidth(int32_t target) {
    const std::u16string alphabet = u"ilajm.";
    std::vector<int> from(target + 1, -1);  // from[w]: index of a letter ending a word of width w
    from[0] = 0;
    for (int32_t w = 1; w <= target; ++w)
      for (size_t c = 0; c < alphabet.size() && from[w] < 0; ++c) {
        const int32_t a = measure(alphabet.substr(c, 1));
        if (a <= w && from[w - a] >= 0) from[w] = static_cast<int>(c);
      }
    EXPECT_GE(from[target], 0) << "no word of width " << target;
    std::u16string word;
    for (int32_t w = target; w > 0 && from[w] >= 0; w -= measure(alphabet.substr(from[w], 1)))
      word += alphabet[from[w]];
    return word;
  }

  TrpDrawText dt;
};

TEST_F(DrawText, LineHeightsOfTheTemplateFonts) {
  struct Case {
    int height, points, fontHeight;
    double lineHeight;
  };
  const Case cases[] = {{-9, 7, 58, 11.28},   {-11, 8, 67, 12.72}, {-12, 9, 75, 14},
                        {-13, 10, 83, 15.28}, {-16, 12, 100, 18},  {-27, 20, 167, 28.72}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    dt.SetFont(arial(c.height));
    dt.SetGaps(0, 0, 2);
    EXPECT_EQ(dt.FontSize(), c.points);
    EXPECT_EQ(dt.FontHeight(), c.fontHeight);
    EXPECT_NEAR(dt.LineHeight(), c.lineHeight, 1e-9);
  }
}

TEST_F(DrawText, WrapWidthRoundsTiesToEven) {
  // 503 report units give 3144 layout units; 394 give Round(2462.5) = 2462, not 2463.
  for (auto [width, units] : {std::pair{503, 3144}, {394, 2462}}) {
    SCOPED_TRACE(width);
    const std::u16string fits = wordOfWidth(units);
    const std::u16string over = wordOfWidth(units + 1);
    EXPECT_EQ(wrap({.width = width}, {fits}).size(), 1u);
    EXPECT_FALSE(dt.ForcedWordBreak());
    EXPECT_EQ(wrap({.width = width}, {over}).size(), 2u);
    EXPECT_TRUE(dt.ForcedWordBreak());
  }
}

TEST_F(DrawText, TextOfExactlyTheFirstLineWidthStaysOnOneLine) {
  const std::u16string text = u"Pedido de compra";
  const int32_t T = measure(text);
  // The paragraph gap narrows the first line to exactly T, then to T - 1.
  const double exact = 1000 - T / k;
  EXPECT_EQ(wrap({.width = 1000, .paragraphGap = exact}, {text}).size(), 1u);
  EXPECT_EQ(wrap({.width = 1000, .paragraphGap = exact + 1 / k}, {text}),
            (std::vector<std::u16string>{u"Pedido de", u"compra"}));
}

TEST_F(DrawText, BreaksOnlyAtBlanks) {
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string fits;  // the rectangle is just wide enough for this
    std::vector<std::u16string> lines;
    bool forced;
  };
  const Case cases[] = {
      {"one blank: dropped", u"Hola mundo", u"Hola mund", {u"Hola", u"mundo"}, false},
      {"two blanks: one stays", u"Hola  mundo", u"Hola  mund", {u"Hola ", u"mundo"}, false},
      {"no break at tab, NBSP or hyphen",
       u"a\tb\u00A0c-d",
       u"a\tb\u00A0c-",
       {u"a\tb\u00A0c-", u"d"},
       true},
      {"word wider than the line",
       u"Supercalifragilistico",
       u"Supercalifr",
       {u"Supercalif", u"ragilistic", u"o"},
       true},
      {"char wider than the line", u"WWW", u"", {u"W", u"W", u"W"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int width = widthFor(c.fits);
    const auto lines = wrap({.width = width}, {c.text});
    if (std::string(c.name) == "word wider than the line") {
      // Cut after the last character that fits, no hyphen; every piece fits.
      ASSERT_GE(lines.size(), 2u);
      for (const auto& line : lines) EXPECT_LE(measure(line), width * k);
      std::u16string joined;
      for (const auto& line : lines) joined += line;
      EXPECT_EQ(joined, c.text);
    } else {
      EXPECT_EQ(lines, c.lines);
    }
    EXPECT_EQ(dt.ForcedWordBreak(), c.forced);
  }
  // A character beyond the basic plane is never split between two lines.
  EXPECT_EQ(wrap({.width = 0}, {u"\U0001D400\U0001D401"}),
            (std::vector<std::u16string>{u"\U0001D400", u"\U0001D401"}));
  // A one-character line is never wrapped, however narrow the rectangle.
  EXPECT_EQ(wrap({.width = 1}, {u"W"}), std::vector<std::u16string>{u"W"});
}

TEST_F(DrawText, ParagraphFlagsAndEmptyLines) {
  const int width = widthFor(u"uno dos");
  EXPECT_EQ(wrap({.width = width}, {u"uno dos tres cuatro", u"", u"cinco"}),
            (std::vector<std::u16string>{u"uno dos", u"tres", u"cuatro", u" ", u"cinco"}));
  EXPECT_EQ(flags(), (std::vector<int>{1, 0, 2, 3, 3}));
  EXPECT_EQ(dt.WrappedText(), u"uno dos\r\ntres\r\ncuatro\r\n \r\ncinco\r\n");
  EXPECT_EQ(dt.GetInBoundsText(), u"uno dos tres cuatro\r\n \r\ncinco\r\n");

  dt.SetParaBreaks(true, true);
  EXPECT_EQ(flags(), (std::vector<int>{0, 0, 2, 3, 1}));
  EXPECT_EQ(dt.Text().Flags(99), 0);  // past the end reads 0

  // WordWrap off: every source line is one line with both flags, however long.
  EXPECT_EQ(wrap({.width = 5, .wordWrap = false}, {u"uno dos tres", u"cuatro"}).size(), 2u);
  EXPECT_EQ(flags(), (std::vector<int>{3, 3}));

  // No source lines: nothing to wrap, no height.
  EXPECT_TRUE(wrap({}, {}).empty());
  EXPECT_EQ(dt.CalcHeight(), 0);
  dt.SetParaBreaks(true, true);  // on an empty result: nothing happens
}

TEST_F(DrawText, ParagraphGapIndentsFirstLinesUnlessTheParagraphContinues) {
  const int width = static_cast<int>(measure(u"uno dos") / k) + 1;
  const Memo indented{.width = width, .paragraphGap = 10};
  EXPECT_EQ(wrap(indented, {u"uno dos"}), (std::vector<std::u16string>{u"uno", u"dos"}));
  EXPECT_EQ(wrap(indented, {u"uno dos"}, true), std::vector<std::u16string>{u"uno dos"});
  // CalcWidth counts the indent on paragraph starts only.
  wrap(indented, {u"uno dos"});
  EXPECT_DOUBLE_EQ(dt.CalcWidth(), (measure(u"uno") + 62) / k);
}

TEST_F(DrawText, CharacterSpacingFollowsEveryCharacter) {
  const std::u16string text = u"abc def";
  const int32_t T = measure(text) + 7 * 6;    // 0.96 report units = 6 layout units per character
  const int width = static_cast<int>(T / k);  // just too narrow
  EXPECT_EQ(wrap({.width = width, .charSpacing = 0.96}, {text}).size(), 2u);
  EXPECT_EQ(wrap({.width = width + 1, .charSpacing = 0.96}, {text}).size(), 1u);
}

TEST_F(DrawText, HeightOfWrappedText) {
  // 9 pt: pitch 75 / 6.25 + 2 = 14, and Arial's cell (84 units) fits in it: no allowance.
  wrap({.fontHeight = -12}, {u"uno", u"dos"});
  EXPECT_DOUBLE_EQ(dt.CalcHeight(), 28);
  // 20 pt: the cell (186 units) is taller than 167 + 12.5, so the last line gets the rest.
  wrap({.fontHeight = -27}, {u"uno"});
  EXPECT_NEAR(dt.CalcHeight(), 28.72 + (186 / k - 28.72), 1e-9);
  // Not Wysiwyg: whole screen pixels per line, MulDiv(10, 96, 72) = 13, plus the spacing.
  wrap({}, {u"uno", u"dos"});
  dt.SetOptions(true, false, false, false, true, false, 0);
  EXPECT_DOUBLE_EQ(dt.CalcHeight(), 2 * 15);
  // Negative spacing is not taken off the last line.
  wrap({.fontHeight = -12, .lineSpacing = -1}, {u"a", u"b", u"c"});
  EXPECT_NEAR(dt.CalcHeight(), 3 * (75 / k - 1) + (84 / k - (75 / k - 1)) + 1, 1e-9);
}

TEST_F(DrawText, CutAtTheBottomOfTheTextRectangle) {
  const std::vector<std::u16string> text{u"uno", u"", u"tres", u"cuatro", u"cinco"};
  bool paraBreak = true;

  // R = 42 holds three 14-unit lines exactly.
  wrap({.fontHeight = -12, .height = 42}, text);
  EXPECT_EQ(dt.GetOutBoundsText(paraBreak), u"cuatro\r\ncinco\r\n");
  EXPECT_FALSE(paraBreak);
  EXPECT_EQ(dt.GetInBoundsText(), u"uno\r\n \r\ntres\r\n");
  EXPECT_EQ(dt.Text().Count(), 3u);
  EXPECT_DOUBLE_EQ(dt.UnusedSpace(), 0.0001);

  // R = 13: no line fits, the whole text goes on.
  wrap({.fontHeight = -12, .height = 13}, text);
  EXPECT_EQ(dt.GetOutBoundsText(paraBreak), u"uno\r\n \r\ntres\r\ncuatro\r\ncinco\r\n");
  EXPECT_EQ(dt.GetInBoundsText(), u"");
  EXPECT_DOUBLE_EQ(dt.UnusedSpace(), 0);

  // Everything fits: nothing is cut; R = 50 leaves 8 below three slots.
  wrap({.fontHeight = -12, .height = 100}, text);
  EXPECT_EQ(dt.GetOutBoundsText(paraBreak), u"");
  EXPECT_EQ(dt.GetInBoundsText(), u"uno\r\n \r\ntres\r\ncuatro\r\ncinco\r\n");
  wrap({.fontHeight = -12, .height = 50}, text);
  EXPECT_DOUBLE_EQ(dt.UnusedSpace(), 8);
}

TEST_F(DrawText, CutInsideASourceLineDropsOneLeadingBlank) {
  const int width = widthFor(u"uno dos", 75);
  // "uno dos" | "tres" with one blank: the break blank stays with the kept text.
  wrap({.fontHeight = -12, .width = width, .height = 14}, {u"uno dos tres", u"x"});
  bool paraBreak = false;
  EXPECT_EQ(dt.GetOutBoundsText(paraBreak), u"tres\r\nx\r\n");
  EXPECT_TRUE(paraBreak);
  EXPECT_EQ(dt.GetInBoundsText(), u"uno dos ");

  // The overflow falls on the second of four blanks: the next line starts with blanks, and
  // only one of them is dropped.
  wrap({.fontHeight = -12, .width = widthFor(u"uno ", 75), .height = 14}, {u"uno    dos"});
  ASSERT_GE(dt.Text().Count(), 2u);
  EXPECT_EQ(dt.GetOutBoundsText(paraBreak), u" dos\r\n");
  EXPECT_TRUE(paraBreak);
  EXPECT_EQ(dt.GetInBoundsText(), u"uno  ");
}

}  // namespace
}  // namespace pedido
