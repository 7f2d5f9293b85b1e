// A throwaway copy of the sample database with rows of a test's own, created on the shared
// server in a scratch folder and dropped again. The alias tessilia and its data are never
// touched.
#pragma once

#include <iostream>
#include <string>

#include "data/ConnectionSettings.h"
#include "tests/integration/PdfReadBack.h"

namespace pedido::testing {

class FixtureDatabase {
 public:
  // The sample's schema and data, then `sql` (isql script text, UTF-8, committed).
  FixtureDatabase(const std::string& name, const std::string& sql)
      : scratch_(name), path_((scratch_ / "orders.fdb").string()) {
    // The server runs as the firebird user and creates the file itself.
    fs::permissions(scratch_.path(), fs::perms::all);
    const CommandResult r = isql("SET NAMES UTF8;\nCREATE DATABASE '" + attachString() +
                                     "' USER 'SYSDBA' PASSWORD 'plumtree7' DEFAULT CHARACTER SET "
                                     "WIN1252;\n"
                                     "INPUT '" PEDIDOPDF_SOURCE_DIR
                                     "/data/sample/01-schema.sql';\n"
                                     "INPUT '" PEDIDOPDF_SOURCE_DIR "/data/sample/02-data.sql';\n" +
                                     sql + "\nCOMMIT;\n",
                                 false);
    created_ = r.status == 0;
    if (!created_) std::cerr << r.out;
  }

  ~FixtureDatabase() {
    if (fs::exists(path_)) isql("DROP DATABASE;\n");
  }

  FixtureDatabase(const FixtureDatabase&) = delete;
  FixtureDatabase& operator=(const FixtureDatabase&) = delete;

  bool created() const { return created_; }
  const ScratchDir& scratch() const { return scratch_; }
  std::string attachString() const { return "127.0.0.1/3055:" + path_; }

  ConnectionSettings settings() const {
    ConnectionSettings s;
    s.database = path_;
    return s;
  }

  // Runs an isql script on the database from a connection of its own; output and errors
  // together.
  CommandResult isql(const std::string& script, bool connect = true) const {
    const fs::path file = scratch_ / "script.sql";
    writeFile(file,
              (connect ? "CONNECT '" + attachString() + "' USER 'SYSDBA' PASSWORD 'plumtree7';\n"
                       : std::string()) +
                  script);
    return runCommand("isql-fb -q -bail -ch UTF8 -i " + quoted(file.string()) + " 2>&1");
  }

 private:
  ScratchDir scratch_;
  std::string path_;
  bool created_ = false;
};

}  // namespace pedido::testing
