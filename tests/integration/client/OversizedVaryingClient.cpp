// A client library for tests: every call goes to the real client library, but each fetched
// VARYING value claims one byte more than its column holds, as a faulty server or client
// could. Loaded in place of the real library through the connection's library list.
#include <ibase.h>

#include <cstdint>
#include <cstring>

#include "tests/integration/client/RealClient.h"

extern "C" ISC_STATUS ISC_EXPORT isc_dsql_fetch(ISC_STATUS* status, isc_stmt_handle* statement,
                                                unsigned short dialect, const XSQLDA* sqlda) {
  const ISC_STATUS rc = REAL(isc_dsql_fetch)(status, statement, dialect, sqlda);
  if (rc != 0) return rc;
  for (int i = 0; i < sqlda->sqld; ++i) {
    const XSQLVAR& var = sqlda->sqlvar[i];
    if ((var.sqltype & ~1) != SQL_VARYING || ((var.sqltype & 1) && *var.sqlind < 0)) continue;
    const auto length = static_cast<std::uint16_t>(var.sqllen + 1);
    std::memcpy(var.sqldata, &length, sizeof length);
  }
  return rc;
}
