#pragma once

#include <string>
#include <thread>
#include <vector>

#include "data/ConnectionSettings.h"

namespace pedido {

struct FirebirdClient;
class TZQuery;

// The connection to the order database. It attaches when the first query opens and
// detaches when it is destroyed. Auto-commit: every statement run ends its own transaction.
class TZConnection {
 public:
  explicit TZConnection(ConnectionSettings settings = ConnectionSettings());
  ~TZConnection();
  TZConnection(const TZConnection&) = delete;
  TZConnection& operator=(const TZConnection&) = delete;

  const ConnectionSettings& settings() const { return settings_; }

  // Loads the client library, attaches and sets the session up; does nothing when attached.
  void connect();
  // Closes every query on this connection, then detaches. Never throws.
  void disconnect() noexcept;
  // The attachment is gone (the server ended it, or the link broke): the link is closed on
  // our side first, since a server that ended an attachment may never answer on it again,
  // then everything is released. The next query to open attaches afresh.
  void abandon() noexcept;
  bool connected() const { return database_ != 0; }

  // What connect() found out about the server.
  int serverMajorVersion() const { return serverMajorVersion_; }
  const std::string& lcCtype() const { return lcCtype_; }

  // For the data layer's statements.
  const FirebirdClient& client() const { return *client_; }
  unsigned int* databaseHandle() { return &database_; }
  // The current transaction, started when none is active.
  unsigned int* transaction();
  // Ends the current transaction: the auto-commit after a statement has run.
  void commit();
  void rollback() noexcept;

  // Lets go of the server while the caller goes on, once every row it needs is read: the
  // queries' statements are released now (the rows they read stay) and the attachment is
  // detached on a thread of its own. The next connect() and the destructor wait for it.
  void releaseInBackground() noexcept;

  // Waits for the queries' background fetches: the attachment serves one thread at a time.
  void finishFetches() noexcept;
  void addQuery(TZQuery* query);
  void removeQuery(TZQuery* query);

 private:
  void attach(const std::string& lcCtype);
  void detach() noexcept;
  void waitForDetach() noexcept;
  bool defaultCharacterSetIsNone();
  int readServerMajorVersion();
  void executeImmediate(const std::string& sql);

  ConnectionSettings settings_;
  const FirebirdClient* client_ = nullptr;
  unsigned int database_ = 0;
  unsigned int transaction_ = 0;
  int serverMajorVersion_ = 0;
  std::string lcCtype_;
  std::vector<TZQuery*> queries_;
  std::thread detacher_;  // detaching an attachment let go of
};

// The major version in a server version text such as "LI-V3.0.11.33637 Firebird 3.0";
// 0 when there is none.
int parseServerMajorVersion(const std::string& versionText);

}  // namespace pedido
