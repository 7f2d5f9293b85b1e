#include "data/TZConnection.h"

#include <algorithm>
#include <system_error>
#include <type_traits>

#include "data/FirebirdClient.h"
#include "data/FirebirdStatement.h"
#include "data/TZQuery.h"

namespace pedido {

static_assert(std::is_same_v<isc_db_handle, unsigned int>);
static_assert(std::is_same_v<isc_tr_handle, unsigned int>);

namespace {

constexpr const char* kCharacterSetQuery = "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE";

// Time-zone and decimal-float columns of newer servers arrive in their classic types.
constexpr const char* kLegacyBindings[] = {"SET TIME ZONE LOCAL", "SET BIND OF TIME ZONE TO LEGACY",
                                           "SET BIND OF DECFLOAT TO LEGACY"};

void appendItem(std::string& dpb, char code, const std::string& value) {
  dpb.push_back(code);
  dpb.push_back(static_cast<char>(std::min<size_t>(value.size(), 255)));
  dpb.append(value, 0, std::min<size_t>(value.size(), 255));
}

}  // namespace

int parseServerMajorVersion(const std::string& versionText) {
  // "LI-V3.0.11.33637 ...": the digits after the platform prefix's "-V" (or "-T" for test
  // builds).
  size_t pos = versionText.find("-V");
  if (pos == std::string::npos) pos = versionText.find("-T");
  if (pos == std::string::npos) return 0;
  int major = 0;
  for (pos += 2; pos < versionText.size() && versionText[pos] >= '0' && versionText[pos] <= '9';
       ++pos)
    major = major * 10 + (versionText[pos] - '0');
  return major;
}

TZConnection::TZConnection(ConnectionSettings settings) : settings_(std::move(settings)) {}

TZConnection::~TZConnection() {
  disconnect();
  waitForDetach();
  for (TZQuery* query : std::vector<TZQuery*>(queries_)) query->connectionDestroyed();
}

void TZConnection::connect() {
  if (connected()) return;
  waitForDetach();
  client_ = &FirebirdClient::load(settings_.clientLibraries);
  attach(settings_.clientCodepage);
  try {
    if (defaultCharacterSetIsNone()) {
      // Text in such a database has no declared code page: take its bytes as they are and
      // read them as Windows-1252 all the same.
      detach();
      attach("NONE");
    }
    serverMajorVersion_ = readServerMajorVersion();
    if (serverMajorVersion_ >= 4)
      for (const char* sql : kLegacyBindings) executeImmediate(sql);
  } catch (...) {
    rollback();
    detach();
    throw;
  }
}

void TZConnection::attach(const std::string& lcCtype) {
  std::string dpb(1, static_cast<char>(isc_dpb_version1));
  appendItem(dpb, isc_dpb_user_name, settings_.user);
  appendItem(dpb, isc_dpb_password, settings_.password);
  appendItem(dpb, isc_dpb_lc_ctype, lcCtype);
  dpb.push_back(static_cast<char>(isc_dpb_sql_dialect));
  dpb.push_back(4);
  dpb.append(std::string("\x03\x00\x00\x00", 4));

  const std::string attachString = settings_.attachString();
  ISC_STATUS_ARRAY status{};
  database_ = 0;
  if (client_->attachDatabase(status, 0, attachString.c_str(), &database_,
                              static_cast<short>(dpb.size()), dpb.data()) != 0) {
    database_ = 0;
    throw attachError(client_->status(status), attachString, settings_.user);
  }
  lcCtype_ = lcCtype;
}

void TZConnection::detach() noexcept {
  if (!connected()) return;
  ISC_STATUS_ARRAY status{};
  client_->detachDatabase(status, &database_);
  database_ = 0;
  transaction_ = 0;
}

void TZConnection::releaseInBackground() noexcept {
  if (!connected()) return;
  finishFetches();
  for (TZQuery* query : queries_) query->statementLost();
  rollback();
  waitForDetach();
  // The server's answer to a detach takes a while (it closes the database after its last
  // attachment); nothing here waits for it any more.
  try {
    detacher_ = std::thread([client = client_, database = database_]() mutable {
      ISC_STATUS_ARRAY status{};
      client->detachDatabase(status, &database);
    });
  } catch (const std::system_error&) {
    return detach();  // no thread to spare: the ordinary way
  }
  database_ = 0;
  transaction_ = 0;
}

void TZConnection::waitForDetach() noexcept {
  if (detacher_.joinable()) detacher_.join();
}

void TZConnection::finishFetches() noexcept {
  for (TZQuery* query : queries_) query->finishFetch();
}

void TZConnection::disconnect() noexcept {
  finishFetches();
  // Statements belong to the attachment: release them while it still exists.
  for (TZQuery* query : std::vector<TZQuery*>(queries_)) query->connectionClosing();
  rollback();
  detach();
}

void TZConnection::abandon() noexcept {
  if (!connected()) return;
  finishFetches();
  // Closes our end of the link at once, so that what follows only releases the client's
  // own objects; the server rolls back whatever was left open.
  ISC_STATUS_ARRAY status{};
  client_->cancelOperation(status, &database_, fb_cancel_abort);
  for (TZQuery* query : std::vector<TZQuery*>(queries_)) query->statementLost();
  rollback();
  detach();
}

bool TZConnection::defaultCharacterSetIsNone() {
  FirebirdStatement statement(*this, kCharacterSetQuery, kCharacterSetQuery);
  statement.prepare();
  statement.execute();
  std::vector<Variant> row;
  const bool none = !statement.fetch(row) || row.at(0).isNull() ||
                    (row[0].type() == Variant::Type::String && row[0].asString() == u"NONE");
  statement.closeCursor();
  commit();
  return none;
}

int TZConnection::readServerMajorVersion() {
  const char items[] = {isc_info_firebird_version, isc_info_end};
  char buffer[512] = {};
  ISC_STATUS_ARRAY status{};
  if (client_->databaseInfo(status, &database_, sizeof items, items, sizeof buffer, buffer) != 0)
    throwServerError(client_->status(status));
  // item, 2-byte length, count of texts, then the first text with its 1-byte length.
  if (static_cast<unsigned char>(buffer[0]) != isc_info_firebird_version) return 0;
  const size_t length = static_cast<unsigned char>(buffer[4]);
  return parseServerMajorVersion(std::string(buffer + 5, std::min(length, sizeof buffer - 5)));
}

void TZConnection::executeImmediate(const std::string& sql) {
  ISC_STATUS_ARRAY status{};
  if (client_->executeImmediate(status, &database_, transaction(), 0, sql.c_str(), SQL_DIALECT_V6,
                                nullptr) != 0)
    throwStatementError(client_->status(status), sql);
  commit();
}

unsigned int* TZConnection::transaction() {
  if (transaction_ == 0) {
    ISC_STATUS_ARRAY status{};
    if (client_->startTransaction(status, &transaction_, 1, &database_, 0, nullptr) != 0) {
      transaction_ = 0;
      throwServerError(client_->status(status));
    }
  }
  return &transaction_;
}

void TZConnection::commit() {
  if (transaction_ == 0) return;
  ISC_STATUS_ARRAY status{};
  if (client_->commitTransaction(status, &transaction_) != 0) {
    const ServerStatus failure = client_->status(status);
    rollback();
    throwServerError(failure);
  }
  transaction_ = 0;
}

void TZConnection::rollback() noexcept {
  if (transaction_ == 0) return;
  ISC_STATUS_ARRAY status{};
  client_->rollbackTransaction(status, &transaction_);
  transaction_ = 0;
}

void TZConnection::addQuery(TZQuery* query) { queries_.push_back(query); }

void TZConnection::removeQuery(TZQuery* query) {
  queries_.erase(std::remove(queries_.begin(), queries_.end(), query), queries_.end());
}

}  // namespace pedido
