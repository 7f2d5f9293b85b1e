/*
 * Binds the names in a parsed program to storage before it runs, rewriting each Name node in place
 * into a Local, Global, HostVar or Object node, or into a Call, and filling in its slot, object or
 * call target. resolveProgram first rebuilds the environment's global and routine indexes, then
 * resolves each routine body with a Resolver holding that routine's locals, and finally the main
 * block with no locals. Lookups go through nameKey, so identifiers match regardless of ASCII case.
 * Argument counts and assignability are checked here; any error throws EScriptError at the
 * offending node.
 */
#include "report/expr/ScriptEnvironment.h"

#include "platform/core/Utf.h"

namespace pedido::script {

namespace {

[[noreturn]] void fail(const std::string& message, const Node& at) {
  throw EScriptError(message, at.pos);
}

std::string quoted(std::u16string_view name) { return "'" + utf16ToUtf8(name) + "'"; }

class Resolver {
 public:
  // Slots follow the frame layout the runner builds: parameters first, then Result for functions,
  // then locals. For "function F(a, b: Integer): Integer; var t: Integer;" this gives a = 0, b =
  // 1, Result = 2, t = 3. A local named Result is refused as a duplicate.
  Resolver(const Program& program, const Environment& env, const Routine* routine)
      : program_(program), env_(env), routine_(routine) {
    if (!routine) return;
    int slot = 0;
    for (const Variable& p : routine->params) declareLocal(p.name, slot++, p.pos);
    if (routine->isFunction) locals_[nameKey(u"Result")] = slot++;
    for (const Variable& v : routine->locals) declareLocal(v.name, slot++, v.pos);
  }

  void statement(Node& n) {
    switch (n.kind) {
      case NodeKind::Block:
        for (auto& c : n.children) statement(*c);
        return;
      case NodeKind::If:
        expression(*n.children[0]);
        // children[0] is the condition, children[1] the then-branch and children[2], when present,
        // the else-branch.
        for (size_t i = 1; i < n.children.size(); ++i) statement(*n.children[i]);
        return;
      case NodeKind::Assign:
        target(*n.children[0]);
        expression(*n.children[1]);
        return;
      case NodeKind::Call:
        call(n, /*asStatement=*/true);
        return;
      case NodeKind::Exit:
      case NodeKind::Empty:
        return;
      default:
        fail("Statement expected", n);
    }
  }

  void expression(Node& n) {
    switch (n.kind) {
      case NodeKind::Literal:
      case NodeKind::ValueRef:
        return;
      case NodeKind::Name:
        name(n);
        return;
      case NodeKind::Property:
        property(n);
        return;
      case NodeKind::Unary:
      case NodeKind::Binary:
        for (auto& c : n.children) expression(*c);
        return;
      case NodeKind::Call:
        call(n, /*asStatement=*/false);
        return;
      default:
        fail("Expression expected", n);
    }
  }

 private:
  void declareLocal(const std::u16string& name, int slot, ScriptPos pos) {
    if (!locals_.emplace(nameKey(name), slot).second) {
      throw EScriptError("Duplicate identifier " + quoted(name), pos);
    }
  }

  template <typename Map>
  static const typename Map::mapped_type* find(const Map& map, const std::u16string& key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }

  // Local, global, routine (called without arguments), registered variable, object.
  void name(Node& n) {
    // The order gives shadowing: a local hides a global of the same name, a global hides a routine
    // and a routine hides a host variable. A routine named bare in an expression becomes a call
    // with no arguments, so a function that needs parameters fails its argument-count check.
    const std::u16string key = nameKey(n.name);
    if (const int* slot = find(locals_, key)) {
      n.kind = NodeKind::Local;
      n.slot = *slot;
    } else if (const int* g = find(env_.globalIndex, key)) {
      n.kind = NodeKind::Global;
      n.slot = *g;
    } else if (find(env_.routineIndex, key) || findBuiltin(n.name)) {
      n.kind = NodeKind::Call;
      call(n, /*asStatement=*/false);
    } else if (const int* h = find(env_.hostVariableIndex, key)) {
      n.kind = NodeKind::HostVar;
      n.slot = *h;
    } else if (ScriptObject* const* o = find(env_.objects, key)) {
      n.kind = NodeKind::Object;
      n.object = *o;
    } else {
      fail("Unknown identifier " + quoted(n.name), n);
    }
  }

  void property(Node& n) {
    Node& owner = *n.children[0];
    expression(owner);
    // A registered object's properties are known now; others are checked when read.
    if (owner.kind == NodeKind::Object && !owner.object->hasProperty(n.name)) {
      fail("Unknown identifier " + quoted(n.name), n);
    }
  }

