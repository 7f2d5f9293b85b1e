#pragma once

#include <string>

namespace pedido {

// The text and font libraries the tool runs with, and their versions, as one line.
std::string libraryVersions();

}  // namespace pedido
