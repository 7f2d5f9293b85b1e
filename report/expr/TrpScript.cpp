/*
 * Wraps parsing, resolution and running of a template's script behind the report's interface.
 * Names go into the environment; Compile turns the text into a resolved program and builds one
 * runner over it. Execute, CallFunction and Evaluate then go through run, which applies the step
 * limit, opens a counted run and records any EScriptError before rethrowing it.
 */
#include "report/expr/TrpScript.h"

#include "platform/core/Utf.h"
#include "report/expr/ScriptEnvironment.h"
#include "report/expr/ScriptParser.h"
#include "report/expr/ScriptRunner.h"

namespace pedido {

using script::nameKey;

TrpScript::TrpScript() : env_(std::make_unique<script::Environment>()) {}

TrpScript::~TrpScript() = default;

void TrpScript::Clear() {
  // The runner refers to the program and the environment, so it is dropped first; replacing env_
  // while it lived would leave it holding a dangling reference.
  runner_.reset();
  program_.reset();
  env_ = std::make_unique<script::Environment>();
  errorPos_.clear();
  errorMsg_.clear();
}

void TrpScript::AddObject(std::u16string_view name, ScriptObject* object) {
  env_->objects[nameKey(name)] = object;
}

void TrpScript::AddVariable(std::u16string_view name, ScriptValue value) {
  const std::u16string key = nameKey(name);
  const auto it = env_->hostVariableIndex.find(key);
  if (it != env_->hostVariableIndex.end()) {
    // A name already registered keeps its slot and only takes the new value; a new name gets the
    // next index, so "Value" then "Self" get 0 and 1.
    env_->hostVariables[it->second] = std::move(value);
    return;
  }
  env_->hostVariableIndex.emplace(key, static_cast<int>(env_->hostVariables.size()));
  env_->hostVariables.push_back(std::move(value));
}

bool TrpScript::SetVariable(std::u16string_view name, ScriptValue value) {
  const auto it = env_->hostVariableIndex.find(nameKey(name));
  if (it == env_->hostVariableIndex.end()) return false;
  env_->hostVariables[it->second] = std::move(value);
  return true;
}

bool TrpScript::Compile(std::u16string_view source) {
  runner_.reset();
  program_.reset();
  errorPos_.clear();
  errorMsg_.clear();
  try {
    auto program = std::make_unique<script::Program>(script::parseProgram(source));
    script::resolveProgram(*program, *env_);
    program_ = std::move(program);
    // host_ is passed as the member itself, so a SetHost made after Compile is the host this
    // runner sees.
    runner_ = std::make_unique<script::Runner>(*program_, *env_, host_);
    return true;
  } catch (const EScriptError& e) {
    errorPos_ = e.pos().text();
    errorMsg_ = e.message();
  } catch (const Exception& e) {  // a constant that does not fit its variable's type
    errorMsg_ = e.message();
  }
  // With these cleared, HasProcedure, FindLocal and Evaluate find no name of the script that
  // failed.
  env_->globalIndex.clear();
  env_->routineIndex.clear();
  return false;
}

bool TrpScript::HasMainStatements() const {
  if (!program_ || !program_->main) return false;
  for (const auto& s : program_->main->children) {
    // Empty statements do not count, so a main block holding only those gives false.
    if (s->kind != script::NodeKind::Empty) return true;
  }
  return false;
}

template <typename F>
auto TrpScript::run(F&& f) -> decltype(f()) {
  if (!runner_) throw EScriptError("The script is not compiled", {});
  // Copied on every call, so SetStepLimit takes effect at the next Execute, CallFunction or
  // Evaluate.
  runner_->stepLimit = stepLimit_;
  script::Runner::Run counted(*runner_);
  try {
    return f();
  } catch (const EScriptError& e) {
    // Errors thrown with no position, such as an unknown procedure, leave ErrorPos empty.
    errorPos_ = e.pos().valid() ? e.pos().text() : std::string();
    errorMsg_ = e.message();
    throw;
  }
}

void TrpScript::Execute() {
  run([&] { runner_->runMain(); });
}

bool TrpScript::HasProcedure(std::u16string_view name) const {
  return program_ && env_->routineIndex.count(nameKey(name)) != 0;
}

ScriptValue TrpScript::CallFunction(std::u16string_view name, const ScriptValue& argument) {
  return run([&] {
    const auto it = env_->routineIndex.find(nameKey(name));
    if (it == env_->routineIndex.end()) {
      throw EScriptError("Unknown procedure '" + utf16ToUtf8(name) + "'", {});
    }
    const script::Routine& r = *program_->routines[it->second];
    // Event procedures take the sender or nothing; more parameters cannot be filled.
    if (r.params.size() > 1) {
      throw EScriptError("Invalid number of parameters for '" + utf16ToUtf8(name) + "'", r.pos);
    }
    std::vector<ScriptValue> args;
    // A procedure with no parameters is called without the argument.
    if (!r.params.empty()) args.push_back(argument);
    return runner_->call(it->second, std::move(args), r.pos);
  });
}

std::optional<Variant> TrpScript::FindLocal(std::u16string_view name) const {
  if (!runner_) return std::nullopt;
  const auto it = env_->globalIndex.find(nameKey(name));
  if (it == env_->globalIndex.end()) return std::nullopt;
  const ScriptValue& v = runner_->globals[it->second];
  // A global holding an object is not a value and is reported as absent.
  if (v.object) return std::nullopt;
  return v.value;
}

Variant TrpScript::Evaluate(std::u16string_view expression) {
  return run([&] {
    // Parsed and resolved anew on each call, inside the same counted run, so it shares that run's
    // step limit.
    script::NodePtr e = script::parseExpression(expression);
    script::resolveExpression(*e, *program_, *env_);
    ScriptValue v = runner_->evaluate(*e);
    if (v.object) throw EScriptError("Type mismatch", e->pos);
    return std::move(v.value);
  });
}

}  // namespace pedido
