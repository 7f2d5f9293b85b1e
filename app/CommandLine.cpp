/*
 * Turns the argument list into a CommandLine: scanArguments walks every argument, and the values
 * of "-numero" and "-fecha" go through parseInteger and parseOrderDate, the latter slicing the
 * text into three integers for encodeDate. A value that fails throws EConvertError, which ends the
 * scan.
 */
#include "app/CommandLine.h"

#include <array>

#include "platform/core/Exception.h"
#include "platform/core/Utf.h"

namespace pedido {

namespace {

[[noreturn]] void notAnInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Callers check that month is 1 to 12 first; the table is indexed unchecked.
int32_t daysInMonth(int32_t year, int32_t month) {
  static constexpr std::array<int32_t, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Code units [from, from + count) of a UTF-16 text, back in UTF-8; shorter near the end.
std::string piece(const std::u16string& text, size_t from, size_t count) {
  return from >= text.size() ? std::string() : utf16ToUtf8(text.substr(from, count));
}

}  // namespace

int32_t parseInteger(std::string_view text) {
  // Only spaces are skipped; empty or all-blank text fails here.
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) notAnInteger(text);
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  const std::string_view rest = text.substr(i);
  // "0x" and "0X" skip two characters, "$", "x" and "X" skip one; "0" alone stays decimal.
  const bool zeroX = rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X');
  const bool hex = zeroX || (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'));
  const std::string_view digits = rest.substr(zeroX ? 2 : hex ? 1 : 0);
  if (digits.empty()) notAnInteger(text);

  uint64_t value = 0;
  if (hex) {
    for (char c : digits) {
      const int d = hexDigit(c);
      if (d < 0) notAnInteger(text);
      value = value * 16 + d;
      // Leading zeros aside, eight digits fill the 32 bits.
      if (value > 0xFFFFFFFFu) notAnInteger(text);
    }
    // The sign is applied to the 32-bit pattern: "$FFFFFFFF" and "-$1" both give -1.
    const auto bits = static_cast<uint32_t>(negative ? 0u - uint32_t(value) : uint32_t(value));
    return static_cast<int32_t>(bits);
  }
  for (char c : digits) {
    if (c < '0' || c > '9') notAnInteger(text);
    value = value * 10 + (c - '0');
    // Capping at 2147483648 lets "-2147483648" reach INT32_MIN and stops long digit runs before
    // the uint64 could wrap.
    if (value > 2147483648u) notAnInteger(text);
  }
  if (!negative && value > 2147483647u) notAnInteger(text);
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(value))
                  : static_cast<int32_t>(value);
}

DateTime encodeDate(int32_t year, int32_t month, int32_t day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > daysInMonth(year, month))
    throw EConvertError("Invalid argument to date encode");
  // Days from 0001-01-01 (day 1) to the date, minus the same count for 1899-12-30.
  const int32_t y = year - 1;
  // Whole years before `year`, with leap days counted by the 4/100/400 rule.
  int32_t days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int32_t m = 1; m < month; ++m) days += daysInMonth(year, m);
  days += day;
  // 1899-12-30 counts 693594 days, so it encodes as 0; 2024-05-07 gives 739013 - 693594 = 45419,
  // and 1899-12-31 gives 1, the same as kNoOrderDate.
  return DateTime{double(days - 693594)};
}

DateTime parseOrderDate(std::string_view value) {
  // Positions count UTF-16 code units, as the arguments arrive on the system the rule
  // comes from.
  const std::u16string text = utf8ToUtf16(value);
  const int32_t year = parseInteger(piece(text, 0, 4));
  const int32_t month = parseInteger(piece(text, 5, 2));
  // Eight code units or fewer leave no day piece and fail; "2024/05/07" reads like "2024-05-07".
  const int32_t day = parseInteger(piece(text, 8, 2));
  return encodeDate(year, month, day);
}

CommandLine scanArguments(const std::vector<std::string>& args) {
  CommandLine out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The last argument gets an empty value, so a trailing "-numero" or "-fecha" fails.
    const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
    if (arg == "-tipodoc") {
      out.tipoDocText = value;
      // An unknown type leaves tipoDoc unchanged while tipoDocText still takes it.
      if (value == "PEDIDOS") {
        out.tipoDoc = kPedidos;
      } else if (value == "ALBARANES") {
        out.tipoDoc = kAlbaranes;
      } else if (value == "FACTURAS") {
        out.tipoDoc = kFacturas;
      }
    } else if (arg == "-proveedor") {
      out.proveedor = value;
    } else if (arg == "-numero") {
      out.numero = parseInteger(value);
    } else if (arg == "-fecha") {
      out.fecha = parseOrderDate(value);
    } else if (arg == "-filename") {
      out.fileName = value;
    }
  }
  return out;
}

}  // namespace pedido
