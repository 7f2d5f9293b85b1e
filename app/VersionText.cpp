/*
 * Joins the tool's version, the client library and the font libraries into three lines;
 * PEDIDOPDF_VERSION must expand to a string literal.
 */
#include "app/VersionText.h"

#include "app/ClientLibraryVersion.h"
#include "app/LibraryVersions.h"

namespace pedido {

std::string versionText() {
  return "pedidopdf " PEDIDOPDF_VERSION "\nFirebird client: " + clientLibraryVersion() + "\n" +
         libraryVersions() + "\n";
}

}  // namespace pedido
