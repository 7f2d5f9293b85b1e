#include "report/expr/ExpressionFinder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/Utf.h"

namespace pedido {
namespace {

// Records each expression with its format index and answers "<expr#k>".
struct Recorder {
  std::vector<std::u16string> seen;
  std::u16string expand(std::u16string text, size_t formats, ExpressionDelimiters d = {}) {
    return expandExpressions(
        std::move(text), d, formats,
        [&](std::u16string_view e, size_t k) {
          seen.emplace_back(e);
          return u"<" + std::u16string(e) + u"#" + static_cast<char16_t>(u'0' + k) + u">";
        },
        [](std::u16string_view) -> std::u16string { throw std::runtime_error("unclosed"); });
  }
};

TEST(ExpressionFinder, ReplacesExpressionsLeftToRight) {
  struct Case {
    const char16_t* text;
    size_t formats;
    const char16_t* expanded;
  };
  const Case cases[] = {
      {u"no expressions", 1, u"no expressions"},
      {u" FECHA: [Cabecera.\"FECHA\"]", 1, u" FECHA: <Cabecera.\"FECHA\"#0>"},
      // One format item serves both expressions; two items give one each.
      {u"CP: [a]    [b]", 1, u"CP: <a#0>    <b#0>"},
      {u"CP: [a]    [b]", 2, u"CP: <a#0>    <b#1>"},
      {u"[a][b][c]", 2, u"<a#0><b#1><c#1>"},
      // A closing bracket between quotes does not close the expression.
      {u"[D.\"A]B\"] x", 1, u"<D.\"A]B\"#0> x"},
      {u"[IIF(x, 'a]', \"b]\")]", 1, u"<IIF(x, 'a]', \"b]\")#0>"},
      // Quotes of one kind are plain characters inside quotes of the other.
      {u"[f(\"it's\")]]", 1, u"<f(\"it's\")#0>]"},
      {u"[a[b]c] d", 1, u"<a[b]c#0> d"},
      {u"text ] alone", 1, u"text ] alone"},
      {u"line1\r\n[x]\r\n", 1, u"line1\r\n<x#0>\r\n"},
  };
  for (const Case& c : cases) {
    Recorder r;
    EXPECT_EQ(utf16ToUtf8(r.expand(c.text, c.formats)), utf16ToUtf8(c.expanded))
        << utf16ToUtf8(c.text);
  }
}

TEST(ExpressionFinder, InsertedTextIsNeverScannedAgain) {
  Recorder r;
  const std::u16string out = expandExpressions(
      u"[a] and [b]", {}, 1,
      [&](std::u16string_view e, size_t) {
        r.seen.emplace_back(e);
        return std::u16string(u"[urgente] [") + std::u16string(e);
      },
      [](std::u16string_view) -> std::u16string { throw std::runtime_error("unclosed"); });
  EXPECT_EQ(out, u"[urgente] [a and [urgente] [b");
  EXPECT_EQ(r.seen, (std::vector<std::u16string>{u"a", u"b"}));
}

TEST(ExpressionFinder, UnclosedOpeningBracketGoesToItsHandler) {
  Recorder r;
  EXPECT_THROW(r.expand(u"ok [a] then [b", 1), std::runtime_error);
  const std::u16string kept = expandExpressions(
      u"x [a] [b", {}, 1, [](std::u16string_view, size_t) { return std::u16string(u"1"); },
      [](std::u16string_view rest) { return u"{" + std::u16string(rest) + u"}"; });
  EXPECT_EQ(kept, u"x 1 {[b}");
}

TEST(ExpressionFinder, OtherDelimiters) {
  Recorder r;
  EXPECT_EQ(r.expand(u"<%a%> [b]", 1, ExpressionDelimiters::parse(u"<%,%>")), u"<a#0> [b]");
  // A closing delimiter inside or overlapping the opening one is part of the opening one: the
  // expression is what stands between the two (it used to be the rest of the text).
  EXPECT_EQ(r.expand(u"a []x] b", 1, ExpressionDelimiters::parse(u"[],]")), u"a <x#0> b");
  EXPECT_EQ(r.expand(u"<%>5%> c", 1, ExpressionDelimiters::parse(u"<%,%>")), u"<>5#0> c");
  EXPECT_EQ(r.expand(u"<<a>>", 1, ExpressionDelimiters::parse(u"<<,>>")), u"<a#0>");
  const ExpressionDelimiters bad = ExpressionDelimiters::parse(u"[");
  EXPECT_EQ(bad.open, u"[");
  EXPECT_EQ(bad.close, u"]");
}

}  // namespace
}  // namespace pedido
