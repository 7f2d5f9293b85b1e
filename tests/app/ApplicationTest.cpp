// Failures the tool reports without a database server: the line on standard output and
// the exit status.
#include "app/Application.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>

namespace pedido {
namespace {

// What one run of the tool leaves behind: its exit status, and everything it wrote to the stream
// that stands in for standard output.
struct RunResult {
  int status;
  std::string out;
};

// Runs the tool in-process and captures its output in a string stream. When no settings are
// passed, it uses a default-constructed ConnectionSettings, which holds the built-in connection
// values.
RunResult run(const std::vector<std::string>& args, const ConnectionSettings& settings = {}) {
  std::ostringstream out;
  const int status = runPedidoPdf(args, out, settings);
  return {status, out.str()};
}

// A loopback port nobody listens on: bound once to learn a free number, then released.
int closedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // Binding with port 0 lets the system choose a free loopback port. getsockname then writes the
  // chosen number back into addr.
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  // Closing the socket releases the port, so nothing is listening on it when the tool later tries
  // to attach there.
  close(s);
  return ntohs(addr.sin_port);
}

// A bad -numero or -fecha value must end the run with one CR LF-terminated conversion line and
// status 1. A lone -numero converts the empty text. A one-digit month pulls the following
// separator into its two-character piece, which gives the '5-' in the message.
TEST(ApplicationTest, ArgumentErrorsWriteOneLineAndFail) {
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"-numero", "12abc"}, "EConvertError: '12abc' is not a valid integer value\r\n"},
      {{"-numero"}, "EConvertError: '' is not a valid integer value\r\n"},
      {{"-fecha", "2024-02-30"}, "EConvertError: Invalid argument to date encode\r\n"},
      {{"-fecha", "2024-5-7"}, "EConvertError: '5-' is not a valid integer value\r\n"},
  };
  // A library list that cannot load proves that no connection was tried.
  ConnectionSettings unreachable;
  unreachable.clientLibraries = {"/nonexistent/libfbclient.so"};
  for (const auto& c : cases) {
    const RunResult r = run(c.args, unreachable);
    EXPECT_EQ(r.out, c.line);
    EXPECT_EQ(r.status, 1);
  }
}

// Only order documents reach the database. For the other two document types, each way of choosing
// documents prints nothing and exits 0, even though the client library cannot load.
TEST(ApplicationTest, OtherDocumentTypesTouchNoDatabase) {
  ConnectionSettings unreachable;
  unreachable.clientLibraries = {"/nonexistent/libfbclient.so"};
  for (const char* type : {"ALBARANES", "FACTURAS"}) {
    for (const char* how : {"-numero", "-fecha"}) {
      // The value after the chosen option matches it: a number for -numero, a date for -fecha.
      const RunResult r = run({"-tipodoc", type, "-proveedor", "000123", how,
                               how == std::string("-numero") ? "4711" : "2024-05-07"},
                              unreachable);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.status, 0);
    }
  }
}

// Both library failures name the whole list, joined by a comma and a blank. The first case finds
// no name at all; the second finds a name that is a file but not a loadable library.
TEST(ApplicationTest, MissingClientLibraryNamesTheList) {
  ConnectionSettings settings;
  settings.clientLibraries = {"libnothere.so.2", "/nonexistent/libnothere.so"};
  RunResult r = run({"-proveedor", "000123", "-numero", "4711"}, settings);
  EXPECT_EQ(r.out,
            "EZSQLException: Ninguna librería dinámica de la lista libnothere.so.2, "
            "/nonexistent/libnothere.so fue encontrada\r\n");
  EXPECT_EQ(r.status, 1);

  // The last name exists as a file but is no library.
  settings.clientLibraries = {"libnothere.so.2", PEDIDOPDF_SOURCE_DIR "/README.md"};
  r = run({"-proveedor", "000123", "-fecha", "2024-05-07"}, settings);
  EXPECT_EQ(r.out, "EZSQLException: Client-Library libnothere.so.2, " PEDIDOPDF_SOURCE_DIR
                   "/README.md found but could not be loaded. Check compile-target and library "
                   "compatibility!\r\n");
  EXPECT_EQ(r.status, 1);
}

// A stopped server fails at the attach. Only the start (the network error) and the end (the attach
// string and user) are fixed, so the test compares just those two parts.
TEST(ApplicationTest, ServerDownIsAnAttachFailure) {
  ConnectionSettings settings;
  settings.hostName = "127.0.0.1";
  settings.port = closedPort();
  const RunResult r = run({"-proveedor", "000123", "-numero", "4711"}, settings);
  const std::string attach = "127.0.0.1/" + std::to_string(settings.port) + ":tessilia";
  EXPECT_EQ(r.out.rfind("EZIBSQLException: Error SQL: Unable to complete network request to "
                        "host \"127.0.0.1\".; GDS Code: 335544721",
                        0),
            0u)
      << r.out;
  const std::string tail =
      " \r\nCódigo: 335544721 Mensage: Conectando a \"" + attach + "\" como usuario \"SYSDBA\"\r\n";
  // Guards the substr below: if the output were shorter than the tail, the start position would
  // wrap around and substr would throw.
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << r.out;
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace pedido
