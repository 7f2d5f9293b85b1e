#pragma once

#include <string>
#include <string_view>

namespace pedido {

// A text string of the information dictionary: "<FEFF", the UTF-16 big-endian code units of
// `text` as upper-case hexadecimal digits, ">". Surrogate pairs stay two code units.
std::string pdfTextString(std::u16string_view text);

// A byte string: "<", each byte as two upper-case hexadecimal digits, ">".
std::string pdfByteString(std::string_view bytes);

// "n 0 R".
std::string pdfReference(int objNo);

// "n 0 obj".
std::string pdfObjectHeader(int objNo);

}  // namespace pedido
