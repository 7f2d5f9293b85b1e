#pragma once

#include <ostream>

#include "report/model/TrpErrorList.h"
#include "report/model/TrpTypes.h"

namespace pedido {

// The text reported for collected errors: "The following error(s) have occured:", CR LF, and
// every line followed by CR LF.
std::string errorReportText(const TrpErrorList& errors);

// Reports collected errors as Mode says. simMessageBoxes: there is no desktop, so the message box
// becomes a block on Out: the caption "Error" and the message, one line each; the run goes on.
// simSilent: nothing. simReThrow: throws pedido::Exception with the message. Nothing when the
// list is empty.
void reportErrors(const TrpErrorList& errors, TrpSilentMode mode, std::ostream& out);

}  // namespace pedido
