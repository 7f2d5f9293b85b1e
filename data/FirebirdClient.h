#pragma once

// The Firebird client library, loaded at run time. Only the data layer's own .cpp files
// include this header: it brings in the client's C declarations.

#include <ibase.h>

#include <string>
#include <vector>

#include "data/DatabaseErrors.h"

namespace pedido {

// The classic call interface of the client library, resolved by name.
struct FirebirdClient {
  decltype(&::isc_attach_database) attachDatabase = nullptr;
  decltype(&::isc_detach_database) detachDatabase = nullptr;
  decltype(&::isc_database_info) databaseInfo = nullptr;
  decltype(&::isc_start_transaction) startTransaction = nullptr;
  decltype(&::isc_commit_transaction) commitTransaction = nullptr;
  decltype(&::isc_rollback_transaction) rollbackTransaction = nullptr;
  decltype(&::isc_dsql_allocate_statement) allocateStatement = nullptr;
  decltype(&::isc_dsql_prepare) prepare = nullptr;
  decltype(&::isc_dsql_describe_bind) describeBind = nullptr;
  decltype(&::isc_dsql_describe) describe = nullptr;
  decltype(&::isc_dsql_execute) execute = nullptr;
  decltype(&::isc_dsql_execute_immediate) executeImmediate = nullptr;
  decltype(&::isc_dsql_fetch) fetch = nullptr;
  decltype(&::isc_dsql_free_statement) freeStatement = nullptr;
  decltype(&::isc_open_blob2) openBlob = nullptr;
  decltype(&::isc_get_segment) getSegment = nullptr;
  decltype(&::isc_close_blob) closeBlob = nullptr;
  decltype(&::fb_interpret) interpret = nullptr;
  decltype(&::fb_cancel_operation) cancelOperation = nullptr;

  // The first candidate that loads and exports every call above; loaded once per process
  // and never unloaded, because the client keeps threads of its own after a detach.
  // Throws EZSQLException naming the candidate list when none will do.
  static const FirebirdClient& load(const std::vector<std::string>& candidates);

  // The items of a status vector, texts decoded from the connection's code page.
  ServerStatus status(const ISC_STATUS* vector) const;
};

// True when a call left an error in its status vector.
inline bool failed(const ISC_STATUS_ARRAY status) { return status[0] == 1 && status[1] != 0; }

}  // namespace pedido
