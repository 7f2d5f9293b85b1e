// A database without a default character set: the connection attaches again with NONE and
// still reads the stored bytes as Windows-1252. The database is made for the test and dropped.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/TZConnection.h"
#include "data/TZQuery.h"

namespace pedido {
namespace {

namespace fs = std::filesystem;

// Each test gets a database made in SetUp and dropped in TearDown; status keeps the exit status of
// the latest isql call only, so the test body sees the status of the create script.
class NoneCharsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the file name keeps concurrent runs of the test binary from using the same
    // database file.
    database = "/tmp/pedidopdf-none-" + std::to_string(getpid()) + ".fdb";
    isql("CREATE DATABASE '127.0.0.1/3055:" + database +
         "';\n"
         "CREATE TABLE T (C VARCHAR(10), K CHAR(4));\n"
         "INSERT INTO T VALUES ('Caf\xE9 \x80', 'ab');\n"
         "COMMIT;\n");
  }
  // The script connects first because isql is started without a database; only then can DROP
  // DATABASE name the current one.
  void TearDown() override { isql("CONNECT '127.0.0.1/3055:" + database + "';\nDROP DATABASE;\n"); }

  // The script goes through a temporary file and isql's output is thrown away, so a failure shows
  // only through status.
  void isql(const std::string& script) {
    const fs::path file = fs::temp_directory_path() / ("none-" + std::to_string(getpid()) + ".sql");
    // Binary mode writes the script's bytes unchanged, so the single-byte literals in SetUp reach
    // isql as given.
    std::ofstream(file, std::ios::binary) << script;
    const std::string command = "isql-fb -q -ch NONE -user SYSDBA -password plumtree7 -i '" +
                                file.string() + "' >/dev/null 2>&1";
    status = std::system(command.c_str());
    fs::remove(file);
  }

  std::string database;
  int status = 0;
};

TEST_F(NoneCharsetTest, ReattachesWithNoneAndDecodesWindows1252) {
  // A failed create would make every later step fail, so the test stops here.
  ASSERT_EQ(status, 0) << "could not create " << database;
  ConnectionSettings settings;
  settings.database = database;
  // Only the database path is set; every other connection setting keeps its default.
  TZConnection conn(settings);
  TZQuery query(u"q");
  query.setConnection(&conn);
  query.setSQL({"SELECT C, K FROM T WHERE K = :K"});
  query.paramByName("K").setAsString(u"ab");
  query.open();
  EXPECT_EQ(conn.lcCtype(), "NONE");
  ASSERT_EQ(query.recordCount(), 1);
  EXPECT_EQ(query.findField(u"C")->value(), Variant(u"Café €"));
  // K is CHAR(4) holding 'ab', stored padded to four characters, yet it reads back as "ab" with no
  // trailing blanks.
  EXPECT_EQ(query.findField(u"K")->value(), Variant(u"ab"));
}

}  // namespace
}  // namespace pedido
