/*
 * Runs a parameterised statement and keeps its rows for navigation. setSQL splits the text into
 * server SQL and parameter markers; open and refresh go through runStatement, which connects,
 * prepares, binds each marker from the master's current row or from its own parameter, executes
 * and fetches into rows_, inline or on fetcher_. A fetch failure waits in fetchError_ until
 * checkFetched, close or the next run hands it to recoverFrom. Each row change notifies the linked
 * data sources, so detail queries re-run.
 */
#include "data/TZQuery.h"

#include <algorithm>
#include <utility>

#include "data/DatabaseErrors.h"
#include "data/FieldNaming.h"
#include "data/FirebirdStatement.h"
#include "data/ParameterScanner.h"
#include "data/TDataSource.h"
#include "data/TZConnection.h"
#include "platform/core/Utf.h"

namespace pedido {

TZQuery::TZQuery(std::u16string name) : name_(std::move(name)) {}

// Joins any fetch thread before members go away, then tells links the master is gone so none keeps
// a dangling pointer.
TZQuery::~TZQuery() {
  connectionClosing();
  setDataSource(nullptr);
  for (TDataSource* link : std::vector<TDataSource*>(links_)) link->masterDestroyed();
  setConnection(nullptr);
}

void TZQuery::setConnection(TZConnection* connection) {
  if (connection_ == connection) return;
  connectionClosing();
  if (connection_) connection_->removeQuery(this);
  connection_ = connection;
  if (connection_) connection_->addQuery(this);
}

void TZQuery::setSQL(std::vector<std::string> lines) {
  close();
  statement_.reset();
  fields_.clear();
  // Stored as lines and sent as one text, the lines separated by CR LF.
  sql_.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) sql_ += "\r\n";
    sql_ += lines[i];
  }
  // Markers may repeat a name; params_ gets one entry per name, ignoring case: ":ID" and ":id"
  // make one parameter.
  ScannedStatement scanned = scanParameters(sql_);
  serverSql_ = std::move(scanned.sql);
  markers_ = std::move(scanned.names);
  params_.clear();
  for (const std::string& marker : markers_) {
    const bool known = std::any_of(params_.begin(), params_.end(), [&](const TZParam& p) {
      return sameTextIgnoreCase(p.name(), marker);
    });
    if (!known) params_.emplace_back(marker);
  }
}

void TZQuery::setDataSource(TDataSource* dataSource) {
  if (dataSource_ == dataSource) return;
  if (dataSource_) dataSource_->removeDetail(this);
  dataSource_ = dataSource;
  if (dataSource_) dataSource_->addDetail(this);
}

TZParam& TZQuery::paramByName(std::string_view name) {
  for (TZParam& param : params_)
    if (sameTextIgnoreCase(param.name(), name)) return param;
  throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
}

Variant TZQuery::parameterValue(const std::string& name) const {
  // A field of an open master wins over a parameter of the same name; with neither, the value is
  // null.
  TZQuery* master = dataSource_ ? dataSource_->dataSet() : nullptr;
  if (master && master->active()) {
    if (Field* field = master->findField(utf8ToUtf16(name))) return field->value();
  }
  for (const TZParam& param : params_)
    if (sameTextIgnoreCase(param.name(), name)) return param.value();
  return Variant();
}

void TZQuery::prepareStatement() {
  statement_ = std::make_unique<FirebirdStatement>(*connection_, serverSql_, sql_);
  statement_->prepare();
  updateFields();
}

void TZQuery::updateFields() {
  const std::vector<ResultColumn>& columns = statement_->columns();
  std::vector<std::u16string> labels;
  for (const ResultColumn& column : columns) labels.push_back(column.label);
  const std::vector<std::u16string> names = uniqueFieldNames(labels);
  // Fields are kept when count, kinds and names all match, so TZField pointers held elsewhere
  // survive re-runs; only a real change rebuilds them and fires fieldsChanged.
  bool same = fields_.size() == columns.size();
  for (size_t i = 0; same && i < columns.size(); ++i)
    same = fields_[i]->kind() == columns[i].kind && fields_[i]->fieldName() == names[i];
  if (same) return;
  fields_.clear();
  for (size_t i = 0; i < columns.size(); ++i)
    fields_.push_back(std::make_unique<TZField>(*this, i, names[i], columns[i].kind));
  if (fieldsChanged) fieldsChanged(*this);
}

void TZQuery::runStatement() {
  if (!connection_) throw EDatabaseError(utf16ToUtf8(name_) + ": Missing connection");
  // The attachment serves one thread, so all fetches end first; a leftover fetch error is then
  // recovered before connect(), since recovery may abandon the attachment.
  connection_->finishFetches();
  recoverFrom(std::exchange(fetchError_, nullptr));
  connection_->connect();
  rows_.clear();
  try {
    if (!statement_ || !statement_->prepared()) prepareStatement();
    // Binds only as many markers as the server reports parameters, whichever count is smaller.
    for (size_t i = 0; i < markers_.size() && i < statement_->parameterCount(); ++i)
      statement_->bind(i, parameterValue(markers_[i]));
    statement_->execute();
  } catch (...) {
    recoverFrom(std::current_exception());
    throw;
  }
  if (fetchInBackground_) {
    // The thread shares statement_, connection_ and rows_; true from waitForRow(0) returns with
    // fetching still running, false means finished, and checkFetched joins and rethrows any
    // failure.
    fetcher_ = std::thread([this] { fetchRows(); });
    // Nothing is open before its first row, so a statement that fails at once fails here.
    if (rows_.waitForRow(0)) return;
  } else {
    fetchRows();
  }
  checkFetched();
}

