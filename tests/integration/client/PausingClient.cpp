// A client library for tests: every call goes to the real client library, but the test can
// have it stop once before a statement runs with a given integer parameter, and do something
// to the server from outside (kill the attachment) while the tool waits. Loaded in place of
// the real library through the connection's library list; the test reaches the same copy
// with dlopen.
#include <ibase.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "tests/integration/client/RealClient.h"

namespace {

struct Pause {
  std::string fragment;  // of the statement text
  int parameter = -1;    // index of the input parameter
  std::int32_t value = 0;
  void (*hook)() = nullptr;
};

Pause pause;
std::map<isc_stmt_handle, std::string> statements;

bool matches(const std::string& sql, const XSQLDA* input) {
  if (!pause.hook || sql.find(pause.fragment) == std::string::npos) return false;
  if (input == nullptr || pause.parameter >= input->sqld) return false;
  const XSQLVAR& var = input->sqlvar[pause.parameter];
  if ((var.sqltype & 1) && *var.sqlind < 0) return false;
  switch (var.sqltype & ~1) {
    case SQL_LONG: {
      std::int32_t value;
      std::memcpy(&value, var.sqldata, sizeof value);
      return var.sqlscale == 0 && value == pause.value;
    }
    case SQL_INT64: {
      std::int64_t value;
      std::memcpy(&value, var.sqldata, sizeof value);
      return var.sqlscale == 0 && value == pause.value;
    }
    default:
      return false;
  }
}

}  // namespace

extern "C" {

// Calls `hook` once, before the first run of a statement whose text holds `fragment` and
// whose input parameter `parameter` (from 0) is the integer `value`.
void pausingClientStopBefore(const char* fragment, int parameter, std::int32_t value,
                             void (*hook)()) {
  pause = {fragment, parameter, value, hook};
}

ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* s, isc_tr_handle* t, isc_stmt_handle* h,
                                       unsigned short l, const ISC_SCHAR* sql, unsigned short d,
                                       XSQLDA* x) {
  statements[*h] = l == 0 ? std::string(sql) : std::string(sql, l);
  return REAL(isc_dsql_prepare)(s, t, h, l, sql, d, x);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS* s, isc_tr_handle* t, isc_stmt_handle* h,
                                       unsigned short d, const XSQLDA* x) {
  if (auto it = statements.find(*h); it != statements.end() && matches(it->second, x)) {
    void (*hook)() = pause.hook;
    pause.hook = nullptr;
    hook();
  }
  return REAL(isc_dsql_execute)(s, t, h, d, x);
}

}  // extern "C"
