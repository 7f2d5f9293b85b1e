#include "app/Application.h"

#include <new>
#include <optional>

#include "app/CommandLine.h"
#include "app/InformationCommands.h"
#include "platform/core/Exception.h"
#include "platform/core/Utf.h"
#include "printmodule/Datamodule.h"

namespace pedido {

namespace {

// True when the print went through without errors of the report stage.
bool print(const CommandLine& line, const ConnectionSettings& settings,
           const TemplateFolder& templates) {
  // The module is destroyed (closing the connection) before a failure is reported.
  TDM DM(settings, templates);
  const std::u16string proveedor = utf8ToUtf16(line.proveedor);
  if (line.fecha == kNoOrderDate) {
    DM.Print(line.tipoDoc, proveedor, line.numero, line.fileName);
  } else {
    DM.PrintFecha(line.tipoDoc, proveedor, line.fecha, line.fileName);
  }
  return !DM.reportErrors();
}

int failure(std::ostream& out, const std::string& className, const std::string& message) {
  out << className << ": " << message << "\r\n";
  out.flush();
  return 1;
}

}  // namespace

int runPedidoPdf(const std::vector<std::string>& args, std::ostream& out,
                 const ConnectionSettings& settings, const TemplateFolder& templates) {
  try {
    if (const std::optional<int> status = runInformationCommand(args, out)) return *status;
    // Errors the report stage met are shown by it and leave no line here, but the run has
    // still failed.
    if (!print(scanArguments(args), settings, templates)) return 2;
  } catch (const Exception& e) {
    return failure(out, e.className(), e.message());
  } catch (const std::bad_alloc&) {
    return failure(out, "EOutOfMemory", "Out of memory");
  } catch (const std::exception& e) {
    return failure(out, "Exception", e.what());
  }
  return 0;
}

}  // namespace pedido
