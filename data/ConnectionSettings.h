#pragma once

#include <string>
#include <vector>

namespace pedido {

// The client library names tried in order when no other list is given.
const std::vector<std::string>& defaultClientLibraries();

// How `Conn` reaches the order database. The defaults are the system's; nothing on the
// command line changes them, the environment may (ConnectionSettingsFromEnvironment.h). Tests
// build their own to reach a closed port, use a wrong password or a library list that does not
// load.
struct ConnectionSettings {
  std::string protocol = "firebird";
  std::string hostName = "localhost";
  int port = 3055;
  std::string database = "tessilia";
  std::string user = "SYSDBA";
  std::string password = "plumtree7";
  std::string clientCodepage = "WIN1252";
  std::vector<std::string> properties = {"controls_cp=CP_UTF16", "codepage=WIN1252",
                                         "RawStringEncoding=DB_CP"};
  std::vector<std::string> clientLibraries = defaultClientLibraries();
  bool autoCommit = true;
  // Why these settings cannot be used, such as a malformed value from the environment; empty
  // when they can. Kept until the attach, so that runs which never connect are not affected.
  std::string malformed;

  // host + "/" + port + ":" + database; the port part is left out for port 0. Throws
  // EZSQLException with `malformed` when that is set: nothing is attached then.
  std::string attachString() const;
};

}  // namespace pedido
