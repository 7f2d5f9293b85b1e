#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"

namespace pedido {

// 1899-12-31: the order date that means no date was given.
inline constexpr DateTime kNoOrderDate{1};

// Document type codes of "-tipodoc".
enum DocumentType : int32_t { kPedidos = 0, kAlbaranes = 1, kFacturas = 2 };

// The five values the command line sets, with their starting values.
struct CommandLine {
  int32_t tipoDoc = kPedidos;
  std::string tipoDocText;  // the raw "-tipodoc" value, kept but not used
  std::string proveedor;
  int32_t numero = 0;
  DateTime fecha = kNoOrderDate;
  std::string fileName;
};

// Reads the arguments (without the program path). Every argument is examined, values
// included, so a value that is itself an option name also acts as that option. A "-numero"
// or "-fecha" value that does not convert stops the scan with EConvertError.
CommandLine scanArguments(const std::vector<std::string>& args);

// The integer rule: leading blanks, an optional sign, then decimal digits within 32 bits or
// "$", "x", "X", "0x", "0X" and up to eight hexadecimal digits read as a 32-bit two's
// complement value. Anything else, trailing blanks included, is EConvertError.
int32_t parseInteger(std::string_view text);

// The date rule: year from characters 1-4, month from 6-7, day from 9-10, each by the
// integer rule; characters 5 and 8 and anything past 10 are not examined. The date must
// exist in the Gregorian calendar.
DateTime parseOrderDate(std::string_view value);

// Day number of a calendar date; EConvertError when there is no such date.
DateTime encodeDate(int32_t year, int32_t month, int32_t day);

}  // namespace pedido
