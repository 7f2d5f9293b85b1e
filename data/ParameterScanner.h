#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pedido {

// A statement text with its named parameters replaced by positional markers.
struct ScannedStatement {
  std::string sql;                 // ":NAME" replaced by "?"
  std::vector<std::string> names;  // one per marker, in order of appearance (repeats kept)
};

// Finds ":NAME" parameters (NAME of letters, digits, '_' and '$') outside quoted strings,
// quoted identifiers and comments; a colon anywhere else is left as it is.
ScannedStatement scanParameters(std::string_view sql);

}  // namespace pedido
