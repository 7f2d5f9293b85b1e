/*
 * Hands a collected error list to the outlet the mode selects: a caption-and-message block printed
 * on a stream, nothing at all, or a thrown Exception carrying the CR LF report text.
 */
#include "report/model/ErrorReport.h"

#include "platform/core/Exception.h"

namespace pedido {

std::string errorReportText(const TrpErrorList& errors) {
  return "The following error(s) have occured:\r\n" + errors.Text();
}

void reportErrors(const TrpErrorList& errors, TrpSilentMode mode, std::ostream& out) {
  if (errors.Empty()) return;
  switch (mode) {
    case simMessageBoxes:
      out << "Error\n"
          << "The following error(s) have occured:\n";
      for (const auto& line : errors.Lines()) out << line << '\n';
      out.flush();
      return;
    case simSilent:
      return;
    case simReThrow:
      throw Exception(errorReportText(errors));
  }
}

}  // namespace pedido
