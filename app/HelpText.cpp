/*
 * Keeps the text that runInformationCommand writes for "--help" as one raw string literal, built
 * the first time helpText is called and shared by reference after that. The option names, document
 * types and exit statuses it lists are written out by hand, so a change to scanArguments or to the
 * statuses runPedidoPdf returns needs the matching change here.
 */
#include "app/HelpText.h"

namespace pedido {

const std::string& helpText() {
  // A raw string literal: the text starts right after the opening parenthesis with "Usage:", keeps
  // its line breaks and indentation as typed, and ends with the newline before the closing
  // parenthesis, so the output needs no newline added.
  static const std::string text =
      R"(Usage: pedidopdf -tipodoc PEDIDOS -proveedor CODE -numero NUMBER -filename FILE.pdf
       pedidopdf -tipodoc PEDIDOS -proveedor CODE -fecha YYYY-MM-DD -filename FILE.pdf
       pedidopdf --help | --version | --print-template rpPedido|rpPedidoFecha

Writes a supplier's purchase orders, read from the Firebird order database, as one A4 PDF:
one order by its number, or all of the supplier's orders of one day, each on new pages.

Options (each takes the argument after it as its value; names are case-sensitive):
  -tipodoc TYPE      PEDIDOS (purchase orders, the default) writes the document;
                     ALBARANES and FACTURAS are accepted and write nothing
  -proveedor CODE    the supplier's code, as stored (000123)
  -numero NUMBER     the order number
  -fecha YYYY-MM-DD  print all of the supplier's orders of that day instead of one by number
  -filename FILE     the PDF to write, replaced as a whole; without it nothing is written

Examples:
  pedidopdf -tipodoc PEDIDOS -proveedor 000123 -numero 4711 -filename pedido-4711.pdf
  pedidopdf -tipodoc PEDIDOS -proveedor 000123 -fecha 2024-05-07 -filename pedidos.pdf

Exit status:
  0  the document was written, or nothing was asked (another document type, no file name)
  1  a failure before the report was prepared (a bad number or date, no database client
     library, a refused connection, a query that fails): one line "ClassName: message" on
     standard output, and no file is written
  2  errors while the report was prepared or written (a template that cannot be read, a
     script or field error, a database error while reading the rows, an output file that
     cannot be created): "Error" and the error lines on standard error; the pages prepared
     so far are written, none when a template cannot be read

Environment:
  PEDIDOPDF_DATABASE   the order database: host/port:database, host:database, or an alias
                       or path on the built-in server (built in: localhost/3055:tessilia)
  ISC_USER             the database user (built in: SYSDBA)
  ISC_PASSWORD         the user's password
  PEDIDOPDF_TEMPLATES  a folder whose rpPedido.xml (by number) and rpPedidoFecha.xml (by
                       date) replace the built-in templates; a file without a ScriptText
                       of its own runs the built-in script
  Unset, the built-in setting is used; a malformed value is a failure of the connection.

Other commands, each only as the whole command line:
  --help                        this text
  --version                     the version, with the Firebird client and font libraries
  --print-template NAME         the built-in template rpPedido or rpPedidoFecha, on standard
                                output, as a starting point for PEDIDOPDF_TEMPLATES

Read more: man pedidopdf, and README.md of the sources or the package's documentation.
)";
  // The static is initialised once, even with concurrent first calls, and lives until exit, so the
  // returned reference stays valid.
  return text;
}

}  // namespace pedido
