/*
 * Builds the hex-encoded string forms and the object-number tokens the PDF writer needs. Both
 * string kinds go through one helper that turns each nibble into a digit, and no call depends on
 * an earlier one.
 */
#include "pdf/PdfStrings.h"

namespace pedido {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendHexByte(std::string& out, unsigned byte) {
  out += kHex[(byte >> 4) & 15];
  out += kHex[byte & 15];
}

}  // namespace

std::string pdfTextString(std::u16string_view text) {
  std::string out = "<FEFF";
  // Four hex digits per code unit, plus the closing ">". For example, u"Ab" becomes
  // "<FEFF00410062>".
  out.reserve(out.size() + text.size() * 4 + 1);
  for (const char16_t unit : text) {
    appendHexByte(out, unit >> 8);
    appendHexByte(out, unit & 0xFF);
  }
  out += '>';
  return out;
}

std::string pdfByteString(std::string_view bytes) {
  std::string out = "<";
  out.reserve(bytes.size() * 2 + 2);
  for (const char byte : bytes) appendHexByte(out, static_cast<unsigned char>(byte));
  out += '>';
  return out;
}

std::string pdfReference(int objNo) { return std::to_string(objNo) + " 0 R"; }

std::string pdfObjectHeader(int objNo) { return std::to_string(objNo) + " 0 obj"; }

}  // namespace pedido
