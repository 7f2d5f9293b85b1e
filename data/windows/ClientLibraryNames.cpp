#include "data/ConnectionSettings.h"

namespace pedido {

const std::vector<std::string>& defaultClientLibraries() {
  // The program's own list, newest client first; the last name is tried twice, as always.
  static const std::vector<std::string> names = {
      "fbclientd25.dll", "fbclient25.dll", "fbclientd21.dll", "fbclient21.dll",
      "fbclientd20.dll", "fbclient20.dll", "fbclientd15.dll", "fbclient15.dll",
      "fbclientd.dll",   "fbclient.dll",   "gds32.dll",       "gds32.dll"};
  return names;
}

}  // namespace pedido
