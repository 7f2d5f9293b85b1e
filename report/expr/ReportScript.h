#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "report/expr/ComponentScriptObject.h"
#include "report/expr/ReportExpressions.h"
#include "report/expr/TrpScript.h"

namespace pedido {

class TrpComponent;
class TrpReport;

// The script of one preparation run: registers the report's components and variables with
// the interpreter, compiles the report's ScriptText, runs its main block and calls its event
// procedures for the report (installed as the report's ScriptProcedureCaller while it lives).
// Create it after the template is saved and destroy it before the template is restored: the
// registered components are the template's objects of this run.
class ReportScript {
 public:
  explicit ReportScript(TrpReport& report);
  ~ReportScript();
  ReportScript(const ReportScript&) = delete;
  ReportScript& operator=(const ReportScript&) = delete;

  // Compiles ScriptText; on failure adds "Script error at <line:column>: <message>" to the
  // report's errors and answers false.
  bool Compile();
  // Runs the main block when it has statements.
  void Execute();
  // Runs the named procedure with the object whose event fired. Throws EScriptError when the
  // procedure fails; Script().ErrorPos() then says where.
  void CallProcedure(std::string_view name, TrpComponent& sender);

  TrpScript& Script() { return script_; }
  ReportExpressions& Expressions() { return expressions_; }
  // The script's view of a component (registered or not).
  ScriptObject* ObjectFor(TrpComponent& component);

 private:
  TrpReport& report_;
  TrpScript script_;
  ReportExpressions expressions_;
  std::unordered_map<TrpComponent*, std::unique_ptr<ComponentScriptObject>> objects_;
};

}  // namespace pedido
