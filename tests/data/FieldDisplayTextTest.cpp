// The text a query field shows, under a process locale whose decimal separator is a comma.
#include "data/FieldDisplayText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/core/Utf.h"

namespace pedido {
namespace {

// Puts the process under a Spanish locale for one test and back to "C" after it.
class SpanishLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_ALL, "es_ES.UTF-8"), nullptr)
        << "locale es_ES.UTF-8 missing: scripts/install-deps generates it";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(SpanishLocale, FieldTextKeepsItsDecimalPoint) {
  const struct {
    FieldKind kind;
    Variant value;
    const char* text;
  } cases[] = {
      {FieldKind::BCD, Variant(2.5), "2.5"},
      {FieldKind::Double, Variant(-1234.5), "-1234.5"},
      {FieldKind::Float, Variant(0.1 + 0.2), "0.3"},
      {FieldKind::Double, Variant(1e20), "1e+20"},
      {FieldKind::Double, Variant(0.00001234), "1.234e-05"},
      {FieldKind::BCD, Variant(3.0), "3"},
      {FieldKind::Integer, Variant(int32_t{4711}), "4711"},
      {FieldKind::Date, Variant(DateTime{45419}), "07/05/2024"},
      {FieldKind::Timestamp, Variant(DateTime{45419}), "07/05/2024"},
      {FieldKind::Timestamp, Variant(DateTime{45419.75}), "07/05/2024 18:00:00"},
      {FieldKind::Time, Variant(DateTime{0.25}), "06:00:00"},
      {FieldKind::String, Variant(u"Año"), "Año"},
      {FieldKind::BCD, Variant(), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf16ToUtf8(fieldDisplayText(c.kind, c.value)), c.text) << c.text;
  }
}

}  // namespace
}  // namespace pedido
