/*
 * Implements the big-endian readers, which throw the format error when the requested bytes are not
 * all in the span. Also implements the writers that append to or patch an output buffer, and the
 * font checksum.
 */
#include "pdf/truetype/TTF_Helpers.h"

#include "pdf/truetype/TrueTypeError.h"

namespace pedido::truetype {

void TTF_Helpers::formatError() { throw TrueTypeError(kFormatError); }

std::uint8_t TTF_Helpers::readU8(Bytes b, std::size_t at) {
  if (!fits(b, at, 1)) formatError();
  return b[at];
}

std::uint16_t TTF_Helpers::readU16(Bytes b, std::size_t at) {
  if (!fits(b, at, 2)) formatError();
  return std::uint16_t(b[at] << 8 | b[at + 1]);
}

std::uint32_t TTF_Helpers::readU32(Bytes b, std::size_t at) {
  if (!fits(b, at, 4)) formatError();
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
         std::uint32_t(b[at + 2]) << 8 | std::uint32_t(b[at + 3]);
}

Bytes TTF_Helpers::slice(Bytes b, std::size_t at, std::size_t length) {
  // fits checks at first and then compares length with the bytes remaining, so at + length is
  // never computed and cannot wrap.
  if (!fits(b, at, length)) formatError();
  return b.subspan(at, length);
}

void TTF_Helpers::putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v >> 8));
  out.push_back(std::uint8_t(v));
}

void TTF_Helpers::putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  putU16(out, std::uint16_t(v >> 16));
  putU16(out, std::uint16_t(v));
}

// Patches bytes in place rather than appending, with no bounds check. The caller keeps at + 4
// within b.
void TTF_Helpers::storeU32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
  b[at] = std::uint8_t(v >> 24);
  b[at + 1] = std::uint8_t(v >> 16);
  b[at + 2] = std::uint8_t(v >> 8);
  b[at + 3] = std::uint8_t(v);
}

// A size of 13 becomes 16, and 16 stays 16.
void TTF_Helpers::padTo4(std::vector<std::uint8_t>& out) { out.resize(roundUp4(out.size()), 0); }

std::uint32_t TTF_Helpers::checksum(Bytes b) {
  std::uint32_t sum = 0;
  std::size_t i = 0;
  // The additions wrap modulo 2^32, as unsigned arithmetic defines.
  for (; i + 4 <= b.size(); i += 4) {
    sum += std::uint32_t(b[i]) << 24 | std::uint32_t(b[i + 1]) << 16 |
           std::uint32_t(b[i + 2]) << 8 | std::uint32_t(b[i + 3]);
  }
  std::uint32_t last = 0;
  // A tail of 1 to 3 bytes fills the word from the top, so the bytes 0xAB, 0xCD add 0xABCD0000.
  for (int shift = 24; i < b.size(); ++i, shift -= 8) last |= std::uint32_t(b[i]) << shift;
  return sum + last;
}

}  // namespace pedido::truetype
