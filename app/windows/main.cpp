// The Windows entry point: arguments as UTF-16, and the tool's UTF-8 text converted to the
// console's output code page, or to the system's code page when the output is not a console.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <streambuf>
#include <string>
#include <vector>

#include "app/RunWithEnvironment.h"
#include "platform/core/Utf.h"

namespace {

// The code page text written to `file` must be in.
UINT outputCodePage(FILE* file) {
  DWORD mode = 0;
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) return GetConsoleOutputCP();
  return CP_ACP;
}

std::string toCodePage(const std::string& utf8, UINT codePage) {
  if (utf8.empty()) return {};
  const std::u16string text = pedido::utf8ToUtf16(utf8);
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(codePage, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return utf8;
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, wide, length, out.data(), size, nullptr, nullptr);
  return out;
}

// A stream buffer that takes UTF-8 and writes it to a C stream in that stream's code page.
class CodePageBuffer : public std::streambuf {
 public:
  explicit CodePageBuffer(FILE* file) : file_(file), codePage_(outputCodePage(file)) {}
  ~CodePageBuffer() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending_ += static_cast<char>(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<size_t>(n));
    return n;
  }
  int sync() override {
    if (pending_.empty()) return 0;
    const std::string bytes = toCodePage(pending_, codePage_);
    pending_.clear();
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    return std::fflush(file_) == 0 && ok ? 0 : -1;
  }

 private:
  FILE* file_;
  UINT codePage_;
  std::string pending_;
};

std::string utf8(const wchar_t* text) {
  return pedido::utf16ToUtf8(reinterpret_cast<const char16_t*>(text));
}

// The environment's values in UTF-8 (the narrow environment is in the system's code page),
// each kept for the rest of the run.
const char* environmentValue(const char* name) {
  static std::map<std::string, std::string> values;
  const std::u16string wideName = pedido::utf8ToUtf16(name);
  const wchar_t* value = _wgetenv(reinterpret_cast<const wchar_t*>(wideName.c_str()));
  if (value == nullptr) return nullptr;
  return (values[name] = utf8(value)).c_str();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // A client library that fails to load must not stop the run with a dialog box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // The failure line ends in CR LF as written; text mode would make that CR CR LF.
  _setmode(_fileno(stdout), _O_BINARY);

  CodePageBuffer out(stdout);
  CodePageBuffer err(stderr);
  std::ostream outStream(&out);
  std::streambuf* oldErr = std::cerr.rdbuf(&err);

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(utf8(argv[i]));
  const int status = pedido::runWithEnvironment(args, outStream, environmentValue);

  outStream.flush();
  std::cerr.flush();
  std::cerr.rdbuf(oldErr);
  return status;
}
