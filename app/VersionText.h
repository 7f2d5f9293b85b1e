#pragma once

#include <string>

namespace pedido {

// What `pedidopdf --version` writes: the tool's version, the Firebird client library it would
// load (loading it attaches to nothing) and the versions of the font libraries it runs with.
std::string versionText();

}  // namespace pedido
