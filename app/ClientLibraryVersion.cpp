#include "app/ClientLibraryVersion.h"

#include <cstring>
#include <vector>

#include "data/ConnectionSettings.h"
#include "data/SharedLibrary.h"

namespace pedido {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

// The first library of the search list that loads, as the connection would pick it. It stays
// loaded, as the connection leaves it: the client keeps threads of its own.
std::string clientLibraryVersion() {
  const std::vector<std::string>& candidates = defaultClientLibraries();
  for (const std::string& name : candidates) {
    void* library = openLibrary(name);
    if (library == nullptr) continue;
    using ClientVersion = void (*)(char*);
    const auto version =
        reinterpret_cast<ClientVersion>(librarySymbol(library, "isc_get_client_version"));
    if (version == nullptr) return name + " (no version)";
    // The client writes a short fixed text; the buffer leaves it plenty of room.
    char buffer[1024] = {};
    version(buffer);
    // "LI-V6.3.11.33637 Firebird 3.0": a build number in the old numbering, then the product.
    const std::string text(buffer, strnlen(buffer, sizeof buffer - 1));
    const size_t space = text.find(' ');
    if (space == std::string::npos) return text + " (" + name + ")";
    return text.substr(space + 1) + " (" + text.substr(0, space) + ", " + name + ")";
  }
  return "none found (" + joined(candidates) + ")";
}

}  // namespace pedido
