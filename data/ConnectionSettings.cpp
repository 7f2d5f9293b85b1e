#include "data/ConnectionSettings.h"

#include "data/DatabaseErrors.h"

namespace pedido {

const std::vector<std::string>& defaultClientLibraries() {
  // The distribution's client first, then the development link, then the location the
  // server's own installer uses.
  static const std::vector<std::string> names = {"libfbclient.so.2", "libfbclient.so",
                                                 "/opt/firebird/lib/libfbclient.so"};
  return names;
}

std::string ConnectionSettings::attachString() const {
  if (!malformed.empty()) throw EZSQLException(malformed);
  if (port == 0) return hostName + ":" + database;
  return hostName + "/" + std::to_string(port) + ":" + database;
}

}  // namespace pedido
