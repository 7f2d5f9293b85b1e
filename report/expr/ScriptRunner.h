#pragma once

#include <vector>

#include "report/expr/ScriptEnvironment.h"

namespace pedido::script {

// Walks a resolved program. Values live in the globals vector and in one frame per call;
// every operation that fails throws EScriptError with the position of its statement.
class Runner {
 public:
  Runner(const Program& program, Environment& env, ScriptHost* const& host);

  std::vector<ScriptValue> globals;

  void runMain();
  ScriptValue call(int routine, std::vector<ScriptValue> args, ScriptPos at);
  ScriptValue evaluate(const Node& expression);

 private:
  using Frame = std::vector<ScriptValue>;
  enum class Flow { Normal, Exit };

  // Bounds the recursion of procedures calling procedures.
  struct Depth {
    Depth(Runner& r, const Node& at, int levels);
    ~Depth() { r_.depth_ -= levels_; }
    Runner& r_;
    int levels_;
  };

  Flow exec(const Node& n, Frame& frame);
  Flow execUnchecked(const Node& n, Frame& frame);
  ScriptValue eval(const Node& n, Frame& frame);
  Variant evalValue(const Node& n, Frame& frame);
  void assign(const Node& target, ScriptValue value, Frame& frame);
  ScriptObject* objectOf(const Node& owner, Frame& frame);
  ScriptValue callNode(const Node& n, Frame& frame);
  ScriptValue builtin(const Node& n, Frame& frame);
  ScriptHost& host(const Node& at) const;

  const Program& program_;
  Environment& env_;
  ScriptHost* const& host_;
  std::vector<Type> globalTypes_;
  std::vector<std::vector<Type>> frameTypes_;
  int current_ = -1;  // the routine whose frame is being run; -1 for the main block
  int depth_ = 0;
};

}  // namespace pedido::script
