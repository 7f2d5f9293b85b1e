/* Database floor of the whole-process benchmark: the least a program on the Firebird client
 * API does to get what pedidopdf reads for one document. It attaches, runs the header
 * statement and the line statement with the same parameters (by date, the line statement once
 * per header row, as the master link does), fetches every row and reads every blob, then
 * detaches. The statement texts are our own (generated from data/OrderQueries.cpp).
 *
 *   db_floor DATABASE numero PROVEEDOR NUMERO
 *   db_floor DATABASE fecha PROVEEDOR YYYY-MM-DD
 *
 * It prints "headers H lines L bytes B" so the benchmark can check that it fetched what
 * pedidopdf prints. */
#include <ibase.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "order_statements.h"

static ISC_STATUS_ARRAY status;

static void check(ISC_STATUS rc, const char* what) {
  if (rc == 0) return;
  fprintf(stderr, "db_floor: %s failed\n", what);
  isc_print_status(status);
  exit(1);
}

static XSQLDA* newSqlda(int count) {
  XSQLDA* sqlda = calloc(1, XSQLDA_LENGTH(count > 0 ? count : 1));
  if (!sqlda) exit(1);
  sqlda->version = SQLDA_VERSION1;
  sqlda->sqln = (ISC_SHORT)(count > 0 ? count : 1);
  return sqlda;
}

struct statement {
  isc_stmt_handle handle;
  XSQLDA* out;
  XSQLDA* in;
};

static void prepare(isc_db_handle* db, isc_tr_handle* tr, struct statement* s, const char* sql) {
  s->handle = 0;
  check(isc_dsql_allocate_statement(status, db, &s->handle), "allocate");
  s->out = newSqlda(64);
  check(isc_dsql_prepare(status, tr, &s->handle, 0, sql, SQL_DIALECT_V6, s->out), "prepare");
  if (s->out->sqld > s->out->sqln) {
    const int count = s->out->sqld;
    free(s->out);
    s->out = newSqlda(count);
    check(isc_dsql_describe(status, &s->handle, SQL_DIALECT_V6, s->out), "describe");
  }
  for (int i = 0; i < s->out->sqld; ++i) {
    XSQLVAR* v = &s->out->sqlvar[i];
    const int type = v->sqltype & ~1;
    v->sqldata = malloc((size_t)v->sqllen + (type == SQL_VARYING ? 2 : 0) + 1);
    v->sqlind = malloc(sizeof(ISC_SHORT));
  }
  s->in = newSqlda(8);
  check(isc_dsql_describe_bind(status, &s->handle, SQL_DIALECT_V6, s->in), "describe bind");
}

static void bindText(XSQLVAR* v, const char* text) {
  static ISC_SHORT notNull = 0;
  v->sqltype = SQL_TEXT + 1;
  v->sqllen = (ISC_SHORT)strlen(text);
  v->sqldata = (char*)text;
  v->sqlind = &notNull;
}

static void bindValue(XSQLVAR* v, short type, short length, void* data) {
  static ISC_SHORT notNull = 0;
  v->sqltype = (ISC_SHORT)(type + 1);
  v->sqlscale = 0;
  v->sqllen = length;
  v->sqldata = data;
  v->sqlind = &notNull;
}

/* Reads one blob to its end; returns its size. */
static long readBlob(isc_db_handle* db, isc_tr_handle* tr, ISC_QUAD* id) {
  isc_blob_handle blob = 0;
  char segment[32768];
  unsigned short got = 0;
  long total = 0;
  check(isc_open_blob2(status, db, tr, &blob, id, 0, NULL), "open blob");
  for (;;) {
    const ISC_STATUS rc = isc_get_segment(status, &blob, &got, sizeof segment, segment);
    if (rc != 0 && status[1] != isc_segment) break;
    total += got;
  }
  if (status[1] != isc_segstr_eof) check(1, "get segment");
  check(isc_close_blob(status, &blob), "close blob");
  return total;
}

/* Executes and fetches every row; calls onRow after each fetch. Returns the row count. */
static long run(isc_db_handle* db, isc_tr_handle* tr, struct statement* s, long* bytes,
                void (*onRow)(struct statement*, void*), void* context) {
  long rows = 0;
  check(isc_dsql_execute(status, tr, &s->handle, SQL_DIALECT_V6, s->in), "execute");
  for (;;) {
    const ISC_STATUS rc = isc_dsql_fetch(status, &s->handle, SQL_DIALECT_V6, s->out);
    if (rc == 100) break;
    check(rc, "fetch");
    ++rows;
    for (int i = 0; i < s->out->sqld; ++i) {
      XSQLVAR* v = &s->out->sqlvar[i];
      if ((v->sqltype & 1) && *v->sqlind < 0) continue;
      switch (v->sqltype & ~1) {
        case SQL_BLOB:
          *bytes += readBlob(db, tr, (ISC_QUAD*)v->sqldata);
          break;
        case SQL_VARYING:
          *bytes += *(unsigned short*)v->sqldata;
          break;
        default:
          *bytes += v->sqllen;
      }
    }
    if (onRow) onRow(s, context);
  }
  check(isc_dsql_free_statement(status, &s->handle, DSQL_close), "close cursor");
  return rows;
}

