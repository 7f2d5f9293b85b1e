#pragma once

#include <string>

namespace pedido {

// What `pedidopdf --help` writes: the options, an example by number and by date, the exit
// statuses, the environment and where to read more. The man page says the same at length.
const std::string& helpText();

}  // namespace pedido
