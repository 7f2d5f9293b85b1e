// The Windows side of the bridge: a Wine builtin fbclient.dll whose exports pack their
// arguments and hand them to the Unix side (UnixSide.cpp), which calls the Linux client
// library. Wine finds the Unix side through the DLL's own module, so the DLL refuses to load
// when that side, or the Linux client library it needs, is missing.
#include <ibase.h>
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "tools/wine-fbclient/BridgeCall.h"

using namespace wine_fbclient;

namespace {

using UnixLibraryHandle = std::uint64_t;
using UnixCall = LONG(WINAPI*)(UnixLibraryHandle, unsigned, void*);
using QueryVirtualMemory = LONG(WINAPI*)(HANDLE, const void*, int, void*, SIZE_T, SIZE_T*);

// Wine's information class that gives a builtin module's table of Unix functions.
constexpr int kMemoryWineUnixFuncs = 1000;

UnixLibraryHandle unixLibrary = 0;
UnixCall unixCall = nullptr;

template <typename Function>
Function procedure(HMODULE module, const char* name) {
  // Through the generic function type, which converts to any other without a warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Only Wine's ntdll has these; on Windows itself the DLL refuses to load.
bool connectUnixSide(HMODULE self) {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return false;
  auto query = procedure<QueryVirtualMemory>(ntdll, "NtQueryVirtualMemory");
  unixCall = procedure<UnixCall>(ntdll, "__wine_unix_call");
  if (!query || !unixCall) return false;
  return query(GetCurrentProcess(), self, kMemoryWineUnixFuncs, &unixLibrary, sizeof unixLibrary,
               nullptr) == 0;
}

template <typename T>
std::uint64_t word(T value) {
  if constexpr (std::is_pointer_v<T>)
    return reinterpret_cast<std::uintptr_t>(value);
  else
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
}

// The Unix side takes every call (DllMain made sure it is there) and leaves the client's
// answer in the block.
template <typename... A>
std::int64_t forward(BridgeCall call, A... args) {
  static_assert(sizeof...(A) <= std::size(BridgeArguments{}.word));
  BridgeArguments block{{word(args)...}, 0};
  unixCall(unixLibrary, call, &block);
  return block.result;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, void*) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  DisableThreadLibraryCalls(self);
  return connectUnixSide(self);
}

ISC_STATUS ISC_EXPORT isc_attach_database(ISC_STATUS* status, short nameLength,
                                          const ISC_SCHAR* name, isc_db_handle* database,
                                          short parametersLength, const ISC_SCHAR* parameters) {
  return forward(kAttachDatabase, status, nameLength, name, database, parametersLength, parameters);
}

ISC_STATUS ISC_EXPORT isc_detach_database(ISC_STATUS* status, isc_db_handle* database) {
  return forward(kDetachDatabase, status, database);
}

ISC_STATUS ISC_EXPORT isc_database_info(ISC_STATUS* status, isc_db_handle* database,
                                        short itemsLength, const ISC_SCHAR* items,
                                        short bufferLength, ISC_SCHAR* buffer) {
  return forward(kDatabaseInfo, status, database, itemsLength, items, bufferLength, buffer);
}

// The variadic call travels as its array form: the arguments are read here, under the
// Windows calling convention, and the Unix side calls isc_start_multiple.
ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS* status, isc_tr_handle* transaction,
                                                   short count, ...) {
  constexpr short kMostDatabases = 16;
  if (count < 1 || count > kMostDatabases) {
    status[0] = isc_arg_gds;
    status[1] = isc_bad_teb_form;
    status[2] = isc_arg_end;
    return isc_bad_teb_form;
  }
  TransactionDatabase databases[kMostDatabases];
  va_list args;
  va_start(args, count);
  for (short i = 0; i < count; ++i) {
    databases[i].database = va_arg(args, std::uint32_t*);
    databases[i].parametersLength = va_arg(args, int);
    databases[i].parameters = va_arg(args, const char*);
  }
  va_end(args);
  return forward(kStartMultiple, status, transaction, count, &databases[0]);
}

ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS* status, isc_tr_handle* transaction) {
  return forward(kCommitTransaction, status, transaction);
}

