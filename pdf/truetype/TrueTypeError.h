#pragma once

#include <stdexcept>
#include <string>

namespace pedido::truetype {

// A font file the parser or the subsetter cannot handle. The message is the one the user sees;
// the PDF writer wraps it in its own failure type.
class TrueTypeError : public std::runtime_error {
 public:
  explicit TrueTypeError(const std::string& message) : std::runtime_error(message) {}
};

// The message for bytes that are not a usable font: a bad signature, a truncated file, a table
// or record that points outside the data.
inline constexpr const char* kFormatError = "TrueType font format error";

}  // namespace pedido::truetype
