#pragma once

#include <string>
#include <string_view>

namespace pedido {

// The PDF name of a document font (without the leading "/"), as its descriptor, descendant,
// Type 0 font and Unicode map carry it.
//
// `faceName` is the face name the report asked for (UTF-8). `parsedFamily` is the family name
// (name record 1) of the face actually embedded, empty when the font file was not parsed;
// `substituted` says that face was taken for lack of one with the requested name. Bold and
// italic add ",Bold", ",Italic" or ",BoldItalic" unless the face's style is simulated.
// Delimiters, blanks and bytes above 127 are escaped as "#" and two hex digits.
std::string GetFontName(std::string_view faceName, std::u16string_view parsedFamily,
                        bool substituted, bool bold, bool italic);

// `text` in the Windows-1252 code page, "?" for what it cannot hold.
std::string toWindows1252(std::u16string_view text);

}  // namespace pedido
