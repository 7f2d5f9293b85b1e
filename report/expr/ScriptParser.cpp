/*
 * Turns script text into an unresolved syntax tree by recursive descent over a token list that
 * tokenizeScript builds up front. A Parser keeps a cursor i_ into tokens_ and a nesting counter
 * depth_; declarations fill a Program (globals, routines, optional main block), while statements
 * and expressions build Node trees. Every node with children passes through checked, which records
 * its height for the runner's stack budget and refuses trees taller than kMaxDepth. Any error
 * throws EScriptError, usually at the position of the current token. parseProgram and
 * parseExpression each build a fresh Parser, so no state outlives one call.
 */
#include "report/expr/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/core/Utf.h"
#include "report/expr/ScriptLexer.h"

namespace pedido::script {

namespace {

// Deeper nesting than this is refused: recursion in the parser, the resolver and the
// evaluator stays bounded whatever the script.
constexpr int kMaxDepth = 200;

// Keywords are ordinary identifier tokens compared without regard to case, so "BEGIN", "Begin" and
// "begin" all match; symbols below must match exactly.
bool is(const Token& t, std::u16string_view word) {
  return t.kind == TokenKind::Identifier && sameTextIgnoreCase(t.text, word);
}
bool isSymbol(const Token& t, std::u16string_view s) {
  return t.kind == TokenKind::Symbol && t.text == s;
}

// Supplies the "X" in the "... expected but X found" messages; a value reference is shown wrapped
// in '<' and '>' as written in the script.
std::string describe(const Token& t) {
  switch (t.kind) {
    case TokenKind::End:
      return "end of script";
    case TokenKind::String:
      return "string constant";
    case TokenKind::Integer:
    case TokenKind::Float:
      return "number";
    case TokenKind::ValueRef:
      return "'<" + utf16ToUtf8(t.text) + ">'";
    default:
      return "'" + utf16ToUtf8(t.text) + "'";
  }
}

class Parser {
 public:
  explicit Parser(std::u16string_view source) : tokens_(tokenizeScript(source)) {}

  // Order is fixed: optional program header, optional uses list (its names are read and dropped),
  // then any mix of var sections and routines, then the main block. Without a main block only end
  // of input may follow, so a script of declarations alone yields a Program with no main.
  Program program() {
    Program p;
    if (accept(u"program")) {
      identifier();
      expectSymbol(u";");
    }
    if (accept(u"uses")) {
      do {
        identifier();
      } while (acceptSymbol(u","));
      expectSymbol(u";");
    }
    for (;;) {
      if (accept(u"var")) {
        varSection(p.globals);
      } else if (is(peek(), u"procedure") || is(peek(), u"function")) {
        p.routines.push_back(routine());
      } else {
        break;
      }
    }
    if (is(peek(), u"begin")) {
      p.main = block();
      // The main block must end in "end." while a routine body ends in "end;" (see routine).
      expectSymbol(u".");
      return p;
    }
    // For example, a top-level "x := 1" with no surrounding begin fails here as "'begin' expected
    // but 'x' found".
    if (peek().kind != TokenKind::End) fail("'begin' expected but " + describe(peek()) + " found");
    return p;
  }

  // Used by parseExpression; leftover tokens such as the "b" in "a b" are refused rather than
  // ignored.
  NodePtr wholeExpression() {
    NodePtr e = expression();
    if (peek().kind != TokenKind::End)
      fail("end of expression expected but " + describe(peek()) + " found");
    return e;
  }

 private:
  // ---- tokens

  const Token& peek() const { return tokens_[i_]; }
  // peek indexes tokens_ without a bounds check, so this relies on the list ending in an End token
  // that take never steps past; reading on after the end keeps returning End.
  const Token& take() {
    const Token& t = tokens_[i_];
    if (t.kind != TokenKind::End) ++i_;
    return t;
  }
  // The position reported is that of the current token, which can lie just after the construct at
  // fault.
  [[noreturn]] void fail(const std::string& message) const {
    throw EScriptError(message, peek().pos);
  }

