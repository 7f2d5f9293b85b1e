/*
 * Turns server status vectors and failures to load the client library into the exception messages
 * the user sees. statusText flattens the status items into one line joined by "; ". attachError,
 * throwStatementError and throwServerError then add the first error number and their own context
 * to that line. The two throwing functions choose EZSQLConnectionLost over EZIBSQLException when
 * isConnectionLostCode matches that number. The library messages list the candidate names in trial
 * order.
 */
#include "data/DatabaseErrors.h"

namespace pedido {

namespace {

// Joins with ", " between names, e.g. {"a", "b"} gives "a, b"; an empty list gives empty text.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

}  // namespace

std::string statusText(const ServerStatus& status) {
  std::string out;
  const auto append = [&](const std::string& item) {
    if (!out.empty()) out += "; ";
    out += item;
  };
  // Items keep their order, e.g. an error "x" with code 5 followed by state "42000" gives "x; GDS
  // Code: 5; SQL State: 42000".
  for (const StatusItem& item : status.items) {
    switch (item.kind) {
      case StatusItem::Kind::Error:
        append(item.text);
        append("GDS Code: " + std::to_string(item.code));
        break;
      case StatusItem::Kind::SqlState:
        append("SQL State: " + item.text);
        break;
    }
  }
  return out;
}

// Tests only these ranges and single values; any other number, including 0, is false.
bool isConnectionLostCode(long code) {
  return (code >= 335544721 && code <= 335544727) || code == 335544741 || code == 335544856 ||
         (code >= 335545131 && code <= 335545133);
}

EZSQLException libraryNotFoundError(const std::vector<std::string>& candidates) {
  return EZSQLException("Ninguna librería dinámica de la lista " + joined(candidates) +
                        " fue encontrada");
}

EZSQLException libraryNotLoadedError(const std::vector<std::string>& candidates) {
  return EZSQLException("Client-Library " + joined(candidates) +
                        " found but could not be loaded. Check compile-target and library "
                        "compatibility!");
}

EZIBSQLException attachError(const ServerStatus& status, const std::string& attachString,
                             const std::string& user) {
  return EZIBSQLException(
      "Error SQL: " + statusText(status) + " \r\nCódigo: " + std::to_string(status.code) +
      " Mensage: " + "Conectando a \"" + attachString + "\" como usuario \"" + user + "\"");
}

void throwStatementError(const ServerStatus& status, const std::string& sql) {
  std::string message = "Error SQL: " + statusText(status) +
                        " \r\nCódigo: " + std::to_string(status.code) + " SQL: " + sql;
  // The message is built once, so both classes carry the same text; only the code picks the class.
  if (isConnectionLostCode(status.code)) throw EZSQLConnectionLost(std::move(message));
  throw EZIBSQLException(std::move(message));
}

void throwServerError(const ServerStatus& status) {
  // Unlike throwStatementError, no "\r\n" separates the status text from the code here.
  std::string message =
      "Error SQL: " + statusText(status) + " Código: " + std::to_string(status.code);
  if (isConnectionLostCode(status.code)) throw EZSQLConnectionLost(std::move(message));
  throw EZIBSQLException(std::move(message));
}

}  // namespace pedido
