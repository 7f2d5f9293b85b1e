// Faults end to end, against the real server: each failure reaches the user on its own
// channel (the one failure line on standard output, or the error block on standard error)
// with its exit status, and the output path keeps its old file or gets a whole new one:
// never a truncated file, never a temporary file left beside it.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <set>
#include <thread>

#include "data/OrderQueries.h"
#include "tests/integration/FixtureDatabase.h"
#include "tests/integration/InProcessRun.h"
#include "tests/integration/PdfReadBack.h"

namespace pedido {
namespace {

using namespace pedido::testing;

const std::string kOldContent = "old content\n";
const std::string kErrorBlock = "Error\nThe following error(s) have occured:\n";

std::set<std::string> entriesOf(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

std::vector<std::string> printArgs(const std::string& order, const fs::path& pdf) {
  return {"-tipodoc", "PEDIDOS", "-proveedor", "000123", "-numero", order, "-filename", pdf};
}

// A loopback port where nothing listens: bound, looked at, released.
int closedPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}

TEST(FaultRunTest, AttachFailuresWriteTheLineAndKeepTheOldFile) {
  const ScratchDir dir("pedidopdf-attach");
  const int port = closedPort();
  ConnectionSettings down, wrongPassword, noAlias;
  down.port = port;
  wrongPassword.password = "not-the-password";
  noAlias.database = "pedidopdf-no-such-alias";
  const struct {
    const char* what;
    ConnectionSettings settings;
    std::string serverText;  // the server's first status text
    std::string code;
  } cases[] = {
      {"server down", down, "Unable to complete network request to host \"localhost\".",
       "335544721"},
      {"wrong password", wrongPassword, "Your user name and password are not defined.",
       "335544472"},
      {"alias that does not exist", noAlias,
       "I/O error during \"open\" operation for file \"pedidopdf-no-such-alias\"", "335544344"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path pdf = dir / "out.pdf";
    writeFile(pdf, kOldContent);
    const ToolRun run = runInProcess(printArgs("4711", pdf), c.settings);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("EZIBSQLException: Error SQL: " + c.serverText, 0), 0u) << run.out;
    const std::string tail = " \r\nCódigo: " + c.code + " Mensage: Conectando a \"" +
                             c.settings.attachString() + "\" como usuario \"SYSDBA\"\r\n";
    ASSERT_GE(run.out.size(), tail.size()) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail) << run.out;
    EXPECT_EQ(readFile(pdf), kOldContent);
    EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{"out.pdf"});
  }
}

// A change to the machine that a test makes as root and always undoes, also when it fails.
class Undo {
 public:
  explicit Undo(std::string command) : command_(std::move(command)) {}
  ~Undo() {
    if (!command_.empty()) runCommand(command_ + " 2>&1");
  }
  Undo(const Undo&) = delete;
  Undo& operator=(const Undo&) = delete;

 private:
  std::string command_;
};

struct OutputFault {
  const char* name;
  // Shell commands on the folder (written as F) that holds the old file: what breaks it, run
  // after the old file is written unless `breakFirst`, and what undoes it.
  std::string breakFolder, undo;
  bool breakFirst;
  std::string target;       // in the folder; empty for the folder itself
  std::string shellPrefix;  // before the tool on its command line
  std::string message;      // the error line without the path
  std::string reason;
};

void PrintTo(const OutputFault& fault, std::ostream* out) { *out << fault.name; }

std::string withFolder(const std::string& command, const fs::path& folder) {
  std::string out;
  for (char c : command) out += c == 'F' ? quoted(folder.string()) : std::string(1, c);
  return out;
}

class OutputFaultTest : public ::testing::TestWithParam<OutputFault> {};

