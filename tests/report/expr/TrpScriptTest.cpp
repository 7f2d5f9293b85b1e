/*
 * Tests the Pascal-like report script engine through its public calls. The fixture registers two
 * fake objects and a fake host, then each test compiles a source. After that it runs the main
 * block with Execute, calls procedures by name with CallFunction, or evaluates single expressions
 * with Evaluate, and reads the results back through FindLocal and the fake objects' property maps.
 * A failing Compile returns false, a failing run throws EScriptError, and ErrorPos and ErrorMsg
 * describe the last failure either way. Later tests cover date ranges, nesting and step limits,
 * and a sweep over damaged sources.
 */
#include "report/expr/TrpScript.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Utf.h"
#include "tests/report/expr/FakeScriptObject.h"

namespace pedido {
namespace {

using testing::FakeScriptHost;
using testing::FakeScriptObject;

// The members are declared memo4, memo7, host, script, so script is destroyed first, before the
// objects and host it points at.
class TrpScriptTest : public ::testing::Test {
 protected:
  // Objects must be registered before Compile, since compile resolves names like Memo4 against
  // them; the Memo16 case below fails for exactly that reason.
  TrpScriptTest() {
    script.AddObject(u"Memo4", &memo4);
    script.AddObject(u"Memo7", &memo7);
    script.SetHost(&host);
  }

  // ASSERT_TRUE inside a helper only returns from the helper, so the calling test keeps running
  // after a failed compile and its later expectations fail too.
  void compile(std::u16string_view source) {
    ASSERT_TRUE(script.Compile(source)) << script.ErrorPos() << ": " << script.ErrorMsg();
  }

  // Evaluate reads the compiled script's globals, so an expression can see values that Execute
  // stored earlier.
  Variant eval(std::u16string_view expression) { return script.Evaluate(expression); }

