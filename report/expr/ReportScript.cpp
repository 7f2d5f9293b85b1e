/*
 * Connects one report to the script interpreter. The constructor routes the report's
 * ScriptProcedureCaller to CallProcedure. Compile registers every named component, the report
 * itself, Value and Self, then compiles ScriptText joined with CRLF. Script objects are built
 * lazily and cached per component.
 */
#include "report/expr/ReportScript.h"

#include "platform/core/Utf.h"
#include "report/model/TrpReport.h"

namespace pedido {

ReportScript::ReportScript(TrpReport& report) : report_(report), expressions_(report, &script_) {
  script_.SetHost(&expressions_);
  report_.ScriptProcedureCaller = [this](const std::string& name, TrpComponent& sender) {
    CallProcedure(name, sender);
  };
}

// Clears the hook because the lambda captured this and would otherwise call into a destroyed
// object.
ReportScript::~ReportScript() { report_.ScriptProcedureCaller = nullptr; }

ScriptObject* ReportScript::ObjectFor(TrpComponent& component) {
  // operator[] inserts an empty slot on first use, so each component gets one object that later
  // calls reuse.
  auto& slot = objects_[&component];
  if (!slot) slot = std::make_unique<ComponentScriptObject>(component);
  return slot.get();
}

bool ReportScript::Compile() {
  script_.Clear();
  script_.SetHost(&expressions_);
  for (TrpComponent* c : report_.AllObjects()) {
    if (!c->Name.empty()) script_.AddObject(utf8ToUtf16(c->Name), ObjectFor(*c));
  }
  script_.AddObject(u"Report", ObjectFor(report_));
  script_.AddVariable(u"Value", ScriptValue());
  script_.AddVariable(u"Self", ScriptValue());

  std::u16string source;
  for (const std::u16string& line : report_.ScriptText) {
    source += line;
    source += u"\r\n";
  }
  if (script_.Compile(source)) return true;
  report_.Errors.Add("Script error at " + script_.ErrorPos() + ": " + script_.ErrorMsg());
  return false;
}

void ReportScript::Execute() {
  if (script_.HasMainStatements()) script_.Execute();
}

void ReportScript::CallProcedure(std::string_view name, TrpComponent& sender) {
  ScriptObject* self = ObjectFor(sender);
  // Self is set before the call so the procedure body can read the sender; the sender is also
  // passed as the single argument.
  script_.SetVariable(u"Self", ScriptValue(self));
  script_.CallFunction(utf8ToUtf16(name), ScriptValue(self));
}

}  // namespace pedido
