#include "data/ConnectionSettings.h"

namespace pedido {

const std::vector<std::string>& defaultClientLibraries() {
  // The distribution's client first, then the development link, then the location the
  // server's own installer uses.
  static const std::vector<std::string> names = {"libfbclient.so.2", "libfbclient.so",
                                                 "/opt/firebird/lib/libfbclient.so"};
  return names;
}

}  // namespace pedido