// Runs on fetcher_, so errors are stored, not thrown; finish() runs on every path so waiting
// readers wake even after a failure.
void TZQuery::fetchRows() noexcept {
  try {
    std::vector<Variant> row;
    while (statement_->fetch(row)) rows_.append(row);
    connection_->commit();
  } catch (...) {
    fetchError_ = std::current_exception();
  }
  rows_.finish();
}

// A lost attachment is abandoned; any other failure drops the statement and rolls the transaction
// back.
void TZQuery::recoverFrom(const std::exception_ptr& failure) noexcept {
  if (!failure) return;
  rows_.clear();
  try {
    std::rethrow_exception(failure);
  } catch (const EZSQLConnectionLost&) {
    // A rollback on a lost attachment can wait for an answer that never comes.
    connection_->abandon();
  } catch (...) {
    // The statement may not survive what went wrong: prepare afresh.
    statement_.reset();
    connection_->rollback();
  }
}

void TZQuery::finishFetch() noexcept {
  if (fetcher_.joinable()) fetcher_.join();
}

// After a failed fetch the query ends closed, at bof and eof, before the error is rethrown.
void TZQuery::checkFetched() {
  finishFetch();
  if (!fetchError_) return;
  const std::exception_ptr failure = std::exchange(fetchError_, nullptr);
  recoverFrom(failure);
  active_ = false;
  current_ = 0;
  bof_ = eof_ = true;
  std::rethrow_exception(failure);
}

int TZQuery::recordCount() const {
  if (!active_) return 0;
  // Blocks until every row is fetched.
  rows_.waitForFinish();
  return static_cast<int>(rows_.size());
}

void TZQuery::open() {
  if (active_) return;
  runStatement();
  active_ = true;
  current_ = 0;
  bof_ = true;
  // waitForRow(0) blocks until the first row or the end; no rows at all means eof.
  eof_ = !rows_.waitForRow(0);
  if (afterOpen) afterOpen(*this);
  rowChanged();
}

void TZQuery::refresh() {
  if (!active_) return;
  try {
    runStatement();
  } catch (...) {
    // A failed re-run leaves the query closed.
    active_ = false;
    throw;
  }
  current_ = 0;
  bof_ = true;
  eof_ = !rows_.waitForRow(0);
  if (afterRefresh) afterRefresh(*this);
  rowChanged();
}

void TZQuery::close() {
  if (!active_) return;
  // beforeClose runs while the rows can still be read; an unfinished fetch's error is recovered
  // here and not rethrown.
  if (beforeClose) beforeClose(*this);
  active_ = false;
  finishFetch();
  recoverFrom(std::exchange(fetchError_, nullptr));
  rows_.clear();
  current_ = 0;
  bof_ = eof_ = true;
}

void TZQuery::statementLost() noexcept {
  finishFetch();
  // The rows already read stay in rows_.
  statement_.reset();
}

void TZQuery::connectionClosing() noexcept {
  finishFetch();
  // The pending error is dropped without recovery: the connection is going away.
  fetchError_ = nullptr;
  statement_.reset();
  active_ = false;
  rows_.clear();
  current_ = 0;
  bof_ = eof_ = true;
}

void TZQuery::checkActive() const {
  if (!active_)
    throw EDatabaseError(utf16ToUtf8(name_) +
                         ": Cannot perform this operation on a closed dataset");
}

void TZQuery::first() {
  checkActive();
  current_ = 0;
  bof_ = true;
  eof_ = !rows_.waitForRow(0);
  rowChanged();
}

void TZQuery::next() {
  checkActive();
  bof_ = false;
  // At the last row nothing moves: with 3 rows and current_ 2, waitForRow(3) is false and only
  // eof_ is set.
  if (!rows_.waitForRow(current_ + 1)) {
    eof_ = true;
    return;
  }
  ++current_;
  rowChanged();
}

void TZQuery::prior() {
  checkActive();
  eof_ = false;
  // At the first row only bof_ is set and no row change is reported.
  if (current_ == 0) {
    bof_ = true;
    return;
  }
  --current_;
  rowChanged();
}

Field& TZQuery::field(size_t index) {
  checkActive();
  return *fields_.at(index);
}

Field* TZQuery::findField(std::u16string_view name) {
  if (!active_) return nullptr;
  for (const auto& field : fields_)
    if (sameTextIgnoreCase(field->fieldName(), name)) return field.get();
  return nullptr;
}

const Variant& TZQuery::currentValue(size_t index) const {
  // Closed queries and absent cells yield this static null, a reference that stays valid.
  static const Variant null;
  const Variant* value = active_ ? rows_.find(current_, index) : nullptr;
  return value ? *value : null;
}

void TZQuery::rowChanged() {
  // Iterates a copy so callbacks that add or remove links do not invalidate the loop.
  for (TDataSource* link : std::vector<TDataSource*>(links_)) link->masterChanged();
}

void TZQuery::addLink(TDataSource* link) {
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void TZQuery::removeLink(TDataSource* link) {
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

}  // namespace pedido