  // A Name is resolved first and accepted only if it turns into storage; a routine name becomes a
  // Call and a registered object becomes Object, and both are refused.
  void target(Node& n) {
    if (n.kind == NodeKind::Name) name(n);
    if (n.kind == NodeKind::Property) property(n);
    if (n.kind == NodeKind::Local || n.kind == NodeKind::Global || n.kind == NodeKind::HostVar ||
        n.kind == NodeKind::Property) {
      return;
    }
    fail("Left side cannot be assigned to", n);
  }

  void call(Node& n, bool asStatement) {
    const std::u16string key = nameKey(n.name);
    const int args = static_cast<int>(n.children.size());
    // Script routines are looked up before built-ins, so a script routine hides a built-in of the
    // same name.
    if (const int* r = find(env_.routineIndex, key)) {
      const Routine& routine = *program_.routines[*r];
      if (args != static_cast<int>(routine.params.size())) {
        fail("Invalid number of parameters for " + quoted(n.name), n);
      }
      if (!asStatement && !routine.isFunction) fail(quoted(n.name) + " does not return a value", n);
      n.target = CallTarget::Routine;
      n.slot = *r;
    } else if (const BuiltinInfo* b = findBuiltin(n.name)) {
      if (args < b->minArgs || args > b->maxArgs) {
        fail("Invalid number of parameters for " + quoted(n.name), n);
      }
      if (!asStatement && !b->isFunction) fail(quoted(n.name) + " does not return a value", n);
      n.target = CallTarget::Builtin;
      n.builtin = b->builtin;
      // The first argument of Inc and Dec is written back, so it must pass the same check as the
      // left side of an assignment.
      if (b->builtin == Builtin::Inc || b->builtin == Builtin::Dec) {
        target(*n.children[0]);
        if (args > 1) expression(*n.children[1]);
        return;
      }
    } else {
      // The name is known but is not callable. A bare "x" used as a statement gives "Statement
      // expected", while "x(1)" gives "'x' is not a procedure".
      const bool isData = find(locals_, key) || find(env_.globalIndex, key) ||
                          find(env_.hostVariableIndex, key) || find(env_.objects, key);
      if (!isData) fail("Unknown identifier " + quoted(n.name), n);
      fail(asStatement && !n.hasParens ? "Statement expected"
                                       : quoted(n.name) + " is not a procedure",
           n);
    }
    // Arguments are resolved only after the call itself checks out, so the call's own error is
    // reported before any error in an argument.
    for (auto& c : n.children) expression(*c);
  }

  const Program& program_;
  const Environment& env_;
  const Routine* routine_;
  std::unordered_map<std::u16string, int> locals_;
};

void declare(std::unordered_map<std::u16string, int>& table, const std::u16string& name, int index,
             ScriptPos pos) {
  if (!table.emplace(nameKey(name), index).second) {
    throw EScriptError("Duplicate identifier " + quoted(name), pos);
  }
}

}  // namespace

// Only ASCII a-z are upper-cased (shifted by 32); other characters keep their case, so two
// non-ASCII letters that differ only in case remain different keys.
std::u16string nameKey(std::u16string_view name) {
  std::u16string key(name);
  for (char16_t& c : key) {
    if (c >= u'a' && c <= u'z') c -= 32;
  }
  return key;
}

void resolveProgram(Program& program, Environment& env) {
  // The indexes are cleared first so the same environment can be resolved again for another
  // program.
  env.globalIndex.clear();
  env.routineIndex.clear();
  for (size_t i = 0; i < program.globals.size(); ++i) {
    declare(env.globalIndex, program.globals[i].name, static_cast<int>(i), program.globals[i].pos);
  }
  for (size_t i = 0; i < program.routines.size(); ++i) {
    const Routine& r = *program.routines[i];
    // Globals are declared first, so a routine named like a global is refused here.
    if (env.globalIndex.count(nameKey(r.name))) {
      throw EScriptError("Duplicate identifier " + quoted(r.name), r.pos);
    }
    // A routine's index is its position in program.routines; Call nodes keep this number in slot
    // and the runner indexes program_.routines with it.
    declare(env.routineIndex, r.name, static_cast<int>(i), r.pos);
  }
  for (auto& r : program.routines) Resolver(program, env, r.get()).statement(*r->body);
  if (program.main) Resolver(program, env, nullptr).statement(*program.main);
}

// Resolves with no locals against the indexes already in env, so the program's own globals and
// routines are visible only once resolveProgram has filled them.
void resolveExpression(Node& expression, const Program& program, const Environment& env) {
  Resolver(program, env, nullptr).expression(expression);
}

}  // namespace pedido::script
