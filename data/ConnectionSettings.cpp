/*
 * Builds the attach string, e.g. localhost/3055:tessilia with the defaults, or host:database when
 * port is 0; malformed settings throw.
 */
#include "data/ConnectionSettings.h"

#include "data/DatabaseErrors.h"

namespace pedido {

std::string ConnectionSettings::attachString() const {
  if (!malformed.empty()) throw EZSQLException(malformed);
  if (port == 0) return hostName + ":" + database;
  return hostName + "/" + std::to_string(port) + ":" + database;
}

}  // namespace pedido
