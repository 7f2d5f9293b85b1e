// A client library for tests: every call goes to the real client library, but each fetched
// VARYING value claims one byte more than its column holds, as a faulty server or client
// could. Loaded in place of the real library through the connection's library list.
#include <dlfcn.h>
#include <ibase.h>

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void* symbol(const char* name) {
  static void* library = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_LOCAL);
  void* s = library ? dlsym(library, name) : nullptr;
  if (!s) std::abort();
  return s;
}

template <auto Function>
auto real(const char* name) {
  static const auto f = reinterpret_cast<decltype(Function)>(symbol(name));
  return f;
}

#define REAL(name) real<&::name>(#name)

}  // namespace

extern "C" {

ISC_STATUS ISC_EXPORT isc_dsql_fetch(ISC_STATUS* status, isc_stmt_handle* statement,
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

// The connection starts one transaction on one database at a time.
ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS* status, isc_tr_handle* transaction,
                                                   short count, ...) {
  if (count != 1) std::abort();
  va_list args;
  va_start(args, count);
  isc_db_handle* database = va_arg(args, isc_db_handle*);
  const short tpbLength = static_cast<short>(va_arg(args, int));
  const ISC_SCHAR* tpb = va_arg(args, const ISC_SCHAR*);
  va_end(args);
  return REAL(isc_start_transaction)(status, transaction, 1, database, tpbLength, tpb);
}

ISC_STATUS ISC_EXPORT isc_attach_database(ISC_STATUS* s, short l, const ISC_SCHAR* n,
                                          isc_db_handle* h, short dl, const ISC_SCHAR* dpb) {
  return REAL(isc_attach_database)(s, l, n, h, dl, dpb);
}
ISC_STATUS ISC_EXPORT isc_detach_database(ISC_STATUS* s, isc_db_handle* h) {
  return REAL(isc_detach_database)(s, h);
}
ISC_STATUS ISC_EXPORT isc_database_info(ISC_STATUS* s, isc_db_handle* h, short il,
                                        const ISC_SCHAR* items, short bl, ISC_SCHAR* buffer) {
  return REAL(isc_database_info)(s, h, il, items, bl, buffer);
}
ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS* s, isc_tr_handle* t) {
  return REAL(isc_commit_transaction)(s, t);
}
ISC_STATUS ISC_EXPORT isc_rollback_transaction(ISC_STATUS* s, isc_tr_handle* t) {
  return REAL(isc_rollback_transaction)(s, t);
}
ISC_STATUS ISC_EXPORT isc_dsql_allocate_statement(ISC_STATUS* s, isc_db_handle* d,
                                                  isc_stmt_handle* h) {
  return REAL(isc_dsql_allocate_statement)(s, d, h);
}
ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* s, isc_tr_handle* t, isc_stmt_handle* h,
                                       unsigned short l, const ISC_SCHAR* sql, unsigned short d,
                                       XSQLDA* x) {
  return REAL(isc_dsql_prepare)(s, t, h, l, sql, d, x);
}
ISC_STATUS ISC_EXPORT isc_dsql_describe_bind(ISC_STATUS* s, isc_stmt_handle* h, unsigned short d,
                                             XSQLDA* x) {
  return REAL(isc_dsql_describe_bind)(s, h, d, x);
}
ISC_STATUS ISC_EXPORT isc_dsql_describe(ISC_STATUS* s, isc_stmt_handle* h, unsigned short d,
                                        XSQLDA* x) {
  return REAL(isc_dsql_describe)(s, h, d, x);
}
ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS* s, isc_tr_handle* t, isc_stmt_handle* h,
                                       unsigned short d, const XSQLDA* x) {
  return REAL(isc_dsql_execute)(s, t, h, d, x);
}
ISC_STATUS ISC_EXPORT isc_dsql_execute_immediate(ISC_STATUS* s, isc_db_handle* db, isc_tr_handle* t,
                                                 unsigned short l, const ISC_SCHAR* sql,
                                                 unsigned short d, const XSQLDA* x) {
  return REAL(isc_dsql_execute_immediate)(s, db, t, l, sql, d, x);
}
ISC_STATUS ISC_EXPORT isc_dsql_free_statement(ISC_STATUS* s, isc_stmt_handle* h,
                                              unsigned short option) {
  return REAL(isc_dsql_free_statement)(s, h, option);
}
ISC_STATUS ISC_EXPORT isc_open_blob2(ISC_STATUS* s, isc_db_handle* db, isc_tr_handle* t,
                                     isc_blob_handle* b, ISC_QUAD* id, ISC_USHORT l,
                                     const ISC_UCHAR* bpb) {
  return REAL(isc_open_blob2)(s, db, t, b, id, l, bpb);
}
ISC_STATUS ISC_EXPORT isc_get_segment(ISC_STATUS* s, isc_blob_handle* b, unsigned short* length,
                                      unsigned short size, ISC_SCHAR* buffer) {
  return REAL(isc_get_segment)(s, b, length, size, buffer);
}
ISC_STATUS ISC_EXPORT isc_close_blob(ISC_STATUS* s, isc_blob_handle* b) {
  return REAL(isc_close_blob)(s, b);
}
ISC_LONG ISC_EXPORT fb_interpret(ISC_SCHAR* buffer, unsigned int size, const ISC_STATUS** vector) {
  return REAL(fb_interpret)(buffer, size, vector);
}

}  // extern "C"
