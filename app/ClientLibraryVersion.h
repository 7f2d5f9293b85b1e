#pragma once

#include <string>

namespace pedido {

// The Firebird client library the connection would load, with the version it reports, e.g.
// "Firebird 3.0 (LI-V6.3.11.33637, libfbclient.so.2)"; "none found (<the search list>)" when
// no candidate loads. Loading it attaches to nothing.
std::string clientLibraryVersion();

}  // namespace pedido