  bool accept(std::u16string_view word) {
    if (!is(peek(), word)) return false;
    take();
    return true;
  }
  bool acceptSymbol(std::u16string_view s) {
    if (!isSymbol(peek(), s)) return false;
    take();
    return true;
  }
  void expect(std::u16string_view word) {
    if (!accept(word))
      fail("'" + utf16ToUtf8(word) + "' expected but " + describe(peek()) + " found");
  }
  void expectSymbol(std::u16string_view s) {
    if (!acceptSymbol(s))
      fail("'" + utf16ToUtf8(s) + "' expected but " + describe(peek()) + " found");
  }
  // Reserved words are refused, so "begin" or "end" can never become a variable or routine name.
  std::u16string identifier() {
    const Token& t = peek();
    if (t.kind != TokenKind::Identifier || isReservedWord(t.text)) {
      fail("Identifier expected but " + describe(t) + " found");
    }
    return take().text;
  }

  // Guards the recursion of the parser itself.
  struct Nest {
    // RAII counter shared by block, statement, expression and factor, the functions that recurse
    // into each other. When the constructor throws, the destructor does not run, but the whole
    // parse is abandoned at that point anyway.
    explicit Nest(Parser& p) : p_(p) {
      if (++p_.depth_ > kMaxDepth) p_.fail("Nesting too deep");
    }
    ~Nest() { --p_.depth_; }
    Parser& p_;
  };

  NodePtr node(NodeKind kind, ScriptPos pos) {
    auto n = std::make_unique<Node>();
    n->kind = kind;
    n->pos = pos;
    return n;
  }

  // Keeps trees shallow: left-leaning chains (a + b + c ...) grow one level per operator.
  NodePtr checked(NodePtr n) {
    // A node's height is one more than its tallest child. With leaves at height h, "a + b" has h +
    // 1 and "(a + b) + c" has h + 2. The loops in simpleExpression and term do not recurse, so
    // Nest cannot see these chains and only this check bounds them.
    for (const auto& c : n->children) n->height = std::max(n->height, c->height + 1);
    if (n->height > kMaxDepth) throw EScriptError("Expression too complex", n->pos);
    return n;
  }

  // ---- declarations

  Type type() {
    // The position is taken before identifier() consumes the name, so an unknown type is reported
    // at its own start.
    const ScriptPos at = peek().pos;
    const std::u16string name = identifier();
    Type t;
    if (!typeFromName(name, t)) throw EScriptError("Unknown type '" + utf16ToUtf8(name) + "'", at);
    return t;
  }

  // "a, b: Integer = 5;" forms one group: both names share the type and each receives its own copy
  // of the initializer. The section continues while the next token is a non-reserved identifier,
  // so it ends at "begin", "procedure", "var" and the like.
  void varSection(std::vector<Variable>& into) {
    do {
      std::vector<Variable> group;
      do {
        Variable v;
        v.pos = peek().pos;
        v.name = identifier();
        group.push_back(std::move(v));
      } while (acceptSymbol(u","));
      expectSymbol(u":");
      const Type t = type();
      NodePtr init;
      // The initializer is parsed as a full expression, but cloneLiteral then accepts only a plain
      // Literal node, so "= 1 + 2" fails with "Constant expression expected".
      if (acceptSymbol(u"=")) init = expression();
      expectSymbol(u";");
      for (Variable& v : group) {
        v.type = t;
        // Nodes are owned through unique_ptr, so every variable in the group needs its own copy
        // rather than a shared pointer.
        if (init) v.init = cloneLiteral(*init);
        into.push_back(std::move(v));
      }
    } while (peek().kind == TokenKind::Identifier && !isReservedWord(peek().text));
  }

  NodePtr cloneLiteral(const Node& init) {
    if (init.kind != NodeKind::Literal)
      throw EScriptError("Constant expression expected", init.pos);
    auto n = node(NodeKind::Literal, init.pos);
    n->literal = init.literal;
    return n;
  }