  FakeScriptObject memo4, memo7;
  FakeScriptHost host;
  TrpScript script;
};

TEST_F(TrpScriptTest, MainBlockProceduresAndGlobals) {
  compile(
      u"var\n"
      u"  Contador: Integer;\n"
      u"  Nombre: String;\n"
      u"\n"
      u"procedure Cuenta(Sender: TrpComponent);\n"
      u"begin\n"
      u"  Contador := Contador + 1;   // one more line\n"
      u"  { block comment } (* and another *)\n"
      u"end;\n"
      u"\n"
      u"procedure Reinicia(Sender: TrpComponent);\n"
      u"begin\n"
      u"  Contador := 0\n"
      u"end;\n"
      u"\n"
      u"begin\n"
      u"  Contador := 10;\n"
      u"  Nombre := 'it''s';\n"
      u"end.\n");
  // Integer globals exist as soon as Compile succeeds and start at 0.
  EXPECT_EQ(script.FindLocal(u"Contador"), Variant(int32_t{0}));  // before the main block runs
  EXPECT_TRUE(script.HasMainStatements());
  script.Execute();
  // Lookup ignores case, so 'contador' finds Contador, and the doubled quote in 'it''s' stores a
  // single quote.
  EXPECT_EQ(script.FindLocal(u"contador"), Variant(int32_t{10}));
  EXPECT_EQ(script.FindLocal(u"Nombre"), Variant(u"it's"));
  // Procedure names also ignore case; two calls to Cuenta starting from 10 leave 12.
  script.CallFunction(u"Cuenta", ScriptValue(&memo4));
  script.CallFunction(u"CUENTA", ScriptValue(&memo4));
  EXPECT_EQ(script.FindLocal(u"Contador"), Variant(int32_t{12}));
  script.CallFunction(u"Reinicia", {});
  EXPECT_EQ(script.FindLocal(u"Contador"), Variant(int32_t{0}));
  // Procedures are not variables.
  EXPECT_EQ(script.FindLocal(u"Cuenta"), std::nullopt);
  // Registered objects are not script variables either, so FindLocal returns nullopt for them.
  EXPECT_EQ(script.FindLocal(u"Memo4"), std::nullopt);
}

TEST_F(TrpScriptTest, PropertiesOfRegisteredObjectsAndValueReferences) {
  // The host key is the text between the angle brackets, inner quotes included.
  host.values[u"Detalle.\"ARTICULO\""] = Variant(u"A1");
  host.values[u"Detalle.\"REFERENCIA\""] = Variant(u"a1");
  compile(
      u"procedure Memo4OnBeforePrint(Sender: TrpComponent);\n"
      u"begin\n"
      u"  if <Detalle.\"ARTICULO\"> = <Detalle.\"REFERENCIA\"> then\n"
      u"    Memo4.Visible := False\n"
      u"  else\n"
      u"    memo4.visible := True;\n"
      u"  Memo7.Text := Memo7.Text + 'x' + Get('Detalle.\"ARTICULO\"');\n"
      u"end;\n"
      u"begin end.");
  // A main block of just 'begin end.' has no statements, so Execute would have nothing to run.
  EXPECT_FALSE(script.HasMainStatements());
  // Starting from false makes the else branch visible; both Memo4.Visible and memo4.visible reach
  // the fake under the key VISIBLE.
  memo4.props[u"VISIBLE"] = Variant(false);
  script.CallFunction(u"Memo4OnBeforePrint", ScriptValue(&memo4));
  EXPECT_EQ(memo4.props[u"VISIBLE"], Variant(true));  // case matters: A1 <> a1
  // An unset TEXT plus 'x' gives 'x', and Get with the same reference text returns the host value
  // A1.
  EXPECT_EQ(memo7.props[u"TEXT"], Variant(u"xA1"));
  // With equal references the comparison is true, so the then branch hides the memo.
  host.values[u"Detalle.\"REFERENCIA\""] = Variant(u"A1");
  script.CallFunction(u"Memo4OnBeforePrint", ScriptValue(&memo4));
  EXPECT_EQ(memo4.props[u"VISIBLE"], Variant(false));
}

TEST_F(TrpScriptTest, ExpressionsFollowPascalPrecedence) {
  // Execute sets i to 7 and s to ' ab ', so the expression cases can read them.
  compile(u"var i: Integer; s: String; begin i := 7; s := ' ab '; end.");
  script.Execute();
  struct Case {
    const char16_t* expression;
    Variant value;
  };
  // Each case checks one rule: * binds tighter than +, and comparisons bind looser than arithmetic
  // (i + 1 = 8 is true). The / operator gives a real even for integers, so 7 / 2 = 3.5. A #n code
  // adds one character, 2147483647 + 1 widens instead of wrapping, and '2,5' converts with its
  // decimal comma when added to a number.
  const Case cases[] = {
      {u"1 + 2 * 3", Variant(int32_t{7})},
      {u"(1 + 2) * 3", Variant(int32_t{9})},
      {u"i = 7", Variant(true)},
      {u"not (i = 7) or (i <> 8)", Variant(true)},
      {u"(i > 5) and (i < 7)", Variant(false)},
      {u"1 < 2", Variant(true)},
      {u"i + 1 = 8", Variant(true)},
      {u"i div 2 + i mod 2", Variant(int32_t{4})},
      {u"7 / 2", Variant(3.5)},
      {u"-i + 2", Variant(int32_t{-5})},
      {u"'a' + 'b''c' + #13#10", Variant(u"ab'c\r\n")},
      {u"'[' + s + ']'", Variant(u"[ ab ]")},
      {u"Trim(s) + '|'", Variant(u"ab|")},
      {u"Trim(#9'x'#13#10)", Variant(u"x")},
      {u"IntToStr(i) + 'º'", Variant(u"7º")},
      {u"IntToStr(2147483647 + 1)", Variant(u"2147483648")},
      {u"'2,5' + 1", Variant(3.5)},
  };
  // The failure message shows the expression in UTF-8, so a broken case can be identified.
  for (const Case& c : cases) {
    EXPECT_EQ(eval(c.expression), c.value) << utf16ToUtf8(c.expression);
  }
  // Both spaces in ' ab ' count, so the length is 4.
  EXPECT_EQ(eval(u"Length(s)"), Variant(int32_t{4}));
  // Copy starts at 1: from position 2, three characters of 'abcdef' are 'bcd'.
  EXPECT_EQ(eval(u"Copy('abcdef', 2, 3) + UpperCase('x') + LowerCase('Y')"), Variant(u"bcdXy"));
  EXPECT_EQ(eval(u"Pos('c', 'abc')"), Variant(int32_t{3}));
  // StrToInt accepts the leading space.
  EXPECT_EQ(eval(u"StrToInt(' 12') + 1"), Variant(int32_t{13}));
}

TEST_F(TrpScriptTest, IncDecAndTypedAssignment) {
  compile(
      u"var n: Integer; t: String; v: Variant;\n"
      u"procedure P(Sender: TrpComponent);\n"
      u"var k: Integer;\n"
      u"begin\n"
      u"  Inc(n); Inc(n, 5); Dec(n, 2);\n"
      u"  k := 2.5;\n"  // variant rules: rounds half to even
      u"  Inc(n, k);\n"
      u"  t := 12.5;\n"
      u"  v := <X>;\n"
      u"  if v = Null then exit;\n"
      u"  n := 0;\n"
      u"end;\n"
      u"begin end.");
  // Trace: n goes 0, 1, 6, 4. Then k gets 2 because 2.5 rounds to even, and Inc by k gives 6. The
  // host has no value for <X>, so v = Null holds and exit skips n := 0.
  script.CallFunction(u"P", {});
  EXPECT_EQ(script.FindLocal(u"n"), Variant(int32_t{6}));
  // A real stored in a String variable is written with a decimal comma.
  EXPECT_EQ(script.FindLocal(u"t"), Variant(u"12,5"));
  // The host is asked exactly once, with the reference name and no brackets.
  EXPECT_EQ(host.asked, std::vector<std::u16string>{u"X"});
}

TEST_F(TrpScriptTest, DatesStayWithinTheCalendar) {
  compile(
      u"var dt: TDateTime; f: Double;\n"
      u"procedure Assign(Sender: TrpComponent); begin f := 1e300; dt := f; end;\n"
      u"procedure Move(Sender: TrpComponent); begin Inc(dt, 1e300); end;\n"
      u"begin end.");
  // dt is 0 here, so these sums land exactly on the last and first allowed day numbers and still
  // succeed.
  EXPECT_EQ(eval(u"dt + 2958465"), Variant(DateTime{2958465}));  // 9999-12-31
  EXPECT_EQ(eval(u"dt - 693593"), Variant(DateTime{-693593}));   // 0001-01-01
  struct Case {
    const char16_t* expression;
    const char* message;
  };
  // One past either end fails, as does infinity from 1e308 * 10, and negating an in-range date
  // leaves the range; each message names the offending value.
  const Case cases[] = {
      {u"dt + 2958466", "Date value 2958466 is outside the years 1 to 9999"},
      {u"dt - 693594", "Date value -693594 is outside the years 1 to 9999"},
      {u"dt + 1e308 * 10", "Date value INF is outside the years 1 to 9999"},
      {u"-(dt + 2958465)", "Date value -2958465 is outside the years 1 to 9999"},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(eval(c.expression), EScriptError) << utf16ToUtf8(c.expression);
    EXPECT_EQ(script.ErrorMsg(), c.message);
  }
  // Storing into a date variable and moving it with Inc are held to the same range.
  EXPECT_THROW(script.CallFunction(u"Assign", {}), EScriptError);
  // The Double f holds 1e300 without error; only storing it into dt fails.
  EXPECT_EQ(script.ErrorMsg(), "Date value 1E300 is outside the years 1 to 9999");
  EXPECT_THROW(script.CallFunction(u"Move", {}), EScriptError);
  // The failed Inc leaves dt at its previous value of 0.
  EXPECT_EQ(script.FindLocal(u"dt"), Variant(DateTime{0}));
}

TEST_F(TrpScriptTest, FunctionsAndNestedCalls) {
  compile(
      u"function Twice(s: String): String;\n"
      u"begin\n"
      u"  Result := s + s;\n"
      u"end;\n"
      u"function Fact(n: Integer): Integer;\n"
      u"begin\n"
      u"  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);\n"
      u"end;\n"
      u"begin end.");
  EXPECT_EQ(eval(u"Twice('ab')"), Variant(u"abab"));
  // Recursion returns through Result: Fact(10) is 3628800, which fits in an Integer.
  EXPECT_EQ(eval(u"Fact(10)"), Variant(int32_t{3628800}));
}

// Compile errors name the line and column of the offending token.
TEST_F(TrpScriptTest, CompileErrorsCarryTheirPosition) {
  struct Case {
    const char16_t* source;
    const char* pos;
    const char* message;
  };
  // Positions are line:column, counted from 1, at the offending token. A missing ';' is reported
  // at the next statement's first token, so it shows as 4:3. An unknown property is reported at
  // its name after the dot: 'Colour' starts at column 9.
  const Case cases[] = {
      {u"begin\n  x := 1;\nend.", "2:3", "Unknown identifier 'x'"},
      {u"var a: Integer;\nbegin\n  a := 1\n  a := 2;\nend.", "4:3", "';' expected but 'a' found"},
      {u"begin\n  Memo4.Colour := 1;\nend.", "2:9", "Unknown identifier 'Colour'"},
      {u"begin\n  Memo16.Visible := False;\nend.", "2:3", "Unknown identifier 'Memo16'"},
      {u"var a: Integr;\nbegin end.", "1:8", "Unknown type 'Integr'"},
      {u"var a: Integer;\n    a: String;\nbegin end.", "2:5", "Duplicate identifier 'a'"},
      {u"begin\n  Foo('x');\nend.", "2:3", "Unknown identifier 'Foo'"},
      {u"begin\n  IntToStr(1, 2);\nend.", "2:3", "Invalid number of parameters for 'IntToStr'"},
      {u"begin\n  if 1 then Inc(3);\nend.", "2:17", "Left side cannot be assigned to"},
      {u"begin\n  s := 'abc;\nend.", "2:8", "Unterminated string"},
      {u"{ never closed\nbegin end.", "1:1", "Unterminated comment"},
      {u"begin\n  x := 1 ? 2;\nend.", "2:10", "Invalid character '?'"},
      {u"begin\n  Memo4.Visible := ;\nend.", "2:20", "Expression expected but ';' found"},
      {u"begin\nend", "2:4", "'.' expected but end of script found"},
      {u"procedure P(var x: Integer);\nbegin end;\nbegin end.", "1:13",
       "Variable parameters are not supported"},
  };
  // Each case gets a fresh script so that no state carries over; only Memo4 is registered, which
  // is why Memo16 is unknown.
  for (const Case& c : cases) {
    TrpScript s;
    s.AddObject(u"Memo4", &memo4);
    EXPECT_FALSE(s.Compile(c.source)) << utf16ToUtf8(c.source);
    EXPECT_EQ(s.ErrorPos(), c.pos) << utf16ToUtf8(c.source);
    EXPECT_EQ(s.ErrorMsg(), c.message) << utf16ToUtf8(c.source);
    // A failed compile leaves the script marked as not compiled.
    EXPECT_FALSE(s.IsCompiled());
  }
}

TEST_F(TrpScriptTest, DeepNestingIsAnErrorNotACrash) {
  // Each of these inputs is far deeper than the parser accepts, and it must be refused with a
  // message instead of exhausting the native stack.
  std::u16string parens(5000, u'(');
  parens += u"1";
  parens += std::u16string(5000, u')');
  EXPECT_FALSE(script.Compile(u"var a: Integer;\nbegin a := " + parens + u"; end."));
  EXPECT_EQ(script.ErrorMsg(), "Nesting too deep");

  std::u16string chain = u"1";
  // A flat chain of 5000 additions has no parentheses at all, yet it is refused with its own
  // message, separate from the nesting one.
  for (int i = 0; i < 5000; ++i) chain += u" + 1";
  EXPECT_FALSE(script.Compile(u"var a: Integer;\nbegin a := " + chain + u"; end."));
  EXPECT_EQ(script.ErrorMsg(), "Expression too complex");

  std::u16string blocks;
  // Statement nesting is limited just like expression nesting.
  for (int i = 0; i < 3000; ++i) blocks += u"if True then begin ";
  EXPECT_FALSE(script.Compile(u"begin " + blocks + u" end."));
  EXPECT_EQ(script.ErrorMsg(), "Nesting too deep");

  // Recursion through a deeply nested body ends with an error before the native stack does.
  std::u16string body = u"Deep(Sender)";
  // Sixty levels of if/begin compile fine, but every call of Deep passes through all of them and
  // then calls itself again with no end, so the run must stop with an EScriptError.
  for (int i = 0; i < 60; ++i) body = u"if (1 + (2 * (3 - 1))) > 0 then begin " + body + u" end";
  ASSERT_TRUE(script.Compile(u"procedure Deep(Sender: TrpComponent);\nbegin\n" + body +
                             u";\nend;\nbegin end."))
      << script.ErrorMsg();
  EXPECT_THROW(script.CallFunction(u"Deep", {}), EScriptError);
  EXPECT_EQ(script.ErrorMsg(), "Stack overflow: procedures call each other too deeply");
}

// Without loops a script still multiplies its work through procedures that call the next one
// twice, and doubles text through assignments; both end with an error, and the next call
// starts with a fresh allowance.
TEST_F(TrpScriptTest, RunawayScriptsStopAfterTheirSteps) {
  // P0 sets s to 'x' and each Pn calls P(n-1) twice, so P40 would run P0 2^40 times.
  std::u16string calls = u"var s: String;\nprocedure P0;\nbegin s := 'x'; end;\n";
  for (int i = 1; i <= 40; ++i) {
    const std::u16string name = u"P" + utf8ToUtf16(std::to_string(i));
    const std::u16string prev = u"P" + utf8ToUtf16(std::to_string(i - 1));
    calls += u"procedure " + name + u";\nbegin " + prev + u"; " + prev + u"; end;\n";
  }
  std::u16string doubling = u"procedure Grow;\nbegin\n";
  // Forty doublings would make s 2^40 times its starting length.
  for (int i = 0; i < 40; ++i) doubling += u"  s := s + s;\n";
  doubling += u"end;\n";
  compile(calls + doubling + u"procedure Small;\nbegin P10; end;\nbegin end.");
  // The limit counts per call. Small runs P10, which is 2^10 runs of P0, and it still succeeds
  // twice after the failures, so each call starts with a fresh allowance.
  script.SetStepLimit(100000);
  // P40 must come first: it sets s to 'x' before hitting the limit, so Grow doubles a non-empty
  // string.
  for (const char16_t* name : {u"P40", u"Grow"}) {
    EXPECT_THROW(script.CallFunction(name, {}), EScriptError) << utf16ToUtf8(name);
    EXPECT_EQ(script.ErrorMsg(), "Script runs too long: stopped after 100000 steps");
  }
  EXPECT_NO_THROW(script.CallFunction(u"Small", {}));
  EXPECT_NO_THROW(script.CallFunction(u"Small", {}));
}

TEST_F(TrpScriptTest, RuntimeErrorsEndTheRunWithTheirPosition) {
  compile(
      u"var n: Integer;\n"
      u"procedure Loop(Sender: TrpComponent);\n"
      u"begin\n"
      u"  Loop(Sender);\n"
      u"end;\n"
      u"procedure Bad(Sender: TrpComponent);\n"
      u"begin\n"
      u"  n := 1;\n"
      u"  n := 'abc';\n"
      u"  n := 2;\n"
      u"end;\n"
      u"procedure Zero(Sender: TrpComponent);\n"
      u"begin\n"
      u"  n := n div 0;\n"
      u"end;\n"
      u"begin end.");
  try {
    script.CallFunction(u"Bad", {});
    FAIL();
  } catch (const EScriptError& e) {
    EXPECT_EQ(e.message(), "Could not convert variant of type (String) into type (Integer)");
    EXPECT_EQ(script.ErrorPos(), "9:5");
  }
  EXPECT_EQ(script.FindLocal(u"n"), Variant(int32_t{1}));
  // Loop calls itself with no end, and the run must end with an error rather than a crash.
  EXPECT_THROW(script.CallFunction(u"Loop", {}), EScriptError);
  EXPECT_THROW(script.CallFunction(u"Zero", {}), EScriptError);
  EXPECT_EQ(script.ErrorMsg(), "Division by zero");
  // Calling an undeclared procedure throws instead of being ignored.
  EXPECT_THROW(script.CallFunction(u"Missing", {}), EScriptError);
  EXPECT_THROW(eval(u"Nothing + 1"), EScriptError);
  EXPECT_EQ(script.ErrorMsg(), "Unknown identifier 'Nothing'");
  // Evaluate compiles its text when called, so a syntax error shows up here as a thrown
  // EScriptError.
  EXPECT_THROW(eval(u"1 +"), EScriptError);
  // The script still answers after an error.
  EXPECT_EQ(eval(u"n + 1"), Variant(int32_t{2}));
}

}  // namespace
}  // namespace pedido

