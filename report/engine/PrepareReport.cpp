#include <exception>

#include "platform/core/Exception.h"
#include "report/engine/TrpEngine.h"
#include "report/expr/ReportScript.h"
#include "report/model/TrpReport.h"
#include "report/prepared/TrpPreviewPages.h"

namespace pedido {

namespace {

std::string failureText(const std::exception& e) {
  if (const auto* failure = dynamic_cast<const Exception*>(&e)) return failure->message();
  return e.what();
}

}  // namespace

// One preparation run: the template is saved, its script compiled and started, the engine
// runs, and the template comes back from its saved form whatever happened. Failures become
// error lines; the pages prepared before a failure stay in the store.
bool TrpReport::PrepareReport(bool ClearLastReport) {
  if (FPreparing) return false;  // a nested call from an event is not run
  FPreparing = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{FPreparing};

  TrpPreviewPages& store = TrpPreviewPages::Of(*this);
  if (ClearLastReport) store.Clear();
  Errors.Clear();
  Terminated = false;

  for (const TrpReportDataSet& item : DataSets) {
    if (item.DataSet == nullptr) Errors.Add("Dataset \"" + item.DataSetName + "\" does not exist");
  }

  bool result = false;
  if (Errors.Empty()) {
    if (EngineOptions.DestroyForms) SaveTemplate();
    {
      ReportScript script(*this);
      TrpEngine engine(*this, store);
      engine.SetExpressions(&script.Expressions());
      script.Expressions().SystemValue = [&engine](SystemVariable v) {
        return engine.SystemValue(v);
      };
      Engine = &engine;
      try {
        if (OnBeginDoc) OnBeginDoc();
        if (script.Compile()) {
          if (OnAfterScriptCompile) OnAfterScriptCompile();
          script.Execute();
          if (!Terminated && engine.Run(true, false, nullptr)) {
            if (OnEndDoc) OnEndDoc();
            result = true;
          }
        }
      } catch (const std::exception& e) {
        std::string line = failureText(e);
        if (!script.Script().ErrorPos().empty()) line += " " + script.Script().ErrorPos();
        Errors.Add(line);
      }
      Engine = nullptr;
      EngineRunning = false;
    }
    if (EngineOptions.DestroyForms) {
      try {
        RestoreTemplate();
      } catch (const std::exception& e) {
        Errors.Add(failureText(e));
      }
    }
  }

  if (Errors.Empty()) return result;
  ShowErrors();
  return false;
}

}  // namespace pedido