  std::unique_ptr<Routine> routine() {
    auto r = std::make_unique<Routine>();
    // Consumes the "procedure" or "function" keyword that program() has already seen; the
    // reference stays valid because tokens_ is never modified after construction.
    r->isFunction = is(take(), u"function");
    r->pos = peek().pos;
    r->name = identifier();
    if (acceptSymbol(u"(")) {
      // An empty list "()" is allowed. Parameter groups are separated by ";", a leading "const" is
      // accepted and ignored, and "var"/"out" parameters are refused.
      if (!acceptSymbol(u")")) {
        do {
          if (is(peek(), u"var") || is(peek(), u"out"))
            fail("Variable parameters are not supported");
          accept(u"const");
          std::vector<Variable> group;
          do {
            Variable v;
            v.pos = peek().pos;
            v.name = identifier();
            group.push_back(std::move(v));
          } while (acceptSymbol(u","));
          expectSymbol(u":");
          const Type t = type();
          for (Variable& v : group) {
            v.type = t;
            r->params.push_back(std::move(v));
          }
        } while (acceptSymbol(u";"));
        expectSymbol(u")");
      }
    }
    if (r->isFunction) {
      expectSymbol(u":");
      r->resultType = type();
    }
    expectSymbol(u";");
    while (accept(u"var")) varSection(r->locals);
    r->body = block();
    expectSymbol(u";");
    return r;
  }

  // ---- statements

  NodePtr block() {
    // At least one statement is always pushed: for "begin end" statement() sees "end" and returns
    // an Empty node without consuming it.
    Nest nest(*this);
    auto b = node(NodeKind::Block, peek().pos);
    expect(u"begin");
    for (;;) {
      b->children.push_back(statement());
      // ";" separates statements rather than ending them, so "begin a; end" produces a then an
      // Empty statement before the "end".
      if (acceptSymbol(u";")) continue;
      if (accept(u"end")) break;
      fail("';' expected but " + describe(peek()) + " found");
    }
    return checked(std::move(b));
  }

  NodePtr statement() {
    Nest nest(*this);
    const Token& t = peek();
    if (is(t, u"begin")) return block();
    if (is(t, u"if")) return ifStatement();
    if (is(t, u"exit")) {
      auto n = node(NodeKind::Exit, take().pos);
      return n;
    }
    // The Empty node consumes nothing; the caller deals with the ";" or "end".
    if (isSymbol(t, u";") || is(t, u"end")) return node(NodeKind::Empty, t.pos);
    if (t.kind != TokenKind::Identifier || isReservedWord(t.text)) {
      fail("Statement expected but " + describe(t) + " found");
    }
    // Any statement starting with an identifier is read as a designator, then classified as an
    // assignment, a call or an error.
    NodePtr target = designator();
    if (isSymbol(peek(), u":=")) {
      auto a = node(NodeKind::Assign, take().pos);
      a->children.push_back(std::move(target));
      a->children.push_back(expression());
      return checked(std::move(a));
    }
    if (target->kind == NodeKind::Name) {
      // hasParens stays false here; the resolver uses it to tell "x" from "x()" when choosing its
      // error message.
      target->kind = NodeKind::Call;  // a procedure called without arguments
      return target;
    }
    if (target->kind == NodeKind::Call) return target;
    // A property read on its own, such as "obj.Visible", is no statement and is refused here.
    throw EScriptError("Statement expected", target->pos);
  }

  NodePtr ifStatement() {
    auto n = node(NodeKind::If, take().pos);
    n->children.push_back(expression());
    expect(u"then");
    n->children.push_back(statement());
    // An "else" binds to the nearest "if", because the inner statement() call gets the first
    // chance to accept it.
    if (accept(u"else")) n->children.push_back(statement());
    return checked(std::move(n));
  }

  // name { "." name } [ "(" args ")" ]
  NodePtr designator() {
    // "a.b.c" becomes Property c over Property b over Name a, so the owner is always children[0].
    auto n = node(NodeKind::Name, peek().pos);
    n->name = identifier();
    for (;;) {
      if (isSymbol(peek(), u".")) {
        take();
        auto p = node(NodeKind::Property, peek().pos);
        p->name = identifier();
        p->children.push_back(std::move(n));
        n = checked(std::move(p));
      } else if (isSymbol(peek(), u"(")) {
        // Only a bare name may be called: "a.b(1)" fails here, and so does "f(1)(2)", since the
        // first call has already turned n into a Call.
        if (n->kind != NodeKind::Name) fail("Methods are not supported");
        take();
        n->kind = NodeKind::Call;
        n->hasParens = true;
        if (!acceptSymbol(u")")) {
          do {
            n->children.push_back(expression());
          } while (acceptSymbol(u","));
          expectSymbol(u")");
        }
        n = checked(std::move(n));
      } else {
        return n;
      }
    }
  }

