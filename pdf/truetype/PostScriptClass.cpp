/*
 * Reads the fixed 32-byte 'post' header and rejects shorter tables. It writes the header back
 * alone with the version set to 3.0, so no glyph-name data follows.
 */
#include "pdf/truetype/PostScriptClass.h"

namespace pedido::truetype {

PostScriptClass::PostScriptClass(const TableEntry& entry, Bytes data) : TrueTypeTable(entry, data) {
  if (data.size() < kHeaderSize) formatError();
  version = readU32(data, 0);
  italicAngle = readU32(data, 4);
  underlinePosition = readI16(data, 8);
  underlineThickness = readI16(data, 10);
  isFixedPitch = readU32(data, 12);
  minMemType42 = readU32(data, 16);
  maxMemType42 = readU32(data, 20);
  minMemType1 = readU32(data, 24);
  maxMemType1 = readU32(data, 28);
}

// The stored version is ignored here, and the constant is written in its place.
void PostScriptClass::Write(std::vector<std::uint8_t>& out) const {
  putU32(out, kVersion3);
  putU32(out, italicAngle);
  // The signed fields go out as their 16-bit two's complement bits, so -100 becomes 0xFF9C.
  putU16(out, std::uint16_t(underlinePosition));
  putU16(out, std::uint16_t(underlineThickness));
  putU32(out, isFixedPitch);
  putU32(out, minMemType42);
  putU32(out, maxMemType42);
  putU32(out, minMemType1);
  putU32(out, maxMemType1);
}

}  // namespace pedido::truetype
