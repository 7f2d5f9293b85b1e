/*
 * Wraps one DSQL statement of the Firebird client. prepare allocates the server handle, prepares
 * the WIN1252 text in the connection's transaction and describes the result columns and input
 * markers into XSQLDA areas whose sqldata and sqlind point at buffers this object owns. bind
 * rewrites one input XSQLVAR from the saved server description and a Variant. execute runs the
 * statement with those inputs and opens a cursor when there are result columns. fetch decodes each
 * row from the output buffers into Variants, reading blobs segment by segment. Calls go prepare,
 * bind each marker, execute, then fetch; every failure throws quoting displaySql_.
 */
#include "data/FirebirdStatement.h"

#include <cstring>

#include "data/SqlValueConversion.h"
#include "data/TZConnection.h"
#include "platform/core/Utf.h"
#include "platform/core/Win1252.h"

namespace pedido {

namespace {

// Every prepare, describe, execute and fetch passes this same dialect.
constexpr unsigned short kDialect = SQL_DIALECT_V6;
// A CHAR column whose subtype has this character set in its low byte keeps its trailing blanks as
// data.
constexpr short kOctetsCharset = 1;
// The status fetch returns when no rows remain.
constexpr ISC_STATUS kEndOfCursor = 100;

// The low bit only flags a nullable column, whose sqlind is read; masking it leaves the type code
// to compare.
short baseType(const XSQLVAR& var) { return var.sqltype & ~1; }

// Copies byte by byte because a client buffer need not be aligned for T.
template <typename T>
T load(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The buffer becomes exactly sizeof(T), shrinking any longer text left from an earlier bind.
template <typename T>
void store(std::vector<char>& buffer, T v) {
  buffer.resize(sizeof v);
  std::memcpy(buffer.data(), &v, sizeof v);
}

// A negative scale means a fixed-point value kept in an integer, so any integer width reports BCD;
// blob subtype 1 is text and reports Memo. Any other type throws, which makes prepare fail for
// that statement.
FieldKind kindOf(const XSQLVAR& var) {
  const bool scaled = var.sqlscale < 0;
  switch (baseType(var)) {
    case SQL_TEXT:
      return FieldKind::FixedChar;
    case SQL_VARYING:
      return FieldKind::String;
    case SQL_SHORT:
      return scaled ? FieldKind::BCD : FieldKind::Smallint;
    case SQL_LONG:
      return scaled ? FieldKind::BCD : FieldKind::Integer;
    case SQL_INT64:
      return scaled ? FieldKind::BCD : FieldKind::Largeint;
    case SQL_FLOAT:
      return FieldKind::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return FieldKind::Double;
    case SQL_TYPE_DATE:
      return FieldKind::Date;
    case SQL_TYPE_TIME:
      return FieldKind::Time;
    case SQL_TIMESTAMP:
      return FieldKind::Timestamp;
    case SQL_BOOLEAN:
      return FieldKind::Boolean;
    case SQL_BLOB:
      return var.sqlsubtype == 1 ? FieldKind::Memo : FieldKind::Blob;
    default:
      throw EZSQLException("Tipo de columna no soportado: " + std::to_string(baseType(var)));
  }
}

// VARYING values carry a two-byte length before the text: a column of sqllen 40 needs 42 bytes.
size_t bufferSize(const XSQLVAR& var) {
  return baseType(var) == SQL_VARYING ? size_t(var.sqllen) + 2 : size_t(var.sqllen);
}

}  // namespace

// Sends nothing to the server; prepare must run before the statement is usable.
FirebirdStatement::FirebirdStatement(TZConnection& connection, std::string serverSql,
                                     std::string displaySql)
    : connection_(connection),
      client_(connection.client()),
      serverSql_(std::move(serverSql)),
      displaySql_(std::move(displaySql)) {}

FirebirdStatement::~FirebirdStatement() { release(); }

// Always at least one XSQLVAR, even for zero columns. calloc zeroes the whole area, so sqldata and
// sqlind stay null until set; SqldaDeleter frees it with std::free to match.
FirebirdStatement::Sqlda FirebirdStatement::allocateSqlda(int count) {
  count = std::max(count, 1);
  Sqlda sqlda(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(count))));
  if (!sqlda) throw std::bad_alloc();
  sqlda->version = SQLDA_VERSION1;
  sqlda->sqln = static_cast<ISC_SHORT>(count);
  return sqlda;
}

// Never returns: the client status is converted and thrown with the display text.
void FirebirdStatement::fail(const ISC_STATUS* status) {
  throwStatementError(client_.status(status), displaySql_);
}

