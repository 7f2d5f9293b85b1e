#pragma once

#include <string_view>

namespace pedido {

// The bytes of a file of templates/ compiled into the program, by its file name
// ("rpPedido.xml"); nullptr when there is no such file.
const std::string_view* embeddedFile(std::string_view name);

}  // namespace pedido