static int columnNamed(const XSQLDA* sqlda, const char* name) {
  for (int i = 0; i < sqlda->sqld; ++i) {
    const XSQLVAR* v = &sqlda->sqlvar[i];
    if (v->aliasname_length == (short)strlen(name) &&
        memcmp(v->aliasname, name, v->aliasname_length) == 0)
      return i;
  }
  fprintf(stderr, "db_floor: no column %s\n", name);
  exit(1);
}

/* By date the line statement runs for each header row with that row's PROVEEDOR and PEDIDO. */
struct byDate {
  isc_db_handle* db;
  isc_tr_handle* tr;
  struct statement* lines;
  long lineCount;
  long* bytes;
};

static void linesOfHeader(struct statement* header, void* context) {
  struct byDate* d = context;
  const XSQLVAR* proveedor = &header->out->sqlvar[columnNamed(header->out, "PROVEEDOR")];
  const XSQLVAR* pedido = &header->out->sqlvar[columnNamed(header->out, "PEDIDO")];
  bindValue(&d->lines->in->sqlvar[0], proveedor->sqltype & ~1, proveedor->sqllen,
            proveedor->sqldata);
  bindValue(&d->lines->in->sqlvar[1], SQL_LONG, sizeof(ISC_LONG), pedido->sqldata);
  d->lineCount += run(d->db, d->tr, d->lines, d->bytes, NULL, NULL);
}

int main(int argc, char** argv) {
  if (argc != 5 || (strcmp(argv[2], "numero") != 0 && strcmp(argv[2], "fecha") != 0)) {
    fprintf(stderr, "usage: db_floor DATABASE numero|fecha PROVEEDOR NUMERO|YYYY-MM-DD\n");
    return 2;
  }
  const int byNumber = strcmp(argv[2], "numero") == 0;
  isc_db_handle db = 0;
  isc_tr_handle tr = 0;
  /* The connection pedidopdf makes: SYSDBA, WIN1252, dialect 3. */
  static const char dpb[] = {isc_dpb_version1,
                             isc_dpb_user_name,
                             6,
                             'S',
                             'Y',
                             'S',
                             'D',
                             'B',
                             'A',
                             isc_dpb_password,
                             9,
                             'p',
                             'l',
                             'u',
                             'm',
                             't',
                             'r',
                             'e',
                             'e',
                             '7',
                             isc_dpb_lc_ctype,
                             7,
                             'W',
                             'I',
                             'N',
                             '1',
                             '2',
                             '5',
                             '2',
                             isc_dpb_sql_dialect,
                             4,
                             3,
                             0,
                             0,
                             0};
  check(isc_attach_database(status, 0, argv[1], &db, sizeof dpb, dpb), "attach");
  check(isc_start_transaction(status, &tr, 1, &db, 0, NULL), "start transaction");

  struct statement header, lines;
  prepare(&db, &tr, &header, byNumber ? kCabPedidoSql : kCabPedidoFechaSql);
  prepare(&db, &tr, &lines, byNumber ? kDetPedidoSql : kDetPedidoFechaSql);
  long bytes = 0, headerCount = 0, lineCount = 0;
  bindText(&header.in->sqlvar[0], argv[3]);
  if (byNumber) {
    ISC_LONG numero = atol(argv[4]);
    bindValue(&header.in->sqlvar[1], SQL_LONG, sizeof numero, &numero);
    bindText(&lines.in->sqlvar[0], argv[3]);
    bindValue(&lines.in->sqlvar[1], SQL_LONG, sizeof numero, &numero);
    headerCount = run(&db, &tr, &header, &bytes, NULL, NULL);
    lineCount = run(&db, &tr, &lines, &bytes, NULL, NULL);
  } else {
    struct tm day = {0};
    if (sscanf(argv[4], "%d-%d-%d", &day.tm_year, &day.tm_mon, &day.tm_mday) != 3) return 2;
    day.tm_year -= 1900;
    day.tm_mon -= 1;
    ISC_DATE fecha;
    isc_encode_sql_date(&day, &fecha);
    bindValue(&header.in->sqlvar[1], SQL_TYPE_DATE, sizeof fecha, &fecha);
    struct byDate d = {&db, &tr, &lines, 0, &bytes};
    headerCount = run(&db, &tr, &header, &bytes, linesOfHeader, &d);
    lineCount = d.lineCount;
  }

  check(isc_dsql_free_statement(status, &header.handle, DSQL_drop), "drop");
  check(isc_dsql_free_statement(status, &lines.handle, DSQL_drop), "drop");
  check(isc_commit_transaction(status, &tr), "commit");
  check(isc_detach_database(status, &db), "detach");
  printf("headers %ld lines %ld bytes %ld\n", headerCount, lineCount, bytes);
  /* Detached and flushed: end without the client library's exit-time shutdown pause. */
  fflush(stdout);
  _exit(0);
}