void FirebirdStatement::prepare() {
  // UTF-8 goes to UTF-16 and then to WIN1252, which gives nothing when a character has no byte in
  // that code page.
  const std::optional<std::string> text = encodeWin1252(utf8ToUtf16(serverSql_));
  // Our statements are ASCII; a character outside the code page would reach the server
  // as some other character.
  if (!text) throw EZSQLException("Texto SQL fuera de WIN1252: " + displaySql_);
  ISC_STATUS_ARRAY status{};
  // A zeroed handle makes prepared() false and release() skip the drop.
  if (client_.allocateStatement(status, connection_.databaseHandle(), &handle_) != 0) {
    handle_ = 0;
    fail(status);
  }
  // Sixteen slots are a first guess; prepare fills the column descriptions, and describeOutput
  // redescribes into a larger area when the statement has more columns.
  output_ = allocateSqlda(16);
  if (client_.prepare(status, connection_.transaction(), &handle_, 0, text->c_str(), kDialect,
                      output_.get()) != 0) {
    // The failure is decoded before release drops the handle, so prepared() reports false when it
    // is thrown.
    const ServerStatus failure = client_.status(status);
    release();
    throwStatementError(failure, displaySql_);
  }
  // A describe failure also drops the handle, so no half-described statement stays prepared.
  try {
    describeOutput();
    describeInput();
  } catch (...) {
    release();
    throw;
  }
}

void FirebirdStatement::describeOutput() {
  ISC_STATUS_ARRAY status{};
  // sqld is the column count the server reported and sqln the slots allocated: with 20 columns and
  // 16 slots, a new area of 20 is described again.
  if (output_->sqld > output_->sqln) {
    output_ = allocateSqlda(output_->sqld);
    if (client_.describe(status, &handle_, kDialect, output_.get()) != 0) fail(status);
  }
  const int count = output_->sqld;
  outputBuffers_.assign(count, {});
  outputNulls_.assign(count, 0);
  columns_.clear();
  std::vector<std::u16string> labels;
  for (int i = 0; i < count; ++i) {
    XSQLVAR& var = output_->sqlvar[i];
    columns_.push_back(
        {decodeWin1252(std::string_view(var.aliasname, var.aliasname_length)), kindOf(var)});
    // At least one byte, so data() points at storage even for a zero-length column.
    outputBuffers_[i].resize(std::max<size_t>(bufferSize(var), 1));
    // fetch writes each value straight into these buffers, so they must not be resized after this
    // point.
    var.sqldata = outputBuffers_[i].data();
    var.sqlind = &outputNulls_[i];
  }
}

void FirebirdStatement::describeInput() {
  ISC_STATUS_ARRAY status{};
  // Eight slots first; a statement with more markers is described again into an area of the
  // reported size.
  input_ = allocateSqlda(8);
  if (client_.describeBind(status, &handle_, kDialect, input_.get()) != 0) fail(status);
  if (input_->sqld > input_->sqln) {
    input_ = allocateSqlda(input_->sqld);
    if (client_.describeBind(status, &handle_, kDialect, input_.get()) != 0) fail(status);
  }
  const int count = input_->sqld;
  // bind overwrites sqltype, sqlscale and sqllen in input_, so each bind starts again from this
  // copy.
  described_.assign(input_->sqlvar, input_->sqlvar + count);
  inputBuffers_.assign(count, {});
  // Every marker starts NULL (-1) until it is bound.
  inputNulls_.assign(count, -1);
  for (int i = 0; i < count; ++i) {
    XSQLVAR& var = input_->sqlvar[i];
    // The nullable bit makes the server read sqlind for every marker.
    var.sqltype = static_cast<ISC_SHORT>(baseType(var) | 1);
    var.sqlind = &inputNulls_[i];
    // A one-byte placeholder, so sqldata is never null before a bind.
    inputBuffers_[i].resize(1);
    var.sqldata = inputBuffers_[i].data();
  }
}