namespace pedido {
namespace {

// Damaged scripts (every prefix of a real one, and random one-character changes) compile to
// an error or run; none may crash or hang.
TEST(TrpScriptRobustness, DamagedScriptsNeverCrash) {
  // The source uses angle references, doubled quotes, # codes, both comment styles, Inc, div, and
  // a main block that calls the procedure with nil.
  const std::u16string source =
      u"var\n  Contador: Integer;\n\n"
      u"procedure DireccionProveedorOnBeforePrint(Sender: TrpComponent);\n"
      u"var\n  v: String;\nbegin\n"
      u"  Memo7.Text := <Cabecera.\"NOMBRE\">;\n"
      u"  if (<Cabecera.\"NOMBRE\"> <> <Cabecera.\"RAZONSOCIAL\">) and not (v = '') then\n"
      u"    Memo7.Text := Memo7.Text + 'it''s' + #13#10;\n"
      u"  { a comment } v := Trim(v + ' Nº ' + IntToStr(<Cabecera.\"NUMERO\">)); // end\n"
      u"  if Contador > 1 then Inc(Contador) else Contador := Contador div 2;\n"
      u"end;\n\nbegin\n  Contador := 0;\n  DireccionProveedorOnBeforePrint(nil);\nend.\n";
  testing::FakeScriptObject memo;
  testing::FakeScriptHost host;
  // Only NUMERO has a host value; the other references get whatever the fake returns for a missing
  // key.
  host.values[u"Cabecera.\"NUMERO\""] = Variant(int32_t{12});
  // A failed compile must still set a message, and a runtime EScriptError is accepted; any other
  // exception escapes and fails the test.
  auto attempt = [&](std::u16string_view text) {
    TrpScript s;
    s.AddObject(u"Memo7", &memo);
    s.SetHost(&host);
    if (!s.Compile(text)) {
      EXPECT_FALSE(s.ErrorMsg().empty());
      return;
    }
    try {
      s.Execute();
    } catch (const EScriptError&) {
    }
  };
  // n runs up to the full size, so the complete source is tried as well.
  for (size_t n = 0; n <= source.size(); ++n) attempt(std::u16string_view(source).substr(0, n));
  const std::u16string alphabet = u"[]<>(){}'\"#;:=.,+-*/ \n0aZ$";
  uint32_t seed = 4711;
  // A linear congruential generator with a fixed seed gives the same 3000 mutations on every run;
  // the shift drops the low bits, which repeat in short cycles.
  auto random = [&seed](uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % bound;
  };
  for (int i = 0; i < 3000; ++i) {
    std::u16string damaged = source;
    // Each mutation replaces exactly one character with one from the alphabet, which may be the
    // same character.
    damaged[random(static_cast<uint32_t>(damaged.size()))] =
        alphabet[random(static_cast<uint32_t>(alphabet.size()))];
    attempt(damaged);
  }
}

}  // namespace
}  // namespace pedido
