#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pedido::truetype {

using Bytes = std::span<const std::uint8_t>;

// A table tag as the 32-bit big-endian number it is stored as, so tags sort as bytes do.
constexpr std::uint32_t makeTag(const char (&s)[5]) {
  return std::uint32_t(std::uint8_t(s[0])) << 24 | std::uint32_t(std::uint8_t(s[1])) << 16 |
         std::uint32_t(std::uint8_t(s[2])) << 8 | std::uint32_t(std::uint8_t(s[3]));
}

// Big-endian access to untrusted font bytes. Every read is checked against the span it reads
// from and fails with the format error, so a truncated or corrupt font can never be read
// outside its buffer. Writes go to a growing output buffer.
class TTF_Helpers {
 public:
  static std::uint8_t readU8(Bytes b, std::size_t at);
  static std::uint16_t readU16(Bytes b, std::size_t at);
  static std::int16_t readI16(Bytes b, std::size_t at) { return std::int16_t(readU16(b, at)); }
  static std::uint32_t readU32(Bytes b, std::size_t at);
  // `length` bytes from `at`, checked to lie inside `b`.
  static Bytes slice(Bytes b, std::size_t at, std::size_t length);
  static bool fits(Bytes b, std::size_t at, std::size_t length) {
    return at <= b.size() && length <= b.size() - at;
  }

  static void putU16(std::vector<std::uint8_t>& out, std::uint16_t v);
  static void putU32(std::vector<std::uint8_t>& out, std::uint32_t v);
  static void storeU32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v);
  // Zero bytes up to the next multiple of 4 of the output size.
  static void padTo4(std::vector<std::uint8_t>& out);

  // Sum modulo 2^32 of the bytes as big-endian words; a last partial word counts its missing
  // bytes as zero.
  static std::uint32_t checksum(Bytes b);

  static std::uint64_t roundUp4(std::uint64_t n) { return (n + 3) & ~std::uint64_t(3); }

  [[noreturn]] static void formatError();
};

}  // namespace pedido::truetype
