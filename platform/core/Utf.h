#pragma once

#include <string>
#include <string_view>

namespace pedido {

// Report text is UTF-16 (std::u16string) throughout; messages, file names and stored
// templates are UTF-8. Ill-formed input becomes U+FFFD, never an exception.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// ASCII-only case folding, enough for the names of fields, components and options.
bool sameTextIgnoreCase(std::u16string_view a, std::u16string_view b);
bool sameTextIgnoreCase(std::string_view a, std::string_view b);

}  // namespace pedido
