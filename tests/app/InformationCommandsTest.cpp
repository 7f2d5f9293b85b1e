// --help, --version and --print-template answer only as the whole command line; every other
// command line still prints orders exactly as the ERP expects.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Application.h"
#include "templates/EmbeddedFile.h"

namespace pedido {
namespace {

struct RunResult {
  int status;
  std::string out;
};

// A client library that cannot load: a run that reaches the database says so in its line.
RunResult runOffline(const std::vector<std::string>& args) {
  ConnectionSettings offline;
  offline.clientLibraries = {"/nonexistent/libfbclient.so"};
  std::ostringstream out;
  const int status = runPedidoPdf(args, out, offline);
  return {status, out.str()};
}

// The exact line a run prints once it tries to load the client library. Seeing it proves that the
// command line fell through to the normal order path.
const std::string kTriedTheDatabase =
    "EZSQLException: Ninguna librería dinámica de la lista /nonexistent/libfbclient.so fue "
    "encontrada\r\n";

// Each information command exits 0 without touching the database. Help names the options, the
// document type codes 0 to 2 and the environment variables. Version names the client and text
// libraries. --print-template writes the stored XML byte for byte.
TEST(InformationCommandsTest, AloneTheyAnswerWithoutTheDatabase) {
  RunResult r = runOffline({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: pedidopdf ", 0), 0u) << r.out;
  for (const char* item :
       {"-tipodoc", "-proveedor", "-numero", "-fecha", "-filename", "-numero 4711",
        "-fecha 2024-05-07", "\n  0  ", "\n  1  ", "\n  2  ", "PEDIDOPDF_DATABASE", "ISC_USER",
        "ISC_PASSWORD", "PEDIDOPDF_TEMPLATES", "man pedidopdf"})
    EXPECT_NE(r.out.find(item), std::string::npos) << item;

  r = runOffline({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("pedidopdf ", 0), 0u) << r.out;
  for (const char* item :
       {"\nFirebird client: ", "fontconfig ", "FreeType ", "HarfBuzz ", "FriBidi "})
    EXPECT_NE(r.out.find(item), std::string::npos) << item << " in " << r.out;

  // Names are given without the .xml extension that embeddedFile expects.
  for (const std::string name : {"rpPedido", "rpPedidoFecha"}) {
    r = runOffline({"--print-template", name});
    EXPECT_EQ(r.status, 0);
    const std::string_view* stored = embeddedFile(name + ".xml");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(r.out, *stored) << name;
  }
}

// Only the exact forms count. Other case, a single dash, a missing or unknown template, or extra
// arguments all take the normal path, and an option may still take --help as its value. As a
// -fecha value, --version fails on its four-character year piece '--ve'.
TEST(InformationCommandsTest, AnyOtherCommandLineRunsAsToday) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      {{"--help", "-numero", "12abc"},
       1,
       "EConvertError: '12abc' is not a valid integer value\r\n"},
      {{"-numero", "--help"}, 1, "EConvertError: '--help' is not a valid integer value\r\n"},
      {{"-fecha", "--version"}, 1, "EConvertError: '--ve' is not a valid integer value\r\n"},
      {{"--version", "-tipodoc", "FACTURAS"}, 0, ""},
      {{"--help", "--version"}, 1, kTriedTheDatabase},
      {{"--HELP"}, 1, kTriedTheDatabase},
      {{"-help"}, 1, kTriedTheDatabase},
      {{"--help="}, 1, kTriedTheDatabase},
      {{"--print-template"}, 1, kTriedTheDatabase},
      {{"--print-template", "rpPedidos"}, 1, kTriedTheDatabase},
      {{"--print-template", "rpPedido", "-filename", "x.pdf"}, 1, kTriedTheDatabase},
      {{"-proveedor", "--help"}, 1, kTriedTheDatabase},
  };
  for (const auto& c : cases) {
    const RunResult r = runOffline(c.args);
    EXPECT_EQ(r.out, c.out) << c.args.front();
    EXPECT_EQ(r.status, c.status) << c.args.front();
  }
}

// An output stream that is already failed turns a successful answer into exit status 1.
TEST(InformationCommandsTest, OutputThatCannotBeWrittenIsAFailure) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  EXPECT_EQ(runPedidoPdf({"--print-template", "rpPedido"}, out), 1);
}

}  // namespace
}  // namespace pedido
