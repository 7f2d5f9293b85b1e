// A stand-in fbclient.dll: it exports every call the client layer resolves, and refuses every
// attach the way a client that cannot reach its server does. Beside pedidopdf.exe it shows
// that the executable finds, loads and calls a client library in its own folder.
#include <ibase.h>

#include <cstring>

namespace {

// The code that every refused call places in the status vector and returns.
constexpr ISC_STATUS kNetworkError = 335544721;
constexpr char kMessage[] = "Unable to complete network request to host \"localhost\".";

// Fills the first three status items with a gds marker, the code and an end marker, so the
// caller's vector needs room for at least three; the non-zero return marks the call as failed.
ISC_STATUS refuse(ISC_STATUS* status) {
  status[0] = isc_arg_gds;
  status[1] = kNetworkError;
  status[2] = isc_arg_end;
  return kNetworkError;
}

}  // namespace

extern "C" {

// The call is refused before the handle is touched, so the caller's database handle keeps its
// value.
ISC_STATUS ISC_EXPORT isc_attach_database(ISC_STATUS* s, short, const ISC_SCHAR*, isc_db_handle*,
                                          short, const ISC_SCHAR*) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_detach_database(ISC_STATUS* s, isc_db_handle*) { return refuse(s); }
ISC_STATUS ISC_EXPORT isc_database_info(ISC_STATUS* s, isc_db_handle*, short, const ISC_SCHAR*,
                                        short, ISC_SCHAR*) {
  return refuse(s);
}
// The variadic database list is never read.
ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS* s, isc_tr_handle*, short, ...) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS* s, isc_tr_handle*) { return refuse(s); }
ISC_STATUS ISC_EXPORT isc_rollback_transaction(ISC_STATUS* s, isc_tr_handle*) { return refuse(s); }
ISC_STATUS ISC_EXPORT isc_dsql_allocate_statement(ISC_STATUS* s, isc_db_handle*, isc_stmt_handle*) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* s, isc_tr_handle*, isc_stmt_handle*,
                                       unsigned short, const ISC_SCHAR*, unsigned short, XSQLDA*) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_dsql_describe_bind(ISC_STATUS* s, isc_stmt_handle*, unsigned short,
                                             XSQLDA*) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_dsql_describe(ISC_STATUS* s, isc_stmt_handle*, unsigned short, XSQLDA*) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS* s, isc_tr_handle*, isc_stmt_handle*,
                                       unsigned short, const XSQLDA*) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_dsql_execute_immediate(ISC_STATUS* s, isc_db_handle*, isc_tr_handle*,
                                                 unsigned short, const ISC_SCHAR*, unsigned short,
                                                 const XSQLDA*) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_dsql_fetch(ISC_STATUS* s, isc_stmt_handle*, unsigned short,
                                     const XSQLDA*) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_dsql_free_statement(ISC_STATUS* s, isc_stmt_handle*, unsigned short) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_open_blob2(ISC_STATUS* s, isc_db_handle*, isc_tr_handle*,
                                     isc_blob_handle*, ISC_QUAD*, ISC_USHORT, const ISC_UCHAR*) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_get_segment(ISC_STATUS* s, isc_blob_handle*, unsigned short*,
                                      unsigned short, ISC_SCHAR*) {
  return refuse(s);
}
ISC_STATUS ISC_EXPORT isc_close_blob(ISC_STATUS* s, isc_blob_handle*) { return refuse(s); }

// Returns 0 and writes nothing for a null vector, a vector not starting with isc_arg_gds, or a
// zero size; otherwise it copies the fixed message whatever the code is, then moves the vector
// past the marker and the code, so a second call on a refused vector meets isc_arg_end and returns
// 0.
ISC_LONG ISC_EXPORT fb_interpret(ISC_SCHAR* buffer, unsigned int size, const ISC_STATUS** vector) {
  if (!vector || !*vector || (*vector)[0] != isc_arg_gds || size == 0) return 0;
  // strncpy leaves the copy unterminated when the message is longer than size - 1, hence the
  // explicit terminator; with size 10 the buffer gets the first 9 characters.
  std::strncpy(buffer, kMessage, size - 1);
  buffer[size - 1] = '\0';
  *vector += 2;
  // This is the length of the text as written, truncation included.
  return static_cast<ISC_LONG>(std::strlen(buffer));
}

// Cancelling is refused like every other call.
ISC_STATUS ISC_EXPORT fb_cancel_operation(ISC_STATUS* s, isc_db_handle*, ISC_USHORT) {
  return refuse(s);
}

}  // extern "C"