  // ---- expressions (Pascal precedence: relational < additive < multiplicative < unary)

  NodePtr expression() {
    // At most one relational operator is taken, so "a < b < c" leaves the second "<" unconsumed
    // and the caller fails. Because "or" and "and" bind tighter, "a = 1 or b = 2" parses as "a =
    // (1 or b) = 2" and also fails; such conditions need parentheses.
    Nest nest(*this);
    NodePtr left = simpleExpression();
    Op op;
    if (relational(peek(), op)) {
      auto b = node(NodeKind::Binary, take().pos);
      b->op = op;
      b->children.push_back(std::move(left));
      b->children.push_back(simpleExpression());
      return checked(std::move(b));
    }
    return left;
  }

  static bool relational(const Token& t, Op& op) {
    if (t.kind != TokenKind::Symbol) return false;
    // Each match stores the operator through the out parameter and yields true using the comma
    // operator.
    if (t.text == u"=") return op = Op::Eq, true;
    if (t.text == u"<>") return op = Op::Ne, true;
    if (t.text == u"<") return op = Op::Lt, true;
    if (t.text == u"<=") return op = Op::Le, true;
    if (t.text == u">") return op = Op::Gt, true;
    if (t.text == u">=") return op = Op::Ge, true;
    return false;
  }

  static bool additive(const Token& t, Op& op) {
    if (isSymbol(t, u"+")) return op = Op::Add, true;
    if (isSymbol(t, u"-")) return op = Op::Sub, true;
    if (is(t, u"or")) return op = Op::Or, true;
    if (is(t, u"xor")) return op = Op::Xor, true;
    return false;
  }

  static bool multiplicative(const Token& t, Op& op) {
    if (isSymbol(t, u"*")) return op = Op::Mul, true;
    if (isSymbol(t, u"/")) return op = Op::Divide, true;
    if (is(t, u"div")) return op = Op::IntDiv, true;
    if (is(t, u"mod")) return op = Op::Mod, true;
    if (is(t, u"and")) return op = Op::And, true;
    return false;
  }

  NodePtr simpleExpression() {
    NodePtr left = term();
    Op op;
    // The loop makes these operators left-associative: "a - b - c" becomes "(a - b) - c".
    while (additive(peek(), op)) {
      auto b = node(NodeKind::Binary, take().pos);
      b->op = op;
      b->children.push_back(std::move(left));
      b->children.push_back(term());
      left = checked(std::move(b));
    }
    return left;
  }

  NodePtr term() {
    NodePtr left = factor();
    Op op;
    while (multiplicative(peek(), op)) {
      auto b = node(NodeKind::Binary, take().pos);
      b->op = op;
      b->children.push_back(std::move(left));
      b->children.push_back(factor());
      left = checked(std::move(b));
    }
    return left;
  }

  NodePtr factor() {
    Nest nest(*this);
    const Token& t = peek();
    // A unary operator takes a factor, so "not a and b" means "(not a) and b" and "- - x" nests
    // two Neg nodes.
    if (is(t, u"not") || isSymbol(t, u"-") || isSymbol(t, u"+")) {
      const bool plus = isSymbol(t, u"+");
      auto u = node(NodeKind::Unary, take().pos);
      u->op = is(t, u"not") ? Op::Not : Op::Neg;
      NodePtr operand = factor();
      // Unary plus leaves no trace: the operand is returned as is and the Unary node built for it
      // is dropped.
      if (plus) return operand;
      u->children.push_back(std::move(operand));
      return checked(std::move(u));
    }
    if (isSymbol(t, u"(")) {
      take();
      // Parentheses only group; they produce no node of their own.
      NodePtr e = expression();
      expectSymbol(u")");
      return e;
    }
    if (t.kind == TokenKind::ValueRef) {
      auto n = node(NodeKind::ValueRef, t.pos);
      n->name = take().text;
      return n;
    }
    if (t.kind == TokenKind::String) {
      auto n = node(NodeKind::Literal, t.pos);
      n->literal = Variant(take().text);
      return n;
    }
    if (t.kind == TokenKind::Integer || t.kind == TokenKind::Float) return number();
    if (is(t, u"true") || is(t, u"false")) {
      auto n = node(NodeKind::Literal, t.pos);
      n->literal = Variant(is(take(), u"true"));
      return n;
    }
    // Both "nil" and "null" give a Literal node whose literal keeps its default-constructed value.
    if (is(t, u"nil") || is(t, u"null")) return node(NodeKind::Literal, take().pos);
    if (t.kind == TokenKind::Identifier && !isReservedWord(t.text)) return designator();
    fail("Expression expected but " + describe(t) + " found");
  }

