#pragma once

namespace pedido {

class TrpReport;

// The two purchase-order templates compiled into the program.
enum class OrderTemplate {
  ByNumber,  // rpPedido: one order, over Cabecera and Detalle
  ByDate,    // rpPedidoFecha: all orders of one day, over CabeceraFecha and DetalleFecha
};

// Replaces the report's pages and settings with the stored template and its script. Data
// sources already bound to the report stay bound by name. Throws ETemplateError when the
// stored form cannot be read.
void loadOrderTemplate(TrpReport& report, OrderTemplate which);

}  // namespace pedido
