#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/DataSet.h"
#include "data/ResultRows.h"
#include "data/TZField.h"
#include "data/TZParam.h"

namespace pedido {

class FirebirdStatement;
class TDataSource;
class TZConnection;

// A parameterised SELECT over a TZConnection. Opening connects if needed, binds the
// parameters (from the master row for those the master link supplies), runs the statement
// and reads its rows in the order the server returns them.
class TZQuery : public DataSet {
 public:
  explicit TZQuery(std::u16string name);
  ~TZQuery() override;
  TZQuery(const TZQuery&) = delete;
  TZQuery& operator=(const TZQuery&) = delete;

  void setConnection(TZConnection* connection);
  TZConnection* connection() const { return connection_; }

  // The statement, line by line; ":NAME" marks a parameter. Closes the query.
  void setSQL(std::vector<std::string> lines);
  // The lines joined by line breaks, as sent and as failure messages quote it.
  const std::string& sql() const { return sql_; }

  // The master link: parameters named like a field of its data set take that field's value.
  void setDataSource(TDataSource* dataSource);
  TDataSource* dataSource() const { return dataSource_; }

  // One per distinct name, in order of first appearance; lookup ignores case. Throws
  // EDatabaseError for a name the statement does not have.
  std::vector<TZParam>& params() { return params_; }
  TZParam& paramByName(std::string_view name);

  // Runs the statement again with the current parameter values (the master link's re-run).
  // After a failure the query is closed.
  void refresh();

  // Rows fetched in the background: open() returns once the first row is in (or the result
  // is known to be empty) and the rest arrive while the caller reads; moving past the rows
  // in so far waits for the next. A fetch that fails part way ends the rows there and keeps
  // its failure for checkFetched(). For a long result read once, from start to end.
  void setFetchInBackground(bool background) { fetchInBackground_ = background; }
  // Waits for the rows still coming; a fetch that failed throws its failure here, as open()
  // would have, and the query is closed.
  void checkFetched();
  // Waits for the rows still coming and leaves a failure for checkFetched(). The attachment
  // is the fetch's until then: whatever else talks to the server waits for this first.
  void finishFetch() noexcept;

  // DataSet
  const std::u16string& name() const override { return name_; }
  void open() override;
  void close() override;
  bool active() const override { return active_; }
  void first() override;
  void next() override;
  void prior() override;
  bool eof() const override { return !active_ || eof_; }
  bool bof() const override { return !active_ || bof_; }
  int recordCount() const override;
  size_t fieldCount() const override { return active_ ? fields_.size() : 0; }
  Field& field(size_t index) override;
  Field* findField(std::u16string_view name) override;

  // The value of column `index` at the current row; null without one.
  const Variant& currentValue(size_t index) const;

  // Book-keeping for the master link and the connection.
  void addLink(TDataSource* link);
  void removeLink(TDataSource* link);
  // The connection is going away: drop the statement and the rows, fire nothing.
  void connectionClosing() noexcept;
  // The attachment is gone: the statement must be prepared again; rows already read stay.
  void statementLost() noexcept;
  void connectionDestroyed() noexcept { connection_ = nullptr; }

 private:
  void runStatement();
  // Fetches every row and commits, keeping a failure in fetchError_; the rows are finished
  // either way.
  void fetchRows() noexcept;
  // Undoes what a failed run left: the rows, and the statement or the attachment.
  void recoverFrom(const std::exception_ptr& failure) noexcept;
  void prepareStatement();
  void updateFields();
  Variant parameterValue(const std::string& name) const;
  void checkActive() const;
  void rowChanged();

  std::u16string name_;
  TZConnection* connection_ = nullptr;
  TDataSource* dataSource_ = nullptr;
  std::vector<TDataSource*> links_;

  std::string sql_;
  std::string serverSql_;
  std::vector<std::string> markers_;  // parameter name of each "?" in serverSql_
  std::vector<TZParam> params_;
  std::unique_ptr<FirebirdStatement> statement_;

  std::vector<std::unique_ptr<TZField>> fields_;
  ResultRows rows_;
  bool fetchInBackground_ = false;
  std::thread fetcher_;
  std::exception_ptr fetchError_;  // written by the fetch, read once it has ended
  size_t current_ = 0;
  bool active_ = false;
  bool eof_ = true;
  bool bof_ = true;
};

}  // namespace pedido
