// Conversions between our values and the server's wire forms, and the failure texts.
#include <gtest/gtest.h>

#include "data/ConnectionSettings.h"
#include "data/DatabaseErrors.h"
#include "data/SqlValueConversion.h"
#include "data/TZConnection.h"

namespace pedido {
namespace {

// Server dates count from 15018 days before serial 0, so serial 45419 becomes 45419 + 15018 =
// 60437. Server times count tenths of a millisecond, so half a day is 43200 s × 10000 = 432000000.
TEST(ServerDateTest, DayZeroAndTimes) {
  EXPECT_EQ(toServerDate(DateTime{0}), 15018);      // 1899-12-30
  EXPECT_EQ(toServerDate(DateTime{45419}), 60437);  // 2024-05-07
  EXPECT_EQ(fromServerDate(60437), (DateTime{45419}));
  EXPECT_EQ(toServerTime(DateTime{45419.5}), 432000000u);
  EXPECT_EQ(fromServerTimestamp(60437, 216000000), (DateTime{45419.25}));
  // Before day 0 the time of day still counts forward, carried by the sign.
  EXPECT_EQ(fromServerTimestamp(15017, 216000000), (DateTime{-1.25}));
  EXPECT_EQ(toServerDate(DateTime{-1.25}), 15017);
  EXPECT_EQ(toServerTime(DateTime{-1.25}), 216000000u);
  // civilDate ignores the time of day, so 45419.9 falls on the same calendar day as 45419.
  const CivilDate d = civilDate(DateTime{45419.9});
  EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 20240507);
}

// A scaled integer holds the value times 10 to the power of minus the scale: 2500 at scale -3
// reads as 2.5, and 2.5 at scale -3 binds as 2500. Text is trimmed of blanks before it is read, so
// '12.5' at scale -1 gives 125. A 64-bit value passes through whole.
TEST(ServerNumberTest, ScaledValues) {
  EXPECT_EQ(scaledToDouble(2500, -3), 2.5);
  EXPECT_EQ(scaledToDouble(1234500, -3), 1234.5);
  EXPECT_EQ(scaledToDouble(-25075, -2), -250.75);
  EXPECT_EQ(toScaledInteger(Variant(int32_t(4711)), 0), 4711);
  EXPECT_EQ(toScaledInteger(Variant(int64_t(1) << 60), 0), int64_t(1) << 60);
  EXPECT_EQ(toScaledInteger(Variant(2.5), -3), 2500);
  EXPECT_EQ(toScaledInteger(Variant(u" 4711 "), 0), 4711);
  EXPECT_EQ(toScaledInteger(Variant(u"12.5"), -1), 125);
  // Text that is no number binds as 0.
  for (const char16_t* text : {u"", u"abc", u"12abc", u"1 2", u"+", u"."})
    EXPECT_EQ(toScaledInteger(Variant(text), 0), 0);
}

// Text becomes one byte per character, checked against the column length, which is 6 here. The
// result is nullopt when a character has no single byte or when non-blank characters would have to
// be cut.
TEST(ServerTextTest, ParameterBytesNeverMatchAnotherValue) {
  EXPECT_EQ(textParameterBytes(u"000123", 6), "000123");
  EXPECT_EQ(textParameterBytes(u"0001", 6), "0001");
  EXPECT_EQ(textParameterBytes(u"ÑANDÚ", 6),
            "\xD1"
            "AND\xDA");
  // Blanks past the column compare equal, so they may go ...
  EXPECT_EQ(textParameterBytes(u"000123   ", 6), "000123");
  // ... but cutting anything else could find another supplier's rows.
  EXPECT_EQ(textParameterBytes(u"0001239", 6), std::nullopt);
  EXPECT_EQ(textParameterBytes(u"00012\u4E2D", 6), std::nullopt);
  // Only trailing blanks go, so an all-blank value becomes empty.
  EXPECT_EQ(trimTrailingBlanks("01 "), "01");
  EXPECT_EQ(trimTrailingBlanks("   "), "");
}

// statusText joins the error text, '; GDS Code: ' with the code, and the SQL state. Attach,
// statement and plain server errors each wrap it in 'Error SQL: ' and add their own tail: the
// attach string and user, the SQL text, or only the code.
TEST(DatabaseErrorsTest, MessagesAndClasses) {
  ServerStatus status;
  status.code = 335544472;
  status.items = {
      {StatusItem::Kind::Error, "Your user name and password are not defined.", 335544472},
      {StatusItem::Kind::SqlState, "28000", 0}};
  EXPECT_EQ(statusText(status),
            "Your user name and password are not defined.; GDS Code: 335544472; SQL State: "
            "28000");
  const EZIBSQLException attach = attachError(status, "localhost/3055:tessilia", "SYSDBA");
  EXPECT_EQ(attach.className(), "EZIBSQLException");
  EXPECT_EQ(attach.message(),
            "Error SQL: " + statusText(status) +
                " \r\nCódigo: 335544472 Mensage: Conectando a \"localhost/3055:tessilia\" como "
                "usuario \"SYSDBA\"");

  status.code = 335544569;
  try {
    throwStatementError(status, "SELECT 1");
  } catch (const Exception& e) {
    EXPECT_EQ(e.className(), "EZIBSQLException");
    EXPECT_EQ(e.message(),
              "Error SQL: " + statusText(status) + " \r\nCódigo: 335544569 SQL: SELECT 1");
  }
  try {
    throwServerError(status);
  } catch (const Exception& e) {
    EXPECT_EQ(e.message(), "Error SQL: " + statusText(status) + " Código: 335544569");
  }
  // These codes turn a statement error into EZSQLConnectionLost. The nearby codes checked after
  // the loop are not treated as a lost connection.
  for (long code : {335544721L, 335544727L, 335544741L, 335544856L, 335545131L, 335545133L}) {
    status.code = code;
    try {
      throwStatementError(status, "SELECT 1");
    } catch (const Exception& e) {
      EXPECT_EQ(e.className(), "EZSQLConnectionLost") << code;
    }
  }
  for (long code : {335544720L, 335544728L, 335545130L, 335545134L})
    EXPECT_FALSE(isConnectionLostCode(code)) << code;
}

// Port 0 drops the '/port' part and leaves the client's default port. The major version is read as
// the whole number before the first dot, so 10 stays 10. Text with no version gives 0.
TEST(ConnectionSettingsTest, AttachStringAndServerVersion) {
  ConnectionSettings s;
  EXPECT_EQ(s.attachString(), "localhost/3055:tessilia");
  s.port = 0;
  EXPECT_EQ(s.attachString(), "localhost:tessilia");
  EXPECT_EQ(parseServerMajorVersion("LI-V3.0.11.33637 Firebird 3.0"), 3);
  EXPECT_EQ(parseServerMajorVersion("WI-V4.0.2.2816 Firebird 4.0"), 4);
  EXPECT_EQ(parseServerMajorVersion("LI-T10.0.0.1 Firebird 10"), 10);
  EXPECT_EQ(parseServerMajorVersion("garbage"), 0);
}

}  // namespace
}  // namespace pedido
