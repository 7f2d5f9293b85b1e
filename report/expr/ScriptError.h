#pragma once

#include <string>

#include "platform/core/Exception.h"

namespace pedido {

// A position in a script: line and column, both counted from 1 (columns in UTF-16 units).
struct ScriptPos {
  int line = 0;
  int column = 0;

  bool valid() const { return line > 0; }
  // "line:column", the form the report's error lines show.
  std::string text() const;
};

// A script that does not compile, or an evaluation that fails; the message says what, pos()
// says where.
class EScriptError : public Exception {
 public:
  EScriptError(std::string message, ScriptPos pos)
      : Exception("EScriptError", std::move(message)), pos_(pos) {}

  ScriptPos pos() const { return pos_; }

 private:
  ScriptPos pos_;
};

// An expression in a report that could not be evaluated; the message is the report's error line.
PEDIDO_DECLARE_EXCEPTION(EReportScriptError, Exception);

}  // namespace pedido
