/*
 * Turns script text into tokens carrying 1-based line and column positions, throwing EScriptError
 * at the first piece it cannot read. The Lexer walks the text once with one index and counts lines
 * in advance. run skips blanks and comments, dispatches on the first character, and ends the list
 * with an End token. Whether '<' opens a value reference depends on the token just emitted.
 */
#include "report/expr/ScriptLexer.h"

#include <array>

#include "platform/core/Utf.h"

namespace pedido {

namespace {

constexpr std::array<std::u16string_view, 27> kReserved = {
    u"and",      u"begin", u"const", u"div",  u"do",   u"else", u"end", u"exit",      u"false",
    u"function", u"if",    u"mod",   u"nil",  u"not",  u"null", u"or",  u"procedure", u"program",
    u"shl",      u"shr",   u"then",  u"true", u"uses", u"var",  u"xor", u"array",     u"of"};

bool isLetter(char16_t c) {
  // Any code unit at or above 0x80 counts as a letter, so non-ASCII identifiers are accepted.
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80;
}
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isHexDigit(char16_t c) {
  return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

class Lexer {
 public:
  explicit Lexer(std::u16string_view s) : s_(s) {}

  std::vector<Token> run() {
    std::vector<Token> out;
    for (;;) {
      skipBlanksAndComments();
      Token t;
      t.pos = pos();
      if (i_ >= s_.size()) {
        out.push_back(std::move(t));
        return out;
      }
      const char16_t c = s_[i_];
      if (isLetter(c)) {
        t.kind = TokenKind::Identifier;
        const size_t start = i_;
        while (i_ < s_.size() && (isLetter(s_[i_]) || isDigit(s_[i_]))) ++i_;
        t.text = s_.substr(start, i_ - start);
      } else if (isDigit(c) || (c == u'$' && i_ + 1 < s_.size() && isHexDigit(s_[i_ + 1]))) {
        readNumber(t);
      } else if (c == u'\'' || c == u'#') {
        readString(t);
      } else if (c == u'<' && operandExpected(out) && readValueRef(t)) {
        // value reference read
      } else {
        readSymbol(t);
      }
      out.push_back(std::move(t));
    }
  }

 private:
  // lineStart_ is the index just past the last newline consumed by advance.
  ScriptPos pos() const { return {line_, static_cast<int>(i_ - lineStart_) + 1}; }

  [[noreturn]] void fail(const std::string& message, ScriptPos at) const {
    throw EScriptError(message, at);
  }

  void advance() {
    if (s_[i_] == u'\n') {
      ++line_;
      lineStart_ = i_ + 1;
    }
    ++i_;
  }

  void skipBlanksAndComments() {
    while (i_ < s_.size()) {
      const char16_t c = s_[i_];
      // CR and LF count as blanks and pass through advance, which keeps the line count right; a
      // line comment stops before its newline so the next pass counts it.
      if (c <= u' ') {
        advance();
      } else if (c == u'/' && i_ + 1 < s_.size() && s_[i_ + 1] == u'/') {
        while (i_ < s_.size() && s_[i_] != u'\n') ++i_;
      } else if (c == u'{') {
        skipBlockComment(u"}");
      } else if (c == u'(' && i_ + 1 < s_.size() && s_[i_ + 1] == u'*') {
        skipBlockComment(u"*)");
      } else {
        return;
      }
    }
  }

  void skipBlockComment(std::u16string_view close) {
    const ScriptPos start = pos();
    // Skips the opener '{' or '(*', whose length equals the closer's. Inner text goes through
    // advance because block comments may span lines; the first closer ends them, so they do not
    // nest.
    i_ += close.size() == 1 ? 1 : 2;
    while (i_ < s_.size() && s_.compare(i_, close.size(), close) != 0) advance();
    if (i_ >= s_.size()) fail("Unterminated comment", start);
    i_ += close.size();
  }

  void readNumber(Token& t) {
    const size_t start = i_;
    t.kind = TokenKind::Integer;
    if (s_[i_] == u'$') {
      ++i_;
      while (i_ < s_.size() && isHexDigit(s_[i_])) ++i_;
      t.text = s_.substr(start, i_ - start);
      return;
    }
    while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
    // A dot makes a float only when a digit follows, so '1..5' reads as 1, '..', 5.
    if (i_ + 1 < s_.size() && s_[i_] == u'.' && isDigit(s_[i_ + 1])) {
      t.kind = TokenKind::Float;
      ++i_;
      while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
    }
    // An exponent is taken only with a digit after the optional sign; otherwise '2e' stays integer
    // 2 followed by identifier 'e'.
    if (i_ < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E')) {
      size_t j = i_ + 1;
      if (j < s_.size() && (s_[j] == u'+' || s_[j] == u'-')) ++j;
      if (j < s_.size() && isDigit(s_[j])) {
        t.kind = TokenKind::Float;
        i_ = j;
        while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
      }
    }
    t.text = s_.substr(start, i_ - start);
  }

  // 'text' with '' for a quote, and #13 / #$0D character codes, all run together.
  void readString(Token& t) {
    t.kind = TokenKind::String;
    // Quoted pieces and # codes with no blanks between them join into one token: 'a'#13'b' is a
    // single string of three characters.
    while (i_ < s_.size() && (s_[i_] == u'\'' || s_[i_] == u'#')) {
      if (s_[i_] == u'#') {
        const ScriptPos at = pos();
        ++i_;
        uint32_t code = 0;
        size_t digits = 0;
        const bool hex = i_ < s_.size() && s_[i_] == u'$';
        if (hex) ++i_;
        while (i_ < s_.size() && (hex ? isHexDigit(s_[i_]) : isDigit(s_[i_]))) {
          const char16_t d = s_[i_++];
          const uint32_t v = isDigit(d) ? d - u'0' : (d | 0x20) - u'a' + 10;
          code = code * (hex ? 16 : 10) + v;
          // Checked inside the loop so a long digit run fails before code can overflow; each code
          // must fit one UTF-16 unit.
          if (code > 0xFFFF) fail("Invalid character code", at);
          ++digits;
        }
        if (digits == 0) fail("Invalid character code", at);
        t.text.push_back(static_cast<char16_t>(code));
        continue;
      }
      const ScriptPos start = pos();
      ++i_;
      for (;;) {
        // A string may not cross a line end.
        if (i_ >= s_.size() || s_[i_] == u'\n' || s_[i_] == u'\r') {
          fail("Unterminated string", start);
        }
        if (s_[i_] == u'\'') {
          if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'') {
            t.text.push_back(u'\'');
            i_ += 2;
            continue;
          }
          ++i_;
          break;
        }
        t.text.push_back(s_[i_++]);
      }
    }
  }

  // An operand is expected at the start, after a reserved word, or after any symbol except ')' and
  // ']'. So in 'if <X> = 1' the '<' opens a reference, while in 'a <b' it compares.
  static bool operandExpected(const std::vector<Token>& out) {
    if (out.empty()) return true;
    const Token& prev = out.back();
    switch (prev.kind) {
      case TokenKind::Identifier:
        return isReservedWord(prev.text);
      case TokenKind::Symbol:
        return prev.text != u")" && prev.text != u"]";
      default:
        return false;
    }
  }

  // Needs a letter right after '<' and a closing '>' on the same line, ignoring '>' inside double
  // quotes. Otherwise it answers false without moving and '<' is read as a symbol.
  bool readValueRef(Token& t) {
    size_t j = i_ + 1;
    if (j >= s_.size() || !isLetter(s_[j])) return false;
    bool inQuotes = false;
    for (; j < s_.size(); ++j) {
      const char16_t c = s_[j];
      if (c == u'\n' || c == u'\r') return false;
      if (c == u'"') inQuotes = !inQuotes;
      if (c == u'>' && !inQuotes) break;
    }
    if (j >= s_.size()) return false;
    t.kind = TokenKind::ValueRef;
    t.text = s_.substr(i_ + 1, j - i_ - 1);
    i_ = j + 1;
    return true;
  }

  void readSymbol(Token& t) {
    static constexpr std::array<std::u16string_view, 5> kTwo = {u":=", u"<>", u"<=", u">=", u".."};
    t.kind = TokenKind::Symbol;
    for (std::u16string_view two : kTwo) {
      // Two-character symbols are tried first so that ':=' is not split into ':' and '='.
      if (s_.compare(i_, 2, two) == 0) {
        t.text = two;
        i_ += 2;
        return;
      }
    }
    static constexpr std::u16string_view kOne = u"+-*/=<>()[],;:.^@";
    if (kOne.find(s_[i_]) == std::u16string_view::npos) {
      fail("Invalid character '" + utf16ToUtf8(s_.substr(i_, 1)) + "'", pos());
    }
    t.text = s_.substr(i_++, 1);
  }

  std::u16string_view s_;
  size_t i_ = 0;
  int line_ = 1;
  size_t lineStart_ = 0;
};

}  // namespace

std::string ScriptPos::text() const { return std::to_string(line) + ":" + std::to_string(column); }

bool isReservedWord(std::u16string_view word) {
  for (std::u16string_view r : kReserved) {
    if (sameTextIgnoreCase(word, r)) return true;
  }
  return false;
}

std::vector<Token> tokenizeScript(std::u16string_view source) { return Lexer(source).run(); }

}  // namespace pedido
