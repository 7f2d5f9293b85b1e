#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "report/expr/ScriptAst.h"

namespace pedido::script {

// Names are matched ignoring case: tables are keyed by the upper-cased name.
std::u16string nameKey(std::u16string_view name);

// What a script can see besides its own declarations: the objects and variables the report
// registered, and the compiled program's tables of globals and routines.
struct Environment {
  std::unordered_map<std::u16string, ScriptObject*> objects;
  std::unordered_map<std::u16string, int> hostVariableIndex;
  std::vector<ScriptValue> hostVariables;

  std::unordered_map<std::u16string, int> globalIndex;
  std::unordered_map<std::u16string, int> routineIndex;
};

struct BuiltinInfo {
  std::u16string_view name;
  Builtin builtin;
  int minArgs;
  int maxArgs;
  bool isFunction;
};

// The system routines, or nullptr for a name that is none.
const BuiltinInfo* findBuiltin(std::u16string_view name);

// The routines that need no interpreter state (all but Inc, Dec, Get and Set).
Variant callPureBuiltin(Builtin builtin, const std::vector<ScriptValue>& args);

// Binds every name of a parsed program (fills the tables of env) and checks calls and
// assignments. Throws EScriptError at the first name it cannot bind.
void resolveProgram(Program& program, Environment& env);

// Binds an expression evaluated on its own, in the scope of the program's globals.
void resolveExpression(Node& expression, const Program& program, const Environment& env);

}  // namespace pedido::script
