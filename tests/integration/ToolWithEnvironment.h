// The real executable run with exactly the given variables of its own: the connection and
// template variables of the caller's environment are left out.
#pragma once

#include <string>
#include <vector>

#include "PdfReadBack.h"

namespace pedido::testing {

inline ToolRun runToolWith(const ScratchDir& dir, const std::vector<std::string>& environment,
                           const std::vector<std::string>& args) {
  std::string command =
      "env -u PEDIDOPDF_DATABASE -u ISC_USER -u ISC_PASSWORD -u PEDIDOPDF_TEMPLATES";
  for (const std::string& e : environment) command += " " + quoted(e);
  command += " " + quoted(PEDIDOPDF_BINARY_DIR "/pedidopdf");
  for (const std::string& a : args) command += " " + quoted(a);
  command += " 2>" + quoted((dir / "stderr").string());
  const CommandResult r = runCommand(command);
  return {r.status, r.out, readFile(dir / "stderr")};
}

}  // namespace pedido::testing