// described_.at throws std::out_of_range for a bad index before input_ is touched. The buffer may
// be resized in any branch, so sqldata is set again at the end.
void FirebirdStatement::bind(size_t index, const Variant& value) {
  const XSQLVAR& described = described_.at(index);
  XSQLVAR& var = input_->sqlvar[index];
  std::vector<char>& buffer = inputBuffers_[index];
  // Start from the server's description; a conversion below may choose a wider wire type.
  var.sqltype = static_cast<ISC_SHORT>(baseType(described) | 1);
  var.sqlscale = described.sqlscale;
  var.sqlsubtype = described.sqlsubtype;
  var.sqllen = described.sqllen;
  // Reset to NULL; only a branch that stores a value sets it to 0, so text that textParameterBytes
  // rejects binds as NULL.
  inputNulls_[index] = -1;
  // Sends the bytes as VARYING: two length bytes in host order, then the text. For "ABC" the
  // buffer is 5 bytes and sqllen is 3.
  const auto bindText = [&](std::u16string_view text, size_t maxBytes) {
    const std::optional<std::string> bytes = textParameterBytes(text, maxBytes);
    if (!bytes) return;  // stays NULL: matches no row
    buffer.resize(bytes->size() + 2);
    const auto length = static_cast<uint16_t>(bytes->size());
    std::memcpy(buffer.data(), &length, 2);
    std::memcpy(buffer.data() + 2, bytes->data(), bytes->size());
    var.sqltype = SQL_VARYING | 1;
    var.sqllen = static_cast<ISC_SHORT>(bytes->size());
    inputNulls_[index] = 0;
  };
  if (value.isNull()) {
    // Keeps at least one byte so sqldata points at storage; the indicator is still -1 from above.
    buffer.resize(std::max<size_t>(buffer.size(), 1));
    var.sqldata = buffer.data();
    return;
  }
  switch (baseType(described)) {
    case SQL_TEXT:
    case SQL_VARYING:
      bindText(valueAsText(value), size_t(described.sqllen));
      break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
      // Sent as a 64-bit scaled integer; the server narrows it and reports an overflow.
      store<int64_t>(buffer, toScaledInteger(value, described.sqlscale));
      // sqlscale stays as the server described it, so the server reads the integer at that scale.
      var.sqltype = SQL_INT64 | 1;
      var.sqllen = 8;
      inputNulls_[index] = 0;
      break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      store<double>(buffer, numericValue(value));
      var.sqltype = SQL_DOUBLE | 1;
      // A double carries no scale.
      var.sqlscale = 0;
      var.sqllen = 8;
      inputNulls_[index] = 0;
      break;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TIMESTAMP: {
      if (value.type() != Variant::Type::DateTime) {
        // Text and numbers are left to the server's own reading of dates.
        bindText(valueAsText(value), 64);
        break;
      }
      const DateTime dt = value.asDateTime();
      if (baseType(described) == SQL_TYPE_DATE) {
        store<ISC_DATE>(buffer, toServerDate(dt));
      } else if (baseType(described) == SQL_TYPE_TIME) {
        store<ISC_TIME>(buffer, toServerTime(dt));
      } else {
        store<ISC_TIMESTAMP>(buffer, ISC_TIMESTAMP{toServerDate(dt), toServerTime(dt)});
      }
      // sqllen is sizeof the date, time or timestamp type just stored.
      var.sqllen = static_cast<ISC_SHORT>(buffer.size());
      inputNulls_[index] = 0;
      break;
    }
    case SQL_BOOLEAN:
      // Any non-zero value binds as true.
      store<FB_BOOLEAN>(buffer, toScaledInteger(value, 0) != 0 ? FB_TRUE : FB_FALSE);
      var.sqllen = 1;
      inputNulls_[index] = 0;
      break;
    default:
      // Blobs and untyped markers take text; the server converts it.
      bindText(valueAsText(value), 32765);
      break;
  }
  var.sqldata = buffer.data();
}

void FirebirdStatement::execute() {
  ISC_STATUS_ARRAY status{};
  if (client_.execute(status, connection_.transaction(), &handle_, kDialect, input_.get()) != 0)
    fail(status);
  // Only a statement with result columns opens a cursor; for any other, fetch returns false at
  // once.
  cursorOpen_ = output_->sqld > 0;
}

bool FirebirdStatement::fetch(std::vector<Variant>& row) {
  // Before execute or after the end, fetch returns false without calling the server.
  if (!cursorOpen_) return false;
  ISC_STATUS_ARRAY status{};
  const ISC_STATUS rc = client_.fetch(status, &handle_, kDialect, output_.get());
  // Closing at the end makes later fetch calls return false.
  if (rc == kEndOfCursor) {
    closeCursor();
    return false;
  }
  if (rc != 0) fail(status);
  row.resize(columns_.size());
  for (size_t i = 0; i < columns_.size(); ++i) row[i] = readColumn(output_->sqlvar[i]);
  return true;
}

