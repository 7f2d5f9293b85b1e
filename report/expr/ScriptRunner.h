#pragma once

#include <cstdint>
#include <vector>

#include "report/expr/ScriptEnvironment.h"

namespace pedido::script {

// Walks a resolved program. Values live in the globals vector and in one frame per call;
// every operation that fails throws EScriptError with the position of its statement.
class Runner {
 public:
  Runner(const Program& program, Environment& env, ScriptHost* const& host);

  std::vector<ScriptValue> globals;
  // The work one call from the report may do before it fails: a step per statement and per
  // value computed, and one more per 16 characters of text a value carries (copying text is
  // what costs time and memory).
  uint64_t stepLimit = UINT64_MAX;

  // One call from the report. Calls nested in it (an expression evaluated for a value
  // reference while a procedure runs) share its count of steps.
  class Run {
   public:
    explicit Run(Runner& r) : r_(r) {
      if (r_.runs_++ == 0) r_.steps_ = 0;
    }
    ~Run() { --r_.runs_; }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

   private:
    Runner& r_;
  };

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
  ScriptValue evalUncounted(const Node& n, Frame& frame);
  void charge(const Node& at, uint64_t steps);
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
  uint64_t steps_ = 0;
  int runs_ = 0;
};

}  // namespace pedido::script
