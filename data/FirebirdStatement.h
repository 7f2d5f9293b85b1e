#pragma once

// One prepared statement on the server, with its parameter and result buffers. Internal to
// the data layer: it speaks the client library's structures.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/DataSet.h"
#include "data/FirebirdClient.h"

namespace pedido {

class TZConnection;

// A result column as the server describes it.
struct ResultColumn {
  std::u16string label;
  FieldKind kind = FieldKind::String;
};

class FirebirdStatement {
 public:
  // `serverSql` is what the server prepares ("?" markers); `displaySql` is the text that
  // failure messages quote.
  FirebirdStatement(TZConnection& connection, std::string serverSql, std::string displaySql);
  ~FirebirdStatement();
  FirebirdStatement(const FirebirdStatement&) = delete;
  FirebirdStatement& operator=(const FirebirdStatement&) = delete;

  // Prepares in the connection's current transaction and describes parameters and columns.
  void prepare();
  bool prepared() const { return handle_ != 0; }
  const std::vector<ResultColumn>& columns() const { return columns_; }
  size_t parameterCount() const { return described_.size(); }

  // Converts `value` to the type the server described for marker `index`.
  void bind(size_t index, const Variant& value);
  void execute();
  // The next row into `row` (one value per column); false at the end, when the cursor is
  // closed.
  bool fetch(std::vector<Variant>& row);
  void closeCursor() noexcept;
  // Frees the server handle; the statement must be prepared again to be used.
  void release() noexcept;

  const std::string& displaySql() const { return displaySql_; }

 private:
  struct SqldaDeleter {
    void operator()(XSQLDA* p) const { std::free(p); }
  };
  using Sqlda = std::unique_ptr<XSQLDA, SqldaDeleter>;

  static Sqlda allocateSqlda(int count);
  void describeOutput();
  void describeInput();
  Variant readColumn(const XSQLVAR& var);
  // The statement error for a VARYING value of `length` bytes in a column of fewer.
  [[noreturn]] void failOversizedVarying(const XSQLVAR& var, size_t length);
  std::u16string readBlob(const ISC_QUAD& id);
  [[noreturn]] void fail(const ISC_STATUS* status);

  TZConnection& connection_;
  const FirebirdClient& client_;
  std::string serverSql_;
  std::string displaySql_;
  isc_stmt_handle handle_ = 0;
  bool cursorOpen_ = false;

  Sqlda output_;
  std::vector<std::vector<char>> outputBuffers_;
  std::vector<short> outputNulls_;
  std::vector<ResultColumn> columns_;

  Sqlda input_;
  std::vector<XSQLVAR> described_;  // as the server described each marker
  std::vector<std::vector<char>> inputBuffers_;
  std::vector<short> inputNulls_;
};

}  // namespace pedido