Variant FirebirdStatement::readColumn(const XSQLVAR& var) {
  // The indicator means something only for nullable columns; a negative value is NULL.
  if ((var.sqltype & 1) && *var.sqlind < 0) return Variant();
  const char* data = var.sqldata;
  switch (baseType(var)) {
    case SQL_TEXT: {
      std::string_view text(data, var.sqllen);
      // CHAR values arrive padded with blanks to the column length and are trimmed, except for the
      // octets character set, where trailing bytes are data.
      if ((var.sqlsubtype & 0xFF) != kOctetsCharset) text = trimTrailingBlanks(text);
      return decodeWin1252(text);
    }
    case SQL_VARYING: {
      // The client library writes the length from what the server sent; more than the column
      // holds would read past the buffer.
      const auto length = load<uint16_t>(data);
      if (length > var.sqllen) failOversizedVarying(var, length);
      return decodeWin1252(std::string_view(data + 2, length));
    }
    case SQL_SHORT:
      // A scaled integer of any width reads as a double through scaledToDouble.
      if (var.sqlscale < 0) return scaledToDouble(load<int16_t>(data), var.sqlscale);
      return int32_t(load<int16_t>(data));
    case SQL_LONG:
      if (var.sqlscale < 0) return scaledToDouble(load<int32_t>(data), var.sqlscale);
      return load<int32_t>(data);
    case SQL_INT64:
      if (var.sqlscale < 0) return scaledToDouble(load<int64_t>(data), var.sqlscale);
      return load<int64_t>(data);
    case SQL_FLOAT:
      return double(load<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return load<double>(data);
    case SQL_TYPE_DATE:
      return fromServerDate(load<ISC_DATE>(data));
    case SQL_TYPE_TIME:
      return fromServerTime(load<ISC_TIME>(data));
    case SQL_TIMESTAMP: {
      const auto ts = load<ISC_TIMESTAMP>(data);
      return fromServerTimestamp(ts.timestamp_date, ts.timestamp_time);
    }
    case SQL_BOOLEAN:
      // Any value other than FB_FALSE reads as true.
      return load<FB_BOOLEAN>(data) != FB_FALSE;
    case SQL_BLOB:
      // The column holds only the blob id; its contents are read by further calls in the current
      // transaction.
      return readBlob(load<ISC_QUAD>(data));
    default:
      throw EZSQLException("Tipo de columna no soportado: " + std::to_string(baseType(var)));
  }
}

// Builds an isc_random status with one error item, so this goes through the same
// throwStatementError path as a server error. A negative aliasname_length is clamped to zero.
void FirebirdStatement::failOversizedVarying(const XSQLVAR& var, size_t length) {
  const std::string column = utf16ToUtf8(
      decodeWin1252(std::string_view(var.aliasname, std::max<short>(var.aliasname_length, 0))));
  const std::string text = "Longitud de VARCHAR fuera de la columna \"" + column +
                           "\": " + std::to_string(length) + " bytes de " +
                           std::to_string(var.sqllen);
  ServerStatus status;
  status.code = isc_random;
  status.items.push_back({StatusItem::Kind::Error, text, isc_random});
  throwStatementError(status, displaySql_);
}

std::u16string FirebirdStatement::readBlob(const ISC_QUAD& id) {
  ISC_STATUS_ARRAY status{};
  isc_blob_handle blob = 0;
  ISC_QUAD blobId = id;
  if (client_.openBlob(status, connection_.databaseHandle(), connection_.transaction(), &blob,
                       &blobId, 0, nullptr) != 0)
    throwServerError(client_.status(status));
  std::string bytes;
  // Each getSegment call returns at most this many bytes.
  char segment[32768];
  for (;;) {
    unsigned short length = 0;
    const ISC_STATUS rc = client_.getSegment(status, &blob, &length, sizeof segment, segment);
    // isc_segment means the buffer filled before the segment ended; those bytes are kept and the
    // loop reads on. On another failure the blob is closed into a separate status array, so the
    // original failure is the one thrown.
    if (rc != 0 && rc != isc_segment) {
      if (status[1] == isc_segstr_eof) break;
      const ServerStatus failure = client_.status(status);
      ISC_STATUS_ARRAY ignored{};
      client_.closeBlob(ignored, &blob);
      throwServerError(failure);
    }
    bytes.append(segment, length);
  }
  // A failure closing the blob is not reported.
  client_.closeBlob(status, &blob);
  // The whole blob is decoded as WIN1252, whatever its subtype.
  return decodeWin1252(bytes);
}

// DSQL_close keeps the statement prepared, so execute can run it again.
void FirebirdStatement::closeCursor() noexcept {
  if (!cursorOpen_) return;
  ISC_STATUS_ARRAY status{};
  client_.freeStatement(status, &handle_, DSQL_close);
  cursorOpen_ = false;
}

// DSQL_drop frees the prepared statement; zeroing the handle makes a second call, such as the
// destructor's, do nothing.
void FirebirdStatement::release() noexcept {
  cursorOpen_ = false;
  if (handle_ == 0) return;
  ISC_STATUS_ARRAY status{};
  // After a detach the server has dropped the statement already; only the handle is left.
  if (connection_.connected()) client_.freeStatement(status, &handle_, DSQL_drop);
  handle_ = 0;
}

}  // namespace pedido
