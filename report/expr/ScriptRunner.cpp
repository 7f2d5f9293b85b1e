/*
 * Executes a resolved program by walking its tree. exec runs statements and returns Flow::Exit to
 * unwind an "exit"; eval computes ScriptValues; assign writes values back, converting to the
 * declared type. Each statement and each evaluated expression charges steps against stepLimit, and
 * each routine call reserves stack levels equal to its body's height through Depth, so endless
 * loops and deep recursion stop with EScriptError. current_ holds the index of the routine whose
 * frame is active, or -1 for the main block and standalone expressions, so local assignments can
 * find their declared types.
 */
#include "report/expr/ScriptRunner.h"

#include <string>

#include "platform/core/Utf.h"
#include "report/expr/ScriptOps.h"

namespace pedido::script {

namespace {

// Bounds the native stack a run may use: every active call counts the height of its body's
// tree, which bounds how deeply evaluating that body recurses.
constexpr int kMaxStackLevels = 2000;

}  // namespace

// A constructor that throws gets no destructor call, so the increment is undone here before
// throwing; otherwise depth_ would stay raised.
Runner::Depth::Depth(Runner& r, const Node& at, int levels) : r_(r), levels_(levels) {
  r_.depth_ += levels;
  if (r_.depth_ > kMaxStackLevels) {
    r_.depth_ -= levels;
    throw EScriptError("Stack overflow: procedures call each other too deeply", at.pos);
  }
}

Runner::Runner(const Program& program, Environment& env, ScriptHost* const& host)
    : program_(program), env_(env), host_(host) {
  // A global with an initializer gets that literal converted to its declared type; the rest get
  // the type's initial value.
  for (const Variable& v : program.globals) {
    globalTypes_.push_back(v.type);
    globals.push_back(v.init ? convertTo(v.init->literal, v.type) : initialValue(v.type));
  }
  for (const auto& r : program.routines) {
    std::vector<Type> types;
    // Types are stored in slot order (parameters, Result, locals), matching the slot numbers the
    // resolver assigned.
    for (const Variable& p : r->params) types.push_back(p.type);
    if (r->isFunction) types.push_back(r->resultType);
    for (const Variable& v : r->locals) types.push_back(v.type);
    frameTypes_.push_back(std::move(types));
  }
}

void Runner::runMain() {
  if (!program_.main) return;
  // The main block has no locals, so an empty frame suffices.
  Frame frame;
  current_ = -1;
  exec(*program_.main, frame);
}

ScriptValue Runner::evaluate(const Node& expression) {
  Frame frame;
  // current_ is restored on every exit path, so an evaluation started while a routine runs leaves
  // that routine's frame types in place.
  const int saved = current_;
  current_ = -1;
  try {
    ScriptValue v = eval(expression, frame);
    current_ = saved;
    return v;
  } catch (const EScriptError&) {
    current_ = saved;
    throw;
  } catch (const Exception& e) {
    current_ = saved;
    // Errors without a position, such as a failed conversion, are given the position of the whole
    // expression.
    throw EScriptError(e.message(), expression.pos);
  }
}

ScriptValue Runner::call(int index, std::vector<ScriptValue> args, ScriptPos at) {
  const Routine& r = *program_.routines[index];
  const std::vector<Type>& types = frameTypes_[index];
  Frame frame(types.size());
  try {
    for (size_t i = 0; i < types.size(); ++i) {
      // Slots past the passed arguments (Result and locals) start at their type's initial value. A
      // failed argument conversion is reported at the call site.
      frame[i] = i < args.size() ? convertTo(args[i], types[i]) : initialValue(types[i]);
    }
  } catch (const Exception& e) {
    throw EScriptError(e.message(), at);
  }
  for (size_t i = 0; i < r.locals.size(); ++i) {
    if (r.locals[i].init) {
      // Locals occupy the last slots. With two parameters, a Result and one local, types.size() is
      // 4 and the local's slot is 4 - 1 + 0 = 3.
      const size_t slot = types.size() - r.locals.size() + i;
      frame[slot] = convertTo(r.locals[i].init->literal, types[slot]);
    }
  }
  const int saved = current_;
  current_ = index;
  try {
    exec(*r.body, frame);
  } catch (...) {
    current_ = saved;
    throw;
  }
  current_ = saved;
  // The Flow result of exec is ignored, so an "exit" simply ends the routine; a function returns
  // whatever was last stored in its Result slot.
  return r.isFunction ? std::move(frame[r.resultSlot()]) : ScriptValue();
}

void Runner::charge(const Node& at, uint64_t steps) {
  // steps_ is never reset here, so it accumulates over everything this Runner executes.
  steps_ += steps;
  if (steps_ > stepLimit) {
    throw EScriptError(
        "Script runs too long: stopped after " + std::to_string(stepLimit) + " steps", at.pos);
  }
}

Runner::Flow Runner::exec(const Node& n, Frame& frame) {
  try {
    charge(n, 1);
    return execUnchecked(n, frame);
  } catch (const EScriptError&) {
    // An EScriptError already carries the position of the innermost node that failed; only
    // position-less exceptions take this node's position.
    throw;
  } catch (const Exception& e) {
    throw EScriptError(e.message(), n.pos);
  }
}

Runner::Flow Runner::execUnchecked(const Node& n, Frame& frame) {
  switch (n.kind) {
    case NodeKind::Block:
      for (const auto& c : n.children) {
        if (exec(*c, frame) == Flow::Exit) return Flow::Exit;
      }
      return Flow::Normal;
    case NodeKind::If: {
      // evalValue refuses an object as the condition with "Type mismatch".
      const bool cond = toBoolean(evalValue(*n.children[0], frame));
      if (cond) return exec(*n.children[1], frame);
      if (n.children.size() > 2) return exec(*n.children[2], frame);
      return Flow::Normal;
    }
    case NodeKind::Assign:
      assign(*n.children[0], eval(*n.children[1], frame), frame);
      return Flow::Normal;
    case NodeKind::Call:
      callNode(n, frame);
      return Flow::Normal;
    case NodeKind::Exit:
      return Flow::Exit;
    // Empty statements and any other kind do nothing.
    default:
      return Flow::Normal;
  }
}

Variant Runner::evalValue(const Node& n, Frame& frame) {
  ScriptValue v = eval(n, frame);
  if (v.object) throw EScriptError("Type mismatch", n.pos);
  return std::move(v.value);
}

ScriptValue Runner::eval(const Node& n, Frame& frame) {
  ScriptValue v = evalUncounted(n, frame);
  const Variant& value = v.value;
  // Charged after evaluation, so children are charged before their parent. Texts cost one extra
  // step per 16 code units: a 100-unit text costs 1 + 100 / 16 = 7 steps.
  charge(n, 1 + (value.type() == Variant::Type::String ? value.asString().size() / 16 : 0));
  return v;
}

ScriptValue Runner::evalUncounted(const Node& n, Frame& frame) {
  switch (n.kind) {
    case NodeKind::Literal:
      return n.literal;
    case NodeKind::Local:
      return frame[n.slot];
    case NodeKind::Global:
      return globals[n.slot];
    case NodeKind::HostVar:
      return env_.hostVariables[n.slot];
    case NodeKind::Object:
      return ScriptValue(n.object);
    case NodeKind::ValueRef:
      return host(n).scriptGet(n.name);
    case NodeKind::Property: {
      ScriptObject* o = objectOf(*n.children[0], frame);
      // Repeats at run time the property check that the resolver could make only for registered
      // objects.
      if (!o->hasProperty(n.name))
        throw EScriptError("Unknown property '" + utf16ToUtf8(n.name) + "'", n.pos);
      return o->getProperty(n.name);
    }
    case NodeKind::Unary:
      return unaryOp(n.op, evalValue(*n.children[0], frame));
    case NodeKind::Binary: {
      // Equality compares full ScriptValues, so objects may be compared with "=" and "<>"; every
      // other operator goes through evalValue and refuses objects.
      if (n.op == Op::Eq || n.op == Op::Ne) {
        const bool eq = valuesEqual(eval(*n.children[0], frame), eval(*n.children[1], frame));
        return Variant(n.op == Op::Eq ? eq : !eq);
      }
      Variant a = evalValue(*n.children[0], frame);
      // "and" and "or" on booleans stop as soon as the result is known.
      if (a.type() == Variant::Type::Boolean) {
        // Only a Boolean left side stops evaluation early; for any other type both operands are
        // evaluated and binaryOp decides.
        if (n.op == Op::And && !a.asBool()) return Variant(false);
        if (n.op == Op::Or && a.asBool()) return Variant(true);
      }
      return binaryOp(n.op, a, evalValue(*n.children[1], frame));
    }
    case NodeKind::Call:
      return callNode(n, frame);
    default:
      throw EScriptError("Expression expected", n.pos);
  }
}

ScriptObject* Runner::objectOf(const Node& owner, Frame& frame) {
  ScriptValue v = eval(owner, frame);
  if (!v.object) {
    // A null value gives the "nil" message; any other non-object value gives "Object expected".
    throw EScriptError(v.value.isNull() ? "Object reference is nil" : "Object expected", owner.pos);
  }
  return v.object;
}

void Runner::assign(const Node& target, ScriptValue value, Frame& frame) {
  switch (target.kind) {
    case NodeKind::Local:
      // Main-block code resolves no locals, so a Local node is only reached while a routine runs
      // and current_ is a valid routine index.
      frame[target.slot] = convertTo(value, frameTypes_[current_][target.slot]);
      return;
    case NodeKind::Global:
      globals[target.slot] = convertTo(value, globalTypes_[target.slot]);
      return;
    case NodeKind::HostVar:
      // Host variables take the value as it is, with no conversion to a declared type.
      env_.hostVariables[target.slot] = std::move(value);
      return;
    case NodeKind::Property: {
      ScriptObject* o = objectOf(*target.children[0], frame);
      // Objects cannot be stored into properties; only the plain value is passed to setProperty.
      if (value.object) throw EScriptError("Type mismatch", target.pos);
      if (!o->hasProperty(target.name)) {
        throw EScriptError("Unknown property '" + utf16ToUtf8(target.name) + "'", target.pos);
      }
      o->setProperty(target.name, value.value);
      return;
    }
    default:
      throw EScriptError("Left side cannot be assigned to", target.pos);
  }
}

ScriptHost& Runner::host(const Node& at) const {
  if (!host_) throw EScriptError("No report answers value references", at.pos);
  return *host_;
}

ScriptValue Runner::callNode(const Node& n, Frame& frame) {
  if (n.target == CallTarget::Builtin) return builtin(n, frame);
  // Levels are reserved before the arguments are evaluated and held until the call returns. A body
  // of height 5 reserves 6 levels, so about 2000 / 6 = 333 such calls can be active at once.
  Depth depth(*this, n, program_.routines[n.slot]->body->height + 1);
  std::vector<ScriptValue> args;
  args.reserve(n.children.size());
  for (const auto& c : n.children) args.push_back(eval(*c, frame));
  return call(n.slot, std::move(args), n.pos);
}

ScriptValue Runner::builtin(const Node& n, Frame& frame) {
  switch (n.builtin) {
    case Builtin::Inc:
    case Builtin::Dec: {
      const Node& target = *n.children[0];
      // The step defaults to 1 and is evaluated before the current value. The result goes through
      // assign, so it is converted back to the target's declared type.
      Variant step = n.children.size() > 1 ? evalValue(*n.children[1], frame) : Variant(int32_t{1});
      Variant now = evalValue(target, frame);
      assign(target, binaryOp(n.builtin == Builtin::Inc ? Op::Add : Op::Sub, now, step), frame);
      return {};
    }
    case Builtin::Get:
      return host(n).scriptGet(toText(evalValue(*n.children[0], frame)));
    case Builtin::Set: {
      const std::u16string name = toText(evalValue(*n.children[0], frame));
      host(n).scriptSet(name, evalValue(*n.children[1], frame));
      return {};
    }
    // Every argument is evaluated, in order, before the pure built-in sees any of them.
    default: {
      std::vector<ScriptValue> args;
      args.reserve(n.children.size());
      for (const auto& c : n.children) args.push_back(eval(*c, frame));
      return callPureBuiltin(n.builtin, args);
    }
  }
}

}  // namespace pedido::script