TEST_P(OutputFaultTest, ReportsTheErrorAndKeepsTheOldFile) {
  const OutputFault& c = GetParam();
  const ScratchDir dir("pedidopdf-output");
  const fs::path folder = dir / "folder";
  fs::create_directory(folder);
  // A file-size limit is met with the signal's default action unless a case ignores it.
  std::signal(SIGXFSZ, SIG_DFL);

  std::unique_ptr<Undo> undo;
  auto breakFolder = [&] {
    if (c.breakFolder.empty()) return true;
    const CommandResult r = runCommand(withFolder(c.breakFolder, folder) + " 2>&1");
    if (r.status != 0) return false;
    undo = std::make_unique<Undo>(withFolder(c.undo, folder));
    return true;
  };
  if (!c.breakFolder.empty() && ::geteuid() != 0) GTEST_SKIP() << "needs root: " << c.breakFolder;
  if (c.breakFirst && !breakFolder()) GTEST_SKIP() << "this machine cannot: " << c.breakFolder;
  writeFile(folder / "out.pdf", kOldContent);
  if (!c.breakFirst && !breakFolder()) GTEST_SKIP() << "this machine cannot: " << c.breakFolder;
  const std::set<std::string> before = entriesOf(folder);

  const fs::path pdf = c.target.empty() ? folder : folder / c.target;
  const ToolRun run = runTool(dir, printArgs("4711", pdf), c.shellPrefix);
  EXPECT_EQ(run.status, 2) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, kErrorBlock + c.message + " \"" + pdf.string() + "\". " + c.reason + "\n");
  EXPECT_EQ(entriesOf(folder), before);
  EXPECT_EQ(readFile(folder / "out.pdf"), kOldContent);
}

INSTANTIATE_TEST_SUITE_P(
    FaultRunTest, OutputFaultTest,
    ::testing::Values(
        OutputFault{"FolderMissing", "", "", false, "missing/out.pdf", "", "Cannot create file",
                    "No such file or directory"},
        OutputFault{"PathIsAFolder", "", "", false, "", "", "Cannot create file", "Is a directory"},
        OutputFault{"ReadOnlyMount", "mount --bind F F && mount -o remount,bind,ro F", "umount F",
                    false, "out.pdf", "", "Cannot create file", "Read-only file system"},
        OutputFault{"ImmutableFolder", "chattr +i F", "chattr -i F", false, "out.pdf", "",
                    "Cannot create file", "Operation not permitted"},
        OutputFault{"DiskFull", "mount -t tmpfs -o size=64k pedidopdf-full F", "umount F", true,
                    "out.pdf", "", "Cannot write file", "No space left on device"},
        OutputFault{"FileSizeLimit", "", "", false, "out.pdf", "ulimit -f 64; ",
                    "Cannot write file", "File too large"},
        OutputFault{"FileSizeLimitSignalIgnored", "", "", false, "out.pdf",
                    "trap '' XFSZ; ulimit -f 64; ", "Cannot write file", "File too large"}),
    [](const ::testing::TestParamInfo<OutputFault>& info) { return info.param.name; });

// Two runs write the same file at the same moment: it ends up as the whole document of one
// of them, and neither leaves a temporary file.
TEST(FaultRunTest, TwoWritersOfOneTargetLeaveOneWholeDocument) {
  const ScratchDir dir("pedidopdf-race");
  std::map<std::string, std::string> textOf;  // order -> its document's text
  for (const char* order : {"4711", "4712"}) {
    const fs::path pdf = dir / (std::string(order) + ".pdf");
    ASSERT_EQ(runTool(dir, printArgs(order, pdf)).status, 0);
    textOf[order] = readBack(pdf).text;
    fs::remove(pdf);
  }
  ASSERT_NE(textOf["4711"], textOf["4712"]);

  const fs::path pdf = dir / "out.pdf";
  auto command = [&](const char* order) {
    std::string c = quoted(PEDIDOPDF_BINARY_DIR "/pedidopdf");
    for (const std::string& a : printArgs(order, pdf)) c += " " + quoted(a);
    return c;
  };
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const CommandResult r = runCommand("{ " + command("4711") + " & " + command("4712") +
                                       " & wait %1 && wait %2; } 2>&1; echo \"status $?\"");
    EXPECT_EQ(r.out, "status 0\n");
    const PdfReadBack back = readBack(pdf);
    std::string winner;
    for (const auto& [order, text] : textOf)
      if (back.text == text) winner = order;
    EXPECT_NE(winner, "") << "the document is neither order's:\n" << back.text;
    EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"out.pdf", "stderr"}));
  }
}

