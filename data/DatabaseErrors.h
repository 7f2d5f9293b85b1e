#pragma once

#include <string>
#include <vector>

#include "platform/core/Exception.h"

namespace pedido {

// Failures of the database layer, with the class names the user sees.
PEDIDO_DECLARE_EXCEPTION(EZSQLException, Exception);
PEDIDO_DECLARE_EXCEPTION(EZIBSQLException, EZSQLException);
PEDIDO_DECLARE_EXCEPTION(EZSQLConnectionLost, EZIBSQLException);
// Misuse of a query: an unknown parameter name, navigation on a closed query.
PEDIDO_DECLARE_EXCEPTION(EDatabaseError, Exception);

// One item of a server status vector: an error with its message and number, or the SQL
// state that came with it.
struct StatusItem {
  enum class Kind { Error, SqlState };
  Kind kind = Kind::Error;
  std::string text;  // the message (UTF-8), or the SQL state
  long code = 0;     // the error number (Error items)
};

// What the server said: its items and the number of the first error.
struct ServerStatus {
  std::vector<StatusItem> items;
  long code = 0;
};

// The server's status texts: the items joined with "; ", each error followed by its
// "GDS Code: " item, a SQL state given as "SQL State: " and its value.
std::string statusText(const ServerStatus& status);

// True for the error numbers that mean the link to the server is gone.
bool isConnectionLostCode(long code);

// The two failures of loading the client library; `candidates` in trial order.
EZSQLException libraryNotFoundError(const std::vector<std::string>& candidates);
EZSQLException libraryNotLoadedError(const std::vector<std::string>& candidates);

// A refused attach, with the connection as context.
EZIBSQLException attachError(const ServerStatus& status, const std::string& attachString,
                             const std::string& user);

// A statement that failed to prepare, execute or fetch; EZSQLConnectionLost when the link
// was lost. Thrown here because the class depends on the code.
[[noreturn]] void throwStatementError(const ServerStatus& status, const std::string& sql);

// Any other server failure, without context.
[[noreturn]] void throwServerError(const ServerStatus& status);

}  // namespace pedido
