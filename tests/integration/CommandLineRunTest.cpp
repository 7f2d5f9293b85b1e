// The real executable and the run function against the local server: what reaches standard
// output, standard error and the exit status.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Application.h"

namespace pedido {
namespace {

namespace fs = std::filesystem;

// A status of -1 means that the child did not exit normally, as runTool sets it.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CommandLineRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the directory name keeps test processes running at the same time apart.
    dir = fs::temp_directory_path() / ("pedidopdf-run-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  Outcome runTool(const std::vector<std::string>& args) {
    // The command goes through the shell: each argument is single-quoted, and the two output
    // streams are redirected to files in dir that are read back after the call.
    std::string command = "'" PEDIDOPDF_BINARY_DIR "/pedidopdf'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    // When WIFEXITED is false, for example after a signal, the status is -1.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
  }

  fs::path dir;
};

TEST_F(CommandLineRunTest, PrintsByNumberAndByDateSilently) {
  // Beyond the two prints, an unknown supplier, a non-numeric supplier and an empty argument list
  // also end with status 0 and no output at all.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"-tipodoc", "PEDIDOS", "-proveedor", "000123", "-numero", "4711", "-filename",
            (dir / "n.pdf").string()},
           {"-tipodoc", "PEDIDOS", "-proveedor", "000123", "-fecha", "2024-05-07", "-filename",
            (dir / "d.pdf").string()},
           {"-proveedor", "000999", "-numero", "9000"},
           {"-proveedor", "nadie", "-numero", "1"},
           {}}) {
    const Outcome r = runTool(args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(CommandLineRunTest, ArgumentFailureWritesTheLineAndNoFile) {
  const fs::path pdf = dir / "x.pdf";
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"-proveedor", "000123", "-numero", "12abc", "-filename", pdf.string()},
       "EConvertError: '12abc' is not a valid integer value\r\n"},
      {{"-proveedor", "000123", "-fecha", "2024-02-30", "-filename", pdf.string()},
       "EConvertError: Invalid argument to date encode\r\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = runTool(c.args);
    // The failure line goes to standard output with a CRLF ending, standard error stays empty, and
    // the status is 1.
    EXPECT_EQ(r.out, c.line);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
    // Both cases name the same pdf path, and it must not exist after either run.
    EXPECT_FALSE(fs::exists(pdf));
  }
}

TEST_F(CommandLineRunTest, WrongPasswordIsAnAttachFailure) {
  ConnectionSettings settings;
  settings.password = "not-the-password";
  std::ostringstream out;
  // Runs in this process through runPedidoPdf, with settings that differ from the defaults only in
  // the password, and captures the output in out.
  const int status = runPedidoPdf(
      {"-proveedor", "000123", "-numero", "4711", "-filename", (dir / "w.pdf").string()}, out,
      settings);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str().rfind("EZIBSQLException: Error SQL: Your user name and password are not "
                            "defined. Ask your database administrator to set up a Firebird "
                            "login.; GDS Code: 335544472",
                            0),
            0u)
      << out.str();
  // The tail gives the attach string and user that were tried. It is checked from the end because
  // the server's text comes in the middle of the line.
  const std::string tail =
      " \r\nCódigo: 335544472 Mensage: Conectando a \"localhost/3055:tessilia\" como usuario "
      "\"SYSDBA\"\r\n";
  ASSERT_GE(out.str().size(), tail.size());
  EXPECT_EQ(out.str().substr(out.str().size() - tail.size()), tail) << out.str();
  EXPECT_FALSE(fs::exists(dir / "w.pdf"));
}

}  // namespace
}  // namespace pedido