ISC_STATUS ISC_EXPORT isc_rollback_transaction(ISC_STATUS* status, isc_tr_handle* transaction) {
  return forward(kRollbackTransaction, status, transaction);
}

ISC_STATUS ISC_EXPORT isc_dsql_allocate_statement(ISC_STATUS* status, isc_db_handle* database,
                                                  isc_stmt_handle* statement) {
  return forward(kAllocateStatement, status, database, statement);
}

ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* status, isc_tr_handle* transaction,
                                       isc_stmt_handle* statement, unsigned short textLength,
                                       const ISC_SCHAR* text, unsigned short dialect,
                                       XSQLDA* output) {
  return forward(kPrepare, status, transaction, statement, textLength, text, dialect, output);
}

ISC_STATUS ISC_EXPORT isc_dsql_describe_bind(ISC_STATUS* status, isc_stmt_handle* statement,
                                             unsigned short version, XSQLDA* input) {
  return forward(kDescribeBind, status, statement, version, input);
}

ISC_STATUS ISC_EXPORT isc_dsql_describe(ISC_STATUS* status, isc_stmt_handle* statement,
                                        unsigned short version, XSQLDA* output) {
  return forward(kDescribe, status, statement, version, output);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS* status, isc_tr_handle* transaction,
                                       isc_stmt_handle* statement, unsigned short version,
                                       const XSQLDA* input) {
  return forward(kExecute, status, transaction, statement, version, input);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute_immediate(ISC_STATUS* status, isc_db_handle* database,
                                                 isc_tr_handle* transaction,
                                                 unsigned short textLength, const ISC_SCHAR* text,
                                                 unsigned short dialect, const XSQLDA* input) {
  return forward(kExecuteImmediate, status, database, transaction, textLength, text, dialect,
                 input);
}

ISC_STATUS ISC_EXPORT isc_dsql_fetch(ISC_STATUS* status, isc_stmt_handle* statement,
                                     unsigned short version, const XSQLDA* output) {
  return forward(kFetch, status, statement, version, output);
}

ISC_STATUS ISC_EXPORT isc_dsql_free_statement(ISC_STATUS* status, isc_stmt_handle* statement,
                                              unsigned short option) {
  return forward(kFreeStatement, status, statement, option);
}

ISC_STATUS ISC_EXPORT isc_open_blob2(ISC_STATUS* status, isc_db_handle* database,
                                     isc_tr_handle* transaction, isc_blob_handle* blob,
                                     ISC_QUAD* id, ISC_USHORT parametersLength,
                                     const ISC_UCHAR* parameters) {
  return forward(kOpenBlob2, status, database, transaction, blob, id, parametersLength, parameters);
}

ISC_STATUS ISC_EXPORT isc_get_segment(ISC_STATUS* status, isc_blob_handle* blob,
                                      unsigned short* length, unsigned short bufferLength,
                                      ISC_SCHAR* buffer) {
  return forward(kGetSegment, status, blob, length, bufferLength, buffer);
}

ISC_STATUS ISC_EXPORT isc_close_blob(ISC_STATUS* status, isc_blob_handle* blob) {
  return forward(kCloseBlob, status, blob);
}

ISC_LONG ISC_EXPORT fb_interpret(ISC_SCHAR* buffer, unsigned int size, const ISC_STATUS** vector) {
  return static_cast<ISC_LONG>(forward(kInterpret, buffer, size, vector));
}

ISC_STATUS ISC_EXPORT fb_cancel_operation(ISC_STATUS* status, isc_db_handle* database,
                                          ISC_USHORT option) {
  return forward(kCancelOperation, status, database, option);
}

// What --version reports: the Linux client's own text ("LI-V6.3.11.33637 Firebird 3.0").
void ISC_EXPORT isc_get_client_version(ISC_SCHAR* buffer) { forward(kClientVersion, buffer); }

}  // extern "C"
