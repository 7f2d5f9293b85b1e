// Every call the data layer resolves, handed on unchanged. Weak, so that a test client's own
// definition of a call takes its place.
#include <ibase.h>

#include <cstdarg>
#include <cstdlib>

#include "tests/integration/client/RealClient.h"

// Weak definitions with C linkage. When a test client library also defines one of these names, the
// linker keeps that strong definition and drops the weak one here, so each client writes only the
// calls it changes.
#define FORWARDED extern "C" __attribute__((weak))

// The connection starts one transaction on one database at a time.
FORWARDED ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS* status,
                                                             isc_tr_handle* transaction,
                                                             short count, ...) {
  // Only one database per call is read from the variable arguments. Any other count stops the
  // process, because any further (database, length, parameter block) groups would otherwise be
  // dropped before reaching the real call.
  if (count != 1) std::abort();
  va_list args;
  va_start(args, count);
  isc_db_handle* database = va_arg(args, isc_db_handle*);
  // The length is passed as a short but arrives promoted to int through the variable arguments. It
  // is therefore read as int and narrowed back, since reading it as short would not match the
  // promoted type.
  const short tpbLength = static_cast<short>(va_arg(args, int));
  const ISC_SCHAR* tpb = va_arg(args, const ISC_SCHAR*);
  va_end(args);
  // A variable argument list cannot be handed on as it is, so the one group read above is passed
  // again explicitly, with the count fixed at 1.
  return REAL(isc_start_transaction)(status, transaction, 1, database, tpbLength, tpb);
}

// From here on, each call passes its arguments in the same order to the real library's function of
// the same name and returns that status as it is. REAL uses the address of the definition here
// only for its type. The pointer it calls comes from the real library, so no call reaches itself
// again.
FORWARDED ISC_STATUS ISC_EXPORT isc_attach_database(ISC_STATUS* s, short l, const ISC_SCHAR* n,
                                                    isc_db_handle* h, short dl,
                                                    const ISC_SCHAR* dpb) {
  return REAL(isc_attach_database)(s, l, n, h, dl, dpb);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_detach_database(ISC_STATUS* s, isc_db_handle* h) {
  return REAL(isc_detach_database)(s, h);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_database_info(ISC_STATUS* s, isc_db_handle* h, short il,
                                                  const ISC_SCHAR* items, short bl,
                                                  ISC_SCHAR* buffer) {
  return REAL(isc_database_info)(s, h, il, items, bl, buffer);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS* s, isc_tr_handle* t) {
  return REAL(isc_commit_transaction)(s, t);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_rollback_transaction(ISC_STATUS* s, isc_tr_handle* t) {
  return REAL(isc_rollback_transaction)(s, t);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_dsql_allocate_statement(ISC_STATUS* s, isc_db_handle* d,
                                                            isc_stmt_handle* h) {
  return REAL(isc_dsql_allocate_statement)(s, d, h);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* s, isc_tr_handle* t,
                                                 isc_stmt_handle* h, unsigned short l,
                                                 const ISC_SCHAR* sql, unsigned short d,
                                                 XSQLDA* x) {
  return REAL(isc_dsql_prepare)(s, t, h, l, sql, d, x);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_dsql_describe_bind(ISC_STATUS* s, isc_stmt_handle* h,
                                                       unsigned short d, XSQLDA* x) {
  return REAL(isc_dsql_describe_bind)(s, h, d, x);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_dsql_describe(ISC_STATUS* s, isc_stmt_handle* h,
                                                  unsigned short d, XSQLDA* x) {
  return REAL(isc_dsql_describe)(s, h, d, x);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS* s, isc_tr_handle* t,
                                                 isc_stmt_handle* h, unsigned short d,
                                                 const XSQLDA* x) {
  return REAL(isc_dsql_execute)(s, t, h, d, x);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_dsql_execute_immediate(ISC_STATUS* s, isc_db_handle* db,
                                                           isc_tr_handle* t, unsigned short l,
                                                           const ISC_SCHAR* sql, unsigned short d,
                                                           const XSQLDA* x) {
  return REAL(isc_dsql_execute_immediate)(s, db, t, l, sql, d, x);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_dsql_fetch(ISC_STATUS* s, isc_stmt_handle* h, unsigned short d,
                                               const XSQLDA* x) {
  return REAL(isc_dsql_fetch)(s, h, d, x);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_dsql_free_statement(ISC_STATUS* s, isc_stmt_handle* h,
                                                        unsigned short option) {
  return REAL(isc_dsql_free_statement)(s, h, option);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_open_blob2(ISC_STATUS* s, isc_db_handle* db, isc_tr_handle* t,
                                               isc_blob_handle* b, ISC_QUAD* id, ISC_USHORT l,
                                               const ISC_UCHAR* bpb) {
  return REAL(isc_open_blob2)(s, db, t, b, id, l, bpb);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_get_segment(ISC_STATUS* s, isc_blob_handle* b,
                                                unsigned short* length, unsigned short size,
                                                ISC_SCHAR* buffer) {
  return REAL(isc_get_segment)(s, b, length, size, buffer);
}
FORWARDED ISC_STATUS ISC_EXPORT isc_close_blob(ISC_STATUS* s, isc_blob_handle* b) {
  return REAL(isc_close_blob)(s, b);
}
// fb_interpret returns a length, not a status. The status vector pointer is passed by address so
// the real call can step it from one message to the next.
FORWARDED ISC_LONG ISC_EXPORT fb_interpret(ISC_SCHAR* buffer, unsigned int size,
                                           const ISC_STATUS** vector) {
  return REAL(fb_interpret)(buffer, size, vector);
}
// Like every call here, it resolves through the single library handle that realSymbol opens on
// first use, so all forwarded calls share one loaded real library.
FORWARDED ISC_STATUS ISC_EXPORT fb_cancel_operation(ISC_STATUS* s, isc_db_handle* db,
                                                    ISC_USHORT option) {
  return REAL(fb_cancel_operation)(s, db, option);
}
