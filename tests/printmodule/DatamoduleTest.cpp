// The order print module against the sample database on the local server.
#include "printmodule/Datamodule.h"

#include <gtest/gtest.h>

#include "data/DatabaseErrors.h"
#include "platform/core/Utf.h"

namespace pedido {
namespace {

constexpr DateTime k20240507{45419};

// Stands in for the report stage: records what it sees while the queries are open.
class RecordingStage : public OrderReportStage {
 public:
  // Keeps references to the module and to the test's log, so both must outlive the stage.
  RecordingStage(TDM& dm, std::vector<std::string>& log) : dm_(dm), log_(log) {}
  void setFileName(const std::string& fileName) override { log_.push_back("file " + fileName); }
  // Logs the header and line counts while the queries are open, as "number header/lines". It
  // throws when fail is set, and returns false when reportErrors is set.
  bool printByNumber() override {
    log_.push_back("number " + std::to_string(dm_.zqCabPedido.recordCount()) + "/" +
                   std::to_string(dm_.zqDetPedido.recordCount()));
    if (fail) throw EConvertError("stage failed");
    return !reportErrors;
  }
  // Steps through every header row and logs the line count at each one, so "date 3 70 0" means
  // three headers with 3, 70 and 0 lines.
  bool printByDate() override {
    std::string counts;
    for (dm_.zqCabPedidoFecha.first(); !dm_.zqCabPedidoFecha.eof(); dm_.zqCabPedidoFecha.next())
      counts += " " + std::to_string(dm_.zqDetPedidoFecha.recordCount());
    log_.push_back("date" + counts);
    return !reportErrors;
  }
  bool fail = false;
  bool reportErrors = false;

 private:
  TDM& dm_;
  std::vector<std::string>& log_;
};

class DatamoduleTest : public ::testing::Test {
 protected:
  // The module takes ownership of the stage, and the raw pointer kept here stays valid while dm
  // lives. Each query's beforeClose hook logs its name, so the log records the order in which the
  // queries close.
  DatamoduleTest() {
    auto recording = std::make_unique<RecordingStage>(dm, log);
    stage = recording.get();
    dm.reportStage = std::move(recording);
    for (TZQuery* q :
         {&dm.zqCabPedido, &dm.zqDetPedido, &dm.zqCabPedidoFecha, &dm.zqDetPedidoFecha})
      q->beforeClose = [this](DataSet& d) { log.push_back("close " + utf16ToUtf8(d.name())); };
  }

  // Every print, whether it returns or throws, must leave all four queries closed.
  bool anyOpen() {
    return dm.zqCabPedido.active() || dm.zqDetPedido.active() || dm.zqCabPedidoFecha.active() ||
           dm.zqDetPedidoFecha.active();
  }

  TDM dm;
  std::vector<std::string> log;
  RecordingStage* stage = nullptr;
};

// In the sample database, order 4711 has one header and 3 lines; order 4712 has one header and 70
// lines.
TEST_F(DatamoduleTest, PrintOpensBothQueriesForTheStageAndClosesThemHeaderFirst) {
  dm.Print(0, u"000123", 4711, "out.pdf");
  EXPECT_EQ(log, (std::vector<std::string>{"file out.pdf", "number 1/3", "close zqCabPedido",
                                           "close zqDetPedido"}));
  EXPECT_FALSE(anyOpen());
  // A second print on the same module runs the queries again.
  log.clear();
  dm.Print(0, u"000123", 4712, "again.pdf");
  EXPECT_EQ(log[1], "number 1/70");
}

// The error flag outlives PrintFecha and is cleared by the next Print.
TEST_F(DatamoduleTest, ReportErrorsAreKeptUntilTheNextPrint) {
  stage->reportErrors = true;
  dm.PrintFecha(0, u"000123", k20240507, "out.pdf");
  EXPECT_TRUE(dm.reportErrors());
  EXPECT_FALSE(dm.zqCabPedidoFecha.active());
  stage->reportErrors = false;
  dm.Print(0, u"000123", 4711, "out.pdf");
  EXPECT_FALSE(dm.reportErrors());
}

TEST_F(DatamoduleTest, PrintFechaFollowsEachHeader) {
  dm.PrintFecha(0, u"000123", k20240507, "out.pdf");
  EXPECT_EQ(log, (std::vector<std::string>{"file out.pdf", "date 3 70 0", "close zqCabPedidoFecha",
                                           "close zqDetPedidoFecha"}));
  EXPECT_FALSE(anyOpen());
}

TEST_F(DatamoduleTest, UnknownOrderOpensEmpty) {
  // Order 1 matches no rows, so both queries open with zero records rather than failing.
  dm.Print(0, u"000123", 1, "");
  EXPECT_EQ(log[1], "number 0/0");
}

// The client library cannot load, so printing types 1, 2 and 7 must not touch the database. Three
// types times two prints gives six file-name entries and no exception.
TEST_F(DatamoduleTest, OtherDocumentTypesOnlySetTheFileName) {
  ConnectionSettings unreachable;
  unreachable.clientLibraries = {"/nonexistent/libfbclient.so"};
  TDM offline(unreachable);
  std::vector<std::string> seen;
  offline.reportStage = std::make_unique<RecordingStage>(offline, seen);
  for (int32_t type : {1, 2, 7}) {
    offline.Print(type, u"000123", 4711, "n.pdf");
    offline.PrintFecha(type, u"000123", k20240507, "d.pdf");
  }
  EXPECT_EQ(seen.size(), 6u);
  for (const std::string& entry : seen) EXPECT_EQ(entry.rfind("file ", 0), 0u) << entry;
  EXPECT_FALSE(offline.Conn.connected());
}

TEST_F(DatamoduleTest, FailureOpeningTheLinesClosesTheHeader) {
  // A missing table makes opening the lines query throw. The header query is already open at that
  // point, so it must be closed, and the stage is never called.
  dm.zqDetPedido.setSQL(
      {"SELECT * FROM NO_SUCH_TABLE WHERE PROVEEDOR = :PROVEEDOR", "AND PEDIDO = :PEDIDO"});
  EXPECT_THROW(dm.Print(0, u"000123", 4711, "out.pdf"), EZIBSQLException);
  EXPECT_EQ(log, (std::vector<std::string>{"file out.pdf", "close zqCabPedido"}));
  EXPECT_FALSE(anyOpen());
}

TEST_F(DatamoduleTest, FailureInTheStageClosesBothQueries) {
  // An exception from the stage still closes both queries, header first, after the counts were
  // logged.
  stage->fail = true;
  EXPECT_THROW(dm.Print(0, u"000123", 4711, "out.pdf"), EConvertError);
  EXPECT_EQ(log, (std::vector<std::string>{"file out.pdf", "number 1/3", "close zqCabPedido",
                                           "close zqDetPedido"}));
}

}  // namespace
}  // namespace pedido