// A device or a pipe as the output path is written in place: /dev/null would otherwise be
// replaced by a file. A pipe whose reader goes away makes a write error, not a killed run.
TEST(FaultRunTest, DeviceAndPipeAreWrittenInPlace) {
  const ScratchDir dir("pedidopdf-in-place");
  const fs::path pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Not inherited by the tool, which would otherwise hold a reading end itself.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::thread readSome([&] {
    pollfd ready{reader, POLLIN, 0};
    char head[100];
    if (::poll(&ready, 1, 60000) == 1) (void)::read(reader, head, sizeof head);
    ::close(reader);
  });
  const ToolRun broken = runTool(dir, printArgs("4711", pipe));
  readSome.join();
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.out, "");
  EXPECT_EQ(broken.err, kErrorBlock + "Cannot write file \"" + pipe.string() + "\". Broken pipe\n");
  EXPECT_TRUE(fs::is_fifo(pipe));

  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  const fs::path null = dir / "null";
  ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  const ToolRun discarded = runTool(dir, printArgs("4711", null));
  EXPECT_EQ(discarded.status, 0) << discarded.out << discarded.err;
  EXPECT_EQ(discarded.out + discarded.err, "");
  EXPECT_TRUE(fs::is_character_file(null));
  EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"null", "pipe", "stderr"}));
}

// The by-date run loses its attachment between the first and the second order: a second
// connection deletes it from the server's list of attachments while the run stands before
// the second order's lines.
class KilledAttachmentTest : public ::testing::Test {
 protected:
  static std::string lines(int order, int count) {
    std::string sql;
    for (int i = 1; i <= count; ++i) {
      sql +=
          "INSERT INTO PEDIDOSDETALLE (PROVEEDOR, PEDIDO, LINEA, ARTICULO, REFERENCIA, "
          "CANTIDAD) VALUES ('000123', " +
          std::to_string(order) + ", " + std::to_string(i) + ", 'TOR-M8-40', 'K-" +
          std::to_string(i) + "', 1);\n";
    }
    return sql;
  }

  static void killOurAttachment() {
    killed = database->isql("DELETE FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = " +
                            std::to_string(::getpid()) + ";\nCOMMIT;\n");
  }

  static inline FixtureDatabase* database = nullptr;
  static inline CommandResult killed;
};

TEST_F(KilledAttachmentTest, BetweenOrdersOfADay) {
  std::string sql;
  for (int order : {8201, 8202, 8203}) {
    sql += "INSERT INTO PEDIDOS (PROVEEDOR, PEDIDO, FECHA, ALMACEN) VALUES ('000123', " +
           std::to_string(order) + ", '2024-06-20', '01');\n";
  }
  sql += lines(8201, 3) + lines(8202, 2) + lines(8203, 1);
  FixtureDatabase fixture("pedidopdf-killed", sql);
  ASSERT_TRUE(fixture.created());
  database = &fixture;

  void* client = ::dlopen(PAUSING_CLIENT, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(client, nullptr) << ::dlerror();
  auto stopBefore = reinterpret_cast<void (*)(const char*, int, int32_t, void (*)())>(
      ::dlsym(client, "pausingClientStopBefore"));
  ASSERT_NE(stopBefore, nullptr);
  // The lines of the day's orders, run for order 8202: PEDIDO is the second parameter.
  stopBefore("LEFT JOIN PEDIDOS T0", 1, 8202, &killOurAttachment);

  ConnectionSettings settings = fixture.settings();
  settings.clientLibraries = {PAUSING_CLIENT};
  const fs::path pdf = fixture.scratch() / "day.pdf";
  writeFile(pdf, kOldContent);
  const ToolRun run = runInProcess(
      {"-proveedor", "000123", "-fecha", "2024-06-20", "-filename", pdf.string()}, settings);
  database = nullptr;
  ::dlclose(client);

  EXPECT_EQ(killed.status, 0) << killed.out;
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The server's message whole, with the statement it quotes, as one error.
  std::string statement;
  for (const std::string& line : detPedidoFechaSql())
    statement += (statement.empty() ? "" : "\r\n") + line;
  EXPECT_EQ(run.err, kErrorBlock +
                         "Error SQL: connection shutdown; GDS Code: 335544856 \r\nCódigo: "
                         "335544856 SQL: " +
                         statement + "\n");
  // The pages prepared before the loss: the whole first order, nothing of the others.
  const PdfReadBack back = readBack(pdf);
  const auto [orders, totals] = ordersAndTotals(back);
  EXPECT_EQ(orders, std::vector<std::string>{"8201"});
  EXPECT_EQ(totals, std::vector<std::string>{"3"});
  EXPECT_EQ(entriesOf(fixture.scratch().path()),
            (std::set<std::string>{"day.pdf", "orders.fdb", "script.sql"}));
}

}  // namespace
}  // namespace pedido
