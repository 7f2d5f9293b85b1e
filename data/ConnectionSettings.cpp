#include "data/ConnectionSettings.h"

namespace pedido {

std::string ConnectionSettings::attachString() const {
  if (port == 0) return hostName + ":" + database;
  return hostName + "/" + std::to_string(port) + ":" + database;
}

}  // namespace pedido