  NodePtr number() {
    const Token& t = take();
    auto n = node(NodeKind::Literal, t.pos);
    const std::string text = utf16ToUtf8(t.text);
    if (t.kind == TokenKind::Float) {
      double d = 0;
      std::from_chars(text.data(), text.data() + text.size(), d);
      n->literal = Variant(d);
      return n;
    }
    // A "$" prefix marks hexadecimal: "$FF" is read in base 16 from the character after the prefix
    // and gives 255.
    const bool hex = text[0] == '$';
    int64_t v = 0;
    const auto r =
        std::from_chars(text.data() + (hex ? 1 : 0), text.data() + text.size(), v, hex ? 16 : 10);
    // Any from_chars failure, including values beyond the int64 range, is reported as too large.
    if (r.ec != std::errc()) throw EScriptError("Integer constant too large", t.pos);
    // Values within the int32 range stay Integer; for example 3000000000 does not fit and becomes
    // an int64 literal.
    if (v >= INT32_MIN && v <= INT32_MAX) {
      n->literal = Variant(static_cast<int32_t>(v));
    } else {
      n->literal = Variant(v);
    }
    return n;
  }

  // Built once by the constructor; ends in an End token that take never moves past.
  std::vector<Token> tokens_;
  // Index of the current token in tokens_.
  size_t i_ = 0;
  // Current recursion depth, counted by Nest against kMaxDepth.
  int depth_ = 0;
};

}  // namespace

// Looks the name up case-insensitively in a fixed table, so "integer" and "INTEGER" both work.
// Several aliases share one script type; "Cardinal" maps to Int64, which holds the whole unsigned
// 32-bit range.
bool typeFromName(std::u16string_view name, Type& type) {
  struct Entry {
    std::u16string_view name;
    Type type;
  };
  static constexpr Entry kTypes[] = {
      {u"Integer", Type::Integer},      {u"LongInt", Type::Integer},
      {u"SmallInt", Type::Integer},     {u"ShortInt", Type::Integer},
      {u"Byte", Type::Integer},         {u"Word", Type::Integer},
      {u"Cardinal", Type::Int64},       {u"Int64", Type::Int64},
      {u"Double", Type::Double},        {u"Extended", Type::Double},
      {u"Real", Type::Double},          {u"Single", Type::Double},
      {u"Currency", Type::Double},      {u"String", Type::String},
      {u"AnsiString", Type::String},    {u"WideString", Type::String},
      {u"UnicodeString", Type::String}, {u"Char", Type::String},
      {u"WideChar", Type::String},      {u"Boolean", Type::Boolean},
      {u"TDateTime", Type::DateTime},   {u"TDate", Type::DateTime},
      {u"TTime", Type::DateTime},       {u"Variant", Type::Variant},
      {u"TObject", Type::Object},       {u"TComponent", Type::Object},
  };
  for (const Entry& e : kTypes) {
    if (sameTextIgnoreCase(name, e.name)) {
      type = e.type;
      return true;
    }
  }
  // The report's own classes (TrpComponent, TrpMemoView, TrpBand, ...) are object types.
  if (name.size() > 3 && (name[0] == u'T' || name[0] == u't') &&
      sameTextIgnoreCase(name.substr(1, 2), u"rp")) {
    type = Type::Object;
    return true;
  }
  return false;
}

// Each call uses a fresh Parser, so the depth counter and cursor always start at zero.
Program parseProgram(std::u16string_view source) { return Parser(source).program(); }

NodePtr parseExpression(std::u16string_view source) { return Parser(source).wholeExpression(); }

}  // namespace pedido::script
