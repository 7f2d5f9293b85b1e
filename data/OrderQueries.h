#pragma once

#include <string>
#include <vector>

namespace pedido {

// The SQL texts of the four order queries, line by line as stored with the queries.
const std::vector<std::string>& cabPedidoSql();       // header by supplier and number
const std::vector<std::string>& detPedidoSql();       // lines by supplier and number
const std::vector<std::string>& cabPedidoFechaSql();  // headers by supplier and date
const std::vector<std::string>& detPedidoFechaSql();  // lines of the current header

}  // namespace pedido
