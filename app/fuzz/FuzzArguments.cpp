// The argument scan with its integer and date rules. The input is the argument list, the
// arguments separated by NUL bytes. Each argument is also read alone by the integer and the
// date rule, and every answer is compared with the rules written out a second time below, as
// plainly as they are stated; any difference, and any failure other than EConvertError, is a
// crash.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/Exception.h"
#include "platform/core/Utf.h"

using namespace pedido;

namespace {

// Stops on a broken expectation, saying which.
void check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "%s:%d: expectation failed\n", __FILE__, line);
  std::abort();
}

int digitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int32_t> referenceInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string_view rest = text.substr(i);
  int base = 10;
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    rest.remove_prefix(2);
  } else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    base = 16;
    rest.remove_prefix(1);
  }
  if (rest.empty()) return std::nullopt;
  for (char c : rest) {
    if (digitValue(c, base) < 0) return std::nullopt;
  }
  const size_t firstSignificant = rest.find_first_not_of('0');
  const std::string_view significant =
      firstSignificant == std::string_view::npos ? "" : rest.substr(firstSignificant);
  if (significant.size() > (base == 16 ? 8u : 10u)) return std::nullopt;
  int64_t value = 0;
  for (char c : significant) value = value * base + digitValue(c, base);
  if (base == 16) {  // 32-bit two's complement, then the sign
    const uint32_t bits = static_cast<uint32_t>(value);
    return static_cast<int32_t>(negative ? 0u - bits : bits);
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string notAnIntegerMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

// The answer of the rules for one text: a value, or the message of the EConvertError.
template <class T>
struct Outcome {
  std::optional<T> value;
  std::string error;
};

Outcome<int32_t> referenceNumber(std::string_view text) {
  if (auto v = referenceInteger(text)) return {v, {}};
  return {std::nullopt, notAnIntegerMessage(text)};
}

Outcome<DateTime> referenceDate(std::string_view value) {
  const std::u16string text = utf8ToUtf16(value);
  int32_t parts[3] = {};
  const size_t from[3] = {0, 5, 8}, count[3] = {4, 2, 2};
  for (int k = 0; k < 3; ++k) {
    const std::string piece =
        from[k] < text.size() ? utf16ToUtf8(text.substr(from[k], count[k])) : std::string();
    const auto v = referenceInteger(piece);
    if (!v) return {std::nullopt, notAnIntegerMessage(piece)};
    parts[k] = *v;
  }
  using namespace std::chrono;
  const int32_t y = parts[0], m = parts[1], d = parts[2];
  const bool inRange = y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
  const year_month_day date{year(inRange ? y : 1), month(inRange ? unsigned(m) : 1u),
                            day(inRange ? unsigned(d) : 1u)};
  if (!inRange || !date.ok()) return {std::nullopt, "Invalid argument to date encode"};
  const auto days = sys_days(date) - sys_days(year(1899) / December / 30);
  return {DateTime{double(days.count())}, {}};
}

template <class T, class F>
Outcome<T> actual(F&& read) {
  try {
    return {read(), {}};
  } catch (const EConvertError& e) {
    return {std::nullopt, e.message()};
  }
}

template <class T>
void expectSame(const Outcome<T>& got, const Outcome<T>& want) {
  check(got.value == want.value);
  check(got.error == want.error);
}

// The scan as stated: every position examined, values included, the last occurrence winning,
// the first value that fails to convert ending it.
Outcome<CommandLine> referenceScan(const std::vector<std::string>& args) {
  CommandLine out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
    if (args[i] == "-tipodoc") {
      out.tipoDocText = value;
      if (value == "PEDIDOS") out.tipoDoc = kPedidos;
      if (value == "ALBARANES") out.tipoDoc = kAlbaranes;
      if (value == "FACTURAS") out.tipoDoc = kFacturas;
    } else if (args[i] == "-proveedor") {
      out.proveedor = value;
    } else if (args[i] == "-numero") {
      const Outcome<int32_t> n = referenceNumber(value);
      if (!n.value) return {std::nullopt, n.error};
      out.numero = *n.value;
    } else if (args[i] == "-fecha") {
      const Outcome<DateTime> d = referenceDate(value);
      if (!d.value) return {std::nullopt, d.error};
      out.fecha = *d.value;
    } else if (args[i] == "-filename") {
      out.fileName = value;
    }
  }
  return {out, {}};
}

bool sameLine(const CommandLine& a, const CommandLine& b) {
  return a.tipoDoc == b.tipoDoc && a.tipoDocText == b.tipoDocText && a.proveedor == b.proveedor &&
         a.numero == b.numero && a.fecha == b.fecha && a.fileName == b.fileName;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (size_t from = 0; from <= input.size();) {
    const size_t nul = std::min(input.find('\0', from), input.size());
    args.emplace_back(input.substr(from, nul - from));
    from = nul + 1;
  }

  for (const std::string& arg : args) {
    expectSame(actual<int32_t>([&] { return parseInteger(arg); }), referenceNumber(arg));
    expectSame(actual<DateTime>([&] { return parseOrderDate(arg); }), referenceDate(arg));
  }
  const Outcome<CommandLine> got = actual<CommandLine>([&] { return scanArguments(args); });
  const Outcome<CommandLine> want = referenceScan(args);
  check(got.value.has_value() == want.value.has_value());
  check(got.error == want.error);
  if (got.value) check(sameLine(*got.value, *want.value));
  return 0;
}
