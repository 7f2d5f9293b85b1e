/*
 * Holds the SQL of the order queries as line vectors. Each is a function-local static, built on
 * the first call and returned by reference, so every caller shares the same lines. The texts use
 * named parameters such as :PROVEEDOR, :PEDIDO and :FECHA instead of positional markers.
 */
#include "data/OrderQueries.h"

namespace pedido {

const std::vector<std::string>& cabPedidoSql() {
  static const std::vector<std::string> lines = {
      "SELECT T1.*, T3.*,",
      "       T2.NOMBRE AS ALMACEN_NOMBRE, T2.CODIGOPOSTAL AS ALMACEN_CP, T2.DOMICILIO AS "
      "ALMACEN_DIRECCION",
      "  FROM PEDIDOS T1",
      "  LEFT JOIN ALMACENES T2 ON (T1.ALMACEN=T2.ALMACEN)",
      "  LEFT JOIN PROVEEDORES T3 ON (T1.PROVEEDOR=T3.PROVEEDOR)",
      " WHERE T1.PROVEEDOR = :PROVEEDOR",
      "   AND T1.PEDIDO = :PEDIDO",
  };
  return lines;
}

// The article description is taken from ARTICULOSACCESOS, rows with TIPO 'P' for this supplier and
// reference, the highest PREDETERMINADO first, and falls back to the ARTICULOS description when
// there is none.
const std::vector<std::string>& detPedidoSql() {
  static const std::vector<std::string> lines = {
      "  SELECT T1.*, T2.UNIDADCOMPRA,",
      "  COALESCE((SELECT FIRST 1 DESCRIPCION FROM ARTICULOSACCESOS WHERE T1.PROVEEDOR=PROVEEDOR "
      "AND T1.REFERENCIA=CODIGOADICIONAL AND TIPO='P' ORDER BY PREDETERMINADO "
      "DESC),T2.DESCRIPCION) AS ARTICULODESCPROVEEDOR",
      "    FROM PEDIDOSDETALLE T1",
      "    LEFT JOIN ARTICULOS T2 ON (T1.ARTICULO=T2.ARTICULO)",
      "    LEFT JOIN PROVEEDORESARTICULOS T3 ON (T1.PROVEEDOR=T3.PROVEEDOR AND "
      "T1.REFERENCIA=T3.REFERENCIA)",
      "   WHERE T1.PROVEEDOR = :PROVEEDOR",
      "     AND T1.PEDIDO = :PEDIDO",
      "ORDER BY T1.LINEA",
  };
  return lines;
}

// Takes :PROVEEDOR and :FECHA, and may return several headers, ordered by order number.
const std::vector<std::string>& cabPedidoFechaSql() {
  static const std::vector<std::string> lines = {
      "SELECT T1.*, T3.*,",
      "       T2.NOMBRE AS ALMACEN_NOMBRE, T2.CODIGOPOSTAL AS ALMACEN_CP, T2.DOMICILIO AS "
      "ALMACEN_DIRECCION",
      "  FROM PEDIDOS T1",
      "  LEFT JOIN ALMACENES T2 ON (T1.ALMACEN=T2.ALMACEN)",
      "  LEFT JOIN PROVEEDORES T3 ON (T1.PROVEEDOR=T3.PROVEEDOR)",
      " WHERE T1.PROVEEDOR = :PROVEEDOR",
      "   AND T1.FECHA = :FECHA",
      "ORDER BY T1.PEDIDO",
  };
  return lines;
}

// Unlike its name, this text filters on :PROVEEDOR and :PEDIDO, the key of one header, and not on
// a date.
const std::vector<std::string>& detPedidoFechaSql() {
  static const std::vector<std::string> lines = {
      "  SELECT T1.*, T2.UNIDADCOMPRA,",
      "",
      "     COALESCE((SELECT FIRST 1 DESCRIPCION FROM ARTICULOSACCESOS WHERE "
      "T1.PROVEEDOR=PROVEEDOR AND T1.REFERENCIA=CODIGOADICIONAL AND TIPO='P' ORDER BY "
      "PREDETERMINADO DESC),T2.DESCRIPCION) AS ARTICULODESCPROVEEDOR",
      "    FROM PEDIDOSDETALLE T1",
      "    LEFT JOIN PEDIDOS T0 ON (T1.PROVEEDOR=T0.PROVEEDOR AND T1.PEDIDO=T0.PEDIDO)",
      "    LEFT JOIN ARTICULOS T2 ON (T1.ARTICULO=T2.ARTICULO)",
      "    LEFT JOIN PROVEEDORESARTICULOS T3 ON (T1.PROVEEDOR=T3.PROVEEDOR AND "
      "T1.REFERENCIA=T3.REFERENCIA)",
      "   WHERE T1.PROVEEDOR = :PROVEEDOR",
      "    AND T1.PEDIDO=:PEDIDO",
      "ORDER BY T1.PEDIDO, T1.LINEA",
  };
  return lines;
}

}  // namespace pedido
