/*
 * Pins down how command-line text becomes values: parseInteger, parseOrderDate and scanArguments.
 * The conversionError helper turns the EConvertError a parser throws into the same 'class:
 * message' text the tool prints, so each failure is compared as whole text. The integer tests fix
 * the decimal and hexadecimal forms and their 32-bit limits. The date tests fix how a date is cut
 * into fixed pieces and then checked against the calendar. The scan tests fix how options are
 * matched, repeated and defaulted, and that the first failed conversion ends the scan.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "platform/core/Exception.h"

namespace pedido {
namespace {

// Returns the class name and message of the EConvertError that call throws, or 'no error' if it
// returns normally. Any other exception passes through to the test and fails it.
std::string conversionError(auto&& call) {
  try {
    call();
  } catch (const EConvertError& e) {
    return e.className() + ": " + e.message();
  }
  return "no error";
}

// Hexadecimal takes up to eight significant digits as a 32-bit pattern, and the sign is applied
// after that. So $FFFFFFFF reads as -1, -$FFFFFFFF as 1, and $80000000 as INT32_MIN.
TEST(ParseIntegerTest, AcceptedForms) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"0", 0},
      {"4711", 4711},
      {"   12", 12},  // leading blanks are skipped
      {"+5", 5},
      {"-5", -5},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"00000000000012", 12},
      {"$1F", 31},
      {"x1f", 31},
      {"X1F", 31},
      {"0x1F", 31},
      {"0X1f", 31},
      {"-$1F", -31},
      {"$FFFFFFFF", -1},  // eight digits: two's complement
      {"$80000000", INT32_MIN},
      {"-$FFFFFFFF", 1},
      {"$000000001", 1},  // leading zeros do not count towards the eight digits
  };
  for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
}

// Each rejected text is quoted in the message exactly as given, blanks included. Values one past
// either 32-bit limit fail, as do nine significant hex digits, a sign after the 0x prefix, a
// fraction and an exponent.
TEST(ParseIntegerTest, RejectedFormsQuoteTheTextUnchanged) {
  for (const char* text : {"", " ", "12abc", "12 ", "+", "-", "$", "0x", "x", "- 5", "1.5",
                           "2147483648", "-2147483649", "99999999999999999999", "$100000000", "$1G",
                           "0x-1", "1e3", "\xEF\xBC\x91"}) {
    EXPECT_EQ(conversionError([&] { parseInteger(text); }),
              std::string("EConvertError: '") + text + "' is not a valid integer value");
  }
}

// Dates become whole serial days, with serial 0 as the second check shows. The day after serial 0
// yields kNoOrderDate, so that one date cannot be told apart from giving no date.
TEST(ParseOrderDateTest, PiecesAndCalendar) {
  EXPECT_EQ(parseOrderDate("2024-05-07"), (DateTime{45419}));
  EXPECT_EQ(parseOrderDate("1899-12-30"), (DateTime{0}));
  EXPECT_EQ(parseOrderDate("1899-12-31"), kNoOrderDate);
  EXPECT_EQ(parseOrderDate("0001-01-01"), (DateTime{-693593}));
  EXPECT_EQ(parseOrderDate("9999-12-31"), (DateTime{2958465}));
  // Separators and anything past the tenth character are not examined.
  EXPECT_EQ(parseOrderDate("2024/05/07"), (DateTime{45419}));
  EXPECT_EQ(parseOrderDate("2024-05-07T10:00"), (DateTime{45419}));
  EXPECT_EQ(parseOrderDate("2024-05-7"), (DateTime{45419}));
  EXPECT_EQ(parseOrderDate("2024-02-29"), (DateTime{45351}));
  EXPECT_EQ(parseOrderDate("2000-02-29"), (DateTime{36585}));
  // The leading blank in the year piece ' 999' is skipped, as parseInteger skips it, so a year
  // below 1000 can be given this way.
  EXPECT_EQ(parseOrderDate(" 999-01-01"), encodeDate(999, 1, 1));
}

// Pieces are taken by position: four characters for the year, then two each for month and day
// after a separator. A short field drags a separator or the next digit into its piece and fails as
// an integer, as in '24-0'. Pieces that are valid integers but form no calendar day fail in the
// date encoding instead; this covers year 0 and a leap day in 1900.
TEST(ParseOrderDateTest, Failures) {
  const struct {
    const char* value;
    const char* message;
  } cases[] = {
      {"2024-02-30", "Invalid argument to date encode"},
      {"2023-02-29", "Invalid argument to date encode"},
      {"1900-02-29", "Invalid argument to date encode"},
      {"2024-13-01", "Invalid argument to date encode"},
      {"2024-00-10", "Invalid argument to date encode"},
      {"2024-04-31", "Invalid argument to date encode"},
      {"0000-01-01", "Invalid argument to date encode"},
      {"-001-01-01", "Invalid argument to date encode"},
      {"2024-5-7", "'5-' is not a valid integer value"},  // the month piece
      {"2024-05-7x", "'7x' is not a valid integer value"},
      {"24-05-07", "'24-0' is not a valid integer value"},
      {"2024", "'' is not a valid integer value"},
      {"", "'' is not a valid integer value"},
      {"año-05-07", "'año-' is not a valid integer value"},  // counted in characters
  };
  for (const auto& c : cases)
    EXPECT_EQ(conversionError([&] { parseOrderDate(c.value); }),
              std::string("EConvertError: ") + c.message)
        << c.value;
}

// Type 0 is the default, and it is the same value that -tipodoc PEDIDOS sets.
TEST(ScanArgumentsTest, Defaults) {
  const CommandLine line = scanArguments({});
  EXPECT_EQ(line.tipoDoc, 0);
  EXPECT_EQ(line.numero, 0);
  EXPECT_EQ(line.fecha, kNoOrderDate);
  EXPECT_EQ(line.proveedor, "");
  EXPECT_EQ(line.fileName, "");
}

// Options match only as whole, exact lower-case words. Each option takes the next argument as its
// value, even when that argument is itself an option name, and that argument is then also scanned
// as an option. Arguments that match nothing are skipped.
TEST(ScanArgumentsTest, Cases) {
  using Args = std::vector<std::string>;
  const struct {
    Args args;
    int32_t tipoDoc;
    std::string proveedor;
    int32_t numero;
    DateTime fecha;
    std::string fileName;
  } cases[] = {
      {{"-tipodoc", "PEDIDOS", "-proveedor", "000123", "-numero", "4711", "-filename", "o.pdf"},
       0,
       "000123",
       4711,
       kNoOrderDate,
       "o.pdf"},
      {{"-tipodoc", "ALBARANES"}, 1, "", 0, kNoOrderDate, ""},
      {{"-tipodoc", "FACTURAS"}, 2, "", 0, kNoOrderDate, ""},
      // Unknown or lower-case values leave the type as it was.
      {{"-tipodoc", "pedidos"}, 0, "", 0, kNoOrderDate, ""},
      {{"-tipodoc", "FACTURAS", "-tipodoc", "OTRO"}, 2, "", 0, kNoOrderDate, ""},
      // A value that is an option name acts as that option as well.
      {{"-proveedor", "-numero", "5"}, 0, "-numero", 5, kNoOrderDate, ""},
      {{"-proveedor", "-filename", "out.pdf"}, 0, "-filename", 0, kNoOrderDate, "out.pdf"},
      // The last occurrence wins; a trailing option takes the empty text.
      {{"-filename", "a.pdf", "-filename", "b.pdf"}, 0, "", 0, kNoOrderDate, "b.pdf"},
      {{"-filename"}, 0, "", 0, kNoOrderDate, ""},
      {{"-proveedor", " 000123 "}, 0, " 000123 ", 0, kNoOrderDate, ""},
      // No capitals, no combined forms, no abbreviations.
      {{"-FECHA", "2024-02-30", "-numero=5", "-num", "7", "extra"}, 0, "", 0, kNoOrderDate, ""},
      {{"-numero", "17", "-fecha", "2024-05-07"}, 0, "", 17, DateTime{45419}, ""},
      {{"-numero", "  12"}, 0, "", 12, kNoOrderDate, ""},
      {{"-numero", "$1F"}, 0, "", 31, kNoOrderDate, ""},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& a : c.args) label += a + " ";
    const CommandLine line = scanArguments(c.args);
    EXPECT_EQ(line.tipoDoc, c.tipoDoc) << label;
    EXPECT_EQ(line.proveedor, c.proveedor) << label;
    EXPECT_EQ(line.numero, c.numero) << label;
    EXPECT_EQ(line.fecha, c.fecha) << label;
    EXPECT_EQ(line.fileName, c.fileName) << label;
  }
  // The raw -tipodoc text is kept in tipoDocText, even when it maps to no known type.
  EXPECT_EQ(scanArguments({"-tipodoc", "pedidos"}).tipoDocText, "pedidos");
}

// The scan stops at the first conversion that fails, so a later bad value is never reached. A
// trailing -numero converts the empty text and fails.
TEST(ScanArgumentsTest, ConversionFailureStopsTheScan) {
  EXPECT_EQ(conversionError([] {
              scanArguments({"-numero", "12abc", "-fecha", "2024-02-30"});
            }),
            "EConvertError: '12abc' is not a valid integer value");
  EXPECT_EQ(conversionError([] {
              scanArguments({"-numero", "12 "});
            }),
            "EConvertError: '12 ' is not a valid integer value");
  EXPECT_EQ(conversionError([] {
              scanArguments({"-proveedor", "x", "-numero"});
            }),
            "EConvertError: '' is not a valid integer value");
  EXPECT_EQ(conversionError([] {
              scanArguments({"-fecha", "2024-02-30", "-numero", "x"});
            }),
            "EConvertError: Invalid argument to date encode");
}

}  // namespace
}  // namespace pedido
