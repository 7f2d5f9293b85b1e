#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/expr/ScriptError.h"
#include "report/expr/ScriptObject.h"

namespace pedido::script {

// Declared types of variables, parameters and function results; assignment converts to them.
enum class Type { Variant, Integer, Int64, Double, String, Boolean, DateTime, Object };

enum class Builtin {
  IntToStr,
  StrToInt,
  FloatToStr,
  Trim,
  TrimLeft,
  TrimRight,
  Length,
  UpperCase,
  LowerCase,
  Copy,
  Pos,
  Inc,
  Dec,
  Get,
  Set,
};

enum class Op {
  Add,
  Sub,
  Mul,
  Divide,
  IntDiv,
  Mod,
  Eq,
  Ne,
  Lt,
  Le,
  Gt,
  Ge,
  And,
  Or,
  Xor,
  Not,
  Neg
};

enum class NodeKind {
  // expressions
  Literal,   // value
  Name,      // name, unresolved (parser output only)
  Local,     // slot
  Global,    // slot
  HostVar,   // slot in the registered variables
  Object,    // object
  ValueRef,  // name: the text between the angle brackets, answered by the host's Get
  Property,  // children[0] the object, name the property
  Unary,     // op, children[0]
  Binary,    // op, children[0..1]
  Call,      // name (unresolved) or routine / builtin; children are the arguments
  // statements
  Block,   // children
  Assign,  // children[0] target (Local, Global, HostVar, Property), children[1] value
  If,      // children[0] condition, [1] then, optional [2] else
  Exit,
  Empty,
};

enum class CallTarget { Unresolved, Routine, Builtin };

struct Node {
  NodeKind kind = NodeKind::Empty;
  ScriptPos pos;
  Op op = Op::Add;
  std::u16string name;
  ScriptValue literal;
  int slot = -1;
  ScriptObject* object = nullptr;
  CallTarget target = CallTarget::Unresolved;
  Builtin builtin = Builtin::IntToStr;
  bool hasParens = false;  // a call written with "(...)"
  int height = 1;          // levels of the tree below and including this node
  std::vector<std::unique_ptr<Node>> children;
};

using NodePtr = std::unique_ptr<Node>;

struct Variable {
  std::u16string name;
  Type type = Type::Variant;
  ScriptPos pos;
  NodePtr init;  // optional constant initial value
};

struct Routine {
  std::u16string name;
  ScriptPos pos;
  std::vector<Variable> params;
  bool isFunction = false;
  Type resultType = Type::Variant;
  std::vector<Variable> locals;  // after the parameters and, for a function, Result
  NodePtr body;

  int resultSlot() const { return static_cast<int>(params.size()); }
  int frameSize() const {
    return static_cast<int>(params.size() + (isFunction ? 1 : 0) + locals.size());
  }
};

struct Program {
  std::vector<Variable> globals;
  std::vector<std::unique_ptr<Routine>> routines;
  NodePtr main;  // null when the script has no main block
};

}  // namespace pedido::script
