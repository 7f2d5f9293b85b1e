// How each server type arrives, and how bound values reach the server, on literals so the
// test does not depend on the sample data.
#include <gtest/gtest.h>

#include <clocale>

#include "data/ConnectionSettings.h"
#include "data/DatabaseErrors.h"
#include "data/TZConnection.h"
#include "data/TZQuery.h"
#include "platform/core/Utf.h"

namespace pedido {
namespace {

// The connection is declared before the query, so it is built first and destroyed after the query
// that points at it.
class ValueTypesTest : public ::testing::Test {
 protected:
  ValueTypesTest() { query.setConnection(&conn); }

  TZConnection conn;
  TZQuery query{u"q"};
};

// RDB$DATABASE has one row, so each constant arrives as a single field of one record.
TEST_F(ValueTypesTest, ColumnsArriveAsTheirKinds) {
  query.setSQL({
      "SELECT CAST(9000000000 AS BIGINT) AS BI, CAST(-7 AS SMALLINT) AS SI,",
      "       CAST(2.5 AS NUMERIC(15,3)) AS N3, CAST(-0.0001 AS NUMERIC(18,4)) AS N4,",
      "       CAST(1.5 AS DOUBLE PRECISION) AS DP, CAST(0.25 AS FLOAT) AS FL,",
      "       DATE '2024-05-07' AS D, TIMESTAMP '2024-05-07 06:00:00' AS TS,",
      "       TIME '18:00:00' AS T, TRUE AS B,",
      "       CAST(NULL AS BLOB SUB_TYPE TEXT) AS NB, CAST('línea' AS BLOB SUB_TYPE TEXT) AS TB,",
      "       CAST('ab' AS CHAR(5)) AS CH, CAST('ab  ' AS VARCHAR(5)) AS VC,",
      "       CAST(NULL AS VARCHAR(5)) AS NV",
      "  FROM RDB$DATABASE",
  });
  query.open();
  const struct {
    const char16_t* name;
    FieldKind kind;
    // NUMERIC columns come back with kind BCD but compare equal to a double. DateTime counts whole
    // days, with the time of day as a fraction: 0.25 is 06:00 and 0.75 is 18:00.
    Variant value;
  } cases[] = {
      {u"BI", FieldKind::Largeint, Variant(int64_t(9000000000))},
      {u"SI", FieldKind::Smallint, Variant(int32_t(-7))},
      {u"N3", FieldKind::BCD, Variant(2.5)},
      {u"N4", FieldKind::BCD, Variant(-0.0001)},
      {u"DP", FieldKind::Double, Variant(1.5)},
      {u"FL", FieldKind::Float, Variant(0.25)},
      {u"D", FieldKind::Date, Variant(DateTime{45419})},
      {u"TS", FieldKind::Timestamp, Variant(DateTime{45419.25})},
      {u"T", FieldKind::Time, Variant(DateTime{0.75})},
      {u"B", FieldKind::Boolean, Variant(true)},
      {u"NB", FieldKind::Memo, Variant(u"")},  // a NULL text blob reads as empty text
      {u"TB", FieldKind::Memo, Variant(u"línea")},
      {u"CH", FieldKind::FixedChar, Variant(u"ab")},
      {u"VC", FieldKind::String, Variant(u"ab  ")},  // VARCHAR keeps what is stored
      {u"NV", FieldKind::String, Variant()},
  };
  for (const auto& c : cases) {
    Field* field = query.findField(c.name);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->kind(), c.kind) << utf16ToUtf8(c.name);
    EXPECT_EQ(field->value(), c.value) << utf16ToUtf8(c.name);
  }
  // The NULL text blob reads as empty text through value(), but isNull still reports the NULL.
  EXPECT_TRUE(query.findField(u"NB")->isNull());
  EXPECT_EQ(query.findField(u"TS")->displayText(), u"07/05/2024 06:00:00");
  // A field's number text is the same whatever the process locale says.
  for (const char* locale : {"C", "es_ES.UTF-8"}) {
    // If the locale is not installed the test stops here instead of passing under "C" twice.
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
    EXPECT_EQ(query.findField(u"N3")->displayText(), u"2.5") << locale;
    EXPECT_EQ(query.findField(u"FL")->displayText(), u"0.25") << locale;
  }
  // Put back so later tests in the same process do not run under the Spanish locale.
  std::setlocale(LC_ALL, "C");
}

TEST_F(ValueTypesTest, BoundValuesTakeTheDescribedType) {
  // Only if all five bound values match does the single row survive the WHERE, so a count of 1
  // shows that each reached the server as the intended type.
  query.setSQL({"SELECT COUNT(*) FROM RDB$DATABASE",
                " WHERE CAST(:N AS INTEGER) = 12 AND CAST(:D AS DATE) = DATE '2024-05-07'",
                "   AND CAST(:TS AS TIMESTAMP) = TIMESTAMP '2024-05-07 06:00:00'",
                "   AND CAST(:Q AS NUMERIC(15,3)) = 2.5 AND CAST(:S AS VARCHAR(10)) = 'Año'"});
  query.paramByName("N").setAsString(u" 12 ");  // text read as a number
  query.paramByName("D").setAsDateTime(DateTime{45419});
  query.paramByName("TS").setAsDateTime(DateTime{45419.25});
  query.paramByName("Q").setValue(Variant(2.5));
  query.paramByName("S").setAsString(u"Año");
  query.open();
  // COUNT(*) arrives as a 64-bit integer.
  EXPECT_EQ(query.field(0).value(), Variant(int64_t(1)));
  // Text that is no number binds as 0.
  query.close();
  query.setSQL({"SELECT CAST(:N AS INTEGER) FROM RDB$DATABASE"});
  query.paramByName("N").setAsString(u"doce");
  query.open();
  EXPECT_EQ(query.field(0).value(), Variant(int32_t(0)));
}

TEST_F(ValueTypesTest, ClosedQueryRefusesToMove) {
  query.setSQL({"SELECT 1 FROM RDB$DATABASE"});
  // The query is never opened, so moving to the first record and looking up a parameter both
  // throw, while findField just returns null.
  EXPECT_THROW(query.first(), EDatabaseError);
  EXPECT_THROW(query.paramByName("X"), EDatabaseError);
  EXPECT_EQ(query.findField(u"CONSTANT"), nullptr);
  query.close();  // closing a closed query does nothing
}

// A VARYING length beyond the column's buffer fails the statement instead of being read.
TEST(OversizedVaryingTest, FailsTheStatement) {
  ConnectionSettings settings;
  // The connection loads this client library instead of the usual one.
  settings.clientLibraries = {OVERSIZED_VARYING_CLIENT};
  TZConnection conn(settings);
  TZQuery query(u"q");
  query.setConnection(&conn);
  query.setSQL({"SELECT CAST('abc' AS VARCHAR(5)) AS VC FROM RDB$DATABASE"});
  try {
    query.open();
    FAIL() << "no error";
  } catch (const EZIBSQLException& e) {
    // The message gives the column, the length the client reported (6) against the column's buffer
    // (5), the GDS code and the statement's text. An exception of another type is not caught and
    // fails the test.
    EXPECT_EQ(e.message(),
              "Error SQL: Longitud de VARCHAR fuera de la columna \"VC\": 6 bytes de 5; GDS "
              "Code: 335544382 \r\nCódigo: 335544382 SQL: SELECT CAST('abc' AS VARCHAR(5)) AS VC "
              "FROM RDB$DATABASE");
  }
}

}  // namespace
}  // namespace pedido
