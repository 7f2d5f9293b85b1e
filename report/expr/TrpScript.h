#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "report/expr/ScriptError.h"
#include "report/expr/ScriptObject.h"

namespace pedido {

namespace script {
struct Program;
struct Environment;
class Runner;
}  // namespace script

// The report's script interpreter: compiles a template's script once into a tree with every
// name bound, then runs its main block and its event procedures from that tree.
//
// Before Compile the report registers what scripts may name: its components (AddObject), its
// variables ("Value", "Self"; AddVariable) and the host that answers Get and Set and the
// <Source."FIELD"> references. Compile errors are kept (ErrorPos, ErrorMsg); run-time errors
// are thrown as EScriptError, whose position is also kept in ErrorPos.
class TrpScript {
 public:
  TrpScript();
  ~TrpScript();
  TrpScript(const TrpScript&) = delete;
  TrpScript& operator=(const TrpScript&) = delete;

  // Forgets the compiled program, the registered objects and variables.
  void Clear();
  void AddObject(std::u16string_view name, ScriptObject* object);
  void AddVariable(std::u16string_view name, ScriptValue value);
  // Changes a registered variable; false when there is none of that name.
  bool SetVariable(std::u16string_view name, ScriptValue value);
  void SetHost(ScriptHost* host) { host_ = host; }

  // Far more than an event procedure of a template needs; a script that goes beyond it (a
  // chain of procedures each calling the next twice, text doubled again and again) fails with
  // an EScriptError instead of running for hours or filling memory.
  static constexpr uint64_t kDefaultStepLimit = 1000000;
  // The work each call of Execute, CallFunction and Evaluate may do: a step per statement and
  // per value, one more per 16 characters of text a value carries.
  void SetStepLimit(uint64_t steps) { stepLimit_ = steps; }

  // Compiles the script text; false with ErrorPos and ErrorMsg set when it does not compile.
  bool Compile(std::u16string_view source);
  bool IsCompiled() const { return program_ != nullptr; }
  // "line:column" of the last compile or run-time error; empty when there is none.
  const std::string& ErrorPos() const { return errorPos_; }
  const std::string& ErrorMsg() const { return errorMsg_; }

  // True when the main block has statements to run.
  bool HasMainStatements() const;
  // Runs the main block (the global variables were set to their initial values by Compile).
  void Execute();
  bool HasProcedure(std::u16string_view name) const;
  // Runs the procedure of that name with one argument (the object whose event fired).
  ScriptValue CallFunction(std::u16string_view name, const ScriptValue& argument);
  // The current value of a global script variable; nullopt for any other name.
  std::optional<Variant> FindLocal(std::u16string_view name) const;
  // Compiles and evaluates one expression in the scope of the script's globals.
  Variant Evaluate(std::u16string_view expression);

 private:
  template <typename F>
  auto run(F&& f) -> decltype(f());

  std::unique_ptr<script::Environment> env_;
  std::unique_ptr<script::Program> program_;
  std::unique_ptr<script::Runner> runner_;
  ScriptHost* host_ = nullptr;
  uint64_t stepLimit_ = kDefaultStepLimit;
  std::string errorPos_;
  std::string errorMsg_;
};

}  // namespace pedido
