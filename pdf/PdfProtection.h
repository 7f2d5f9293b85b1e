#pragma once

#include <cstdint>
#include <initializer_list>

namespace pedido {

// The permissions a protected document grants, in the order of their permission bits.
enum TrpPDFEncBit { ePrint, eModify, eCopy, eAnnot };

// A set of TrpPDFEncBit.
class TrpPDFEncBits {
 public:
  TrpPDFEncBits() = default;
  TrpPDFEncBits(std::initializer_list<TrpPDFEncBit> bits) {
    for (const auto bit : bits) bits_ |= 1u << bit;
  }
  static TrpPDFEncBits all() { return {ePrint, eModify, eCopy, eAnnot}; }

  bool contains(TrpPDFEncBit bit) const { return (bits_ >> bit) & 1u; }
  // The set as a number, ePrint the lowest bit.
  unsigned value() const { return bits_; }
  friend bool operator==(TrpPDFEncBits, TrpPDFEncBits) = default;

 private:
  unsigned bits_ = 0;
};

// The permission value of the standard security handler: every bit from 7 up set, bits 1 and
// 2 clear, and the four permissions as bits 3 to 6. All four give -4, none -64.
inline int32_t pdfPermissionValue(TrpPDFEncBits bits) {
  return -64 + 4 * static_cast<int32_t>(bits.value());
}

}  // namespace pedido
