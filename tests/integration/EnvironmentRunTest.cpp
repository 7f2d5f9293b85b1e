// The connection from the environment, against the real server: a second alias of the order
// database, a wrong user or password, an unknown database, malformed values.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "ToolWithEnvironment.h"

namespace pedido {
namespace {

using namespace pedido::testing;

// The aliases file of the shared server, which SecondAlias edits and then restores.
const char* const kAliases = "/etc/firebird/3.0/databases.conf";
// scripts/db-up edits the aliases under this lock too.
const char* const kServerLock = "/run/pedidopdf-firebird.lock";

// A second alias of the sample database, for the life of the object. The shared server reads
// the aliases file at every attach, so the file is only ever replaced whole (a reader sees the
// old or the new one) and the line goes again at the end.
class SecondAlias {
 public:
  // The process id makes the alias name unique, so the destructor removes only this process's
  // line.
  SecondAlias() : name_("pedidopdf_env_" + std::to_string(getpid())) {
    // Without write access, added_ stays false and ready() makes the test skip.
    if (access(kAliases, W_OK) != 0) return;
    edit([&](std::vector<std::string>& lines) {
      // The loop keeps overwriting file, so the last tessilia line wins. The lazy capture and the
      // trailing \s* leave the path in m[1] without surrounding spaces.
      static const std::regex tessilia(R"(\s*tessilia\s*=\s*(\S.*?)\s*)");
      std::string file;
      for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_match(line, m, tessilia)) file = m[1];
      }
      // With no tessilia line, nothing is added, and the destructor leaves the file alone.
      if (file.empty()) return;
      lines.push_back(name_ + " = " + file);
      added_ = true;
    });
  }
  ~SecondAlias() {
    if (!added_) return;
    edit([&](std::vector<std::string>& lines) {
      // Removes every line that starts with this alias name followed by " = ".
      std::erase_if(lines, [&](const std::string& l) { return l.rfind(name_ + " = ", 0) == 0; });
    });
  }
  bool ready() const { return added_; }
  const std::string& name() const { return name_; }

 private:
  template <typename Change>
  void edit(Change change) {
    // The lock file is created if it is missing. If it cannot be opened, the edit goes ahead
    // without the lock.
    const int lock = open(kServerLock, O_RDWR | O_CREAT, 0644);
    if (lock >= 0) flock(lock, LOCK_EX);
    std::vector<std::string> lines;
    std::ifstream in(kAliases);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    change(lines);
    struct stat st {};
    stat(kAliases, &st);
    // The temporary sits next to the aliases file, so rename stays within one file system and
    // swaps the file in one step. The name_ suffix keeps the temporaries of two processes apart.
    const std::string temporary = std::string(kAliases) + "." + name_;
    {
      std::ofstream out(temporary, std::ios::trunc);
      for (const std::string& line : lines) out << line << '\n';
    }
    // The copy takes the original's mode, owner and group before it replaces it. If chown or
    // rename fails, the copy is deleted and the aliases file stays as it was.
    chmod(temporary.c_str(), st.st_mode & 07777);
    if (chown(temporary.c_str(), st.st_uid, st.st_gid) != 0 ||
        rename(temporary.c_str(), kAliases) != 0)
      unlink(temporary.c_str());
    if (lock >= 0) close(lock);
  }

  std::string name_;
  bool added_ = false;
};

std::vector<std::string> byNumber(const fs::path& pdf) {
  return {"-tipodoc", "PEDIDOS", "-proveedor", "000123",
          "-numero",  "4711",    "-filename",  pdf.string()};
}

TEST(EnvironmentRunTest, AnotherAliasPrintsTheOrder) {
  SecondAlias alias;
  if (!alias.ready()) GTEST_SKIP() << "cannot add an alias to " << kAliases << " (needs root)";
  ScratchDir dir("pedidopdf-env");
  // The bare alias and the host/port form must both print the order.
  for (const std::string& value : {alias.name(), "127.0.0.1/3055:" + alias.name()}) {
    const fs::path pdf = dir / "order.pdf";
    const ToolRun r =
        runToolWith(dir, {"PEDIDOPDF_DATABASE=" + value, "ISC_USER=SYSDBA"}, byNumber(pdf));
    EXPECT_EQ(r.status, 0) << value << ": " << r.out << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_NE(readBack(pdf).text.find("Total productos solicitados: "), std::string::npos);
    // The file is removed so that the next value's run must write a new one.
    fs::remove(pdf);
  }
}

TEST(EnvironmentRunTest, RefusedOrMalformedSettingsAreOneFailureLine) {
  ScratchDir dir("pedidopdf-env");
  const fs::path pdf = dir / "order.pdf";
  const std::string refused = "EZIBSQLException: Error SQL: ";
  const std::string wrongLogin = refused + "Your user name and password are not defined.";
  const struct {
    std::vector<std::string> environment;
    std::string start;  // the whole line when `end` is empty
    std::string end;
  } cases[] = {
      {{"ISC_USER=NOBODY"},
       wrongLogin,
       "Conectando a \"localhost/3055:tessilia\" como usuario \"NOBODY\"\r\n"},
      {{"ISC_PASSWORD=not-the-password"},
       wrongLogin,
       "Conectando a \"localhost/3055:tessilia\" como usuario \"SYSDBA\"\r\n"},
      {{"PEDIDOPDF_DATABASE=127.0.0.1/3055:pedidopdf_no_such_alias"},
       refused,
       "Conectando a \"127.0.0.1/3055:pedidopdf_no_such_alias\" como usuario \"SYSDBA\"\r\n"},
      {{"PEDIDOPDF_DATABASE=127.0.0.1/30x5:tessilia"},
       "EZSQLException: Malformed PEDIDOPDF_DATABASE \"127.0.0.1/30x5:tessilia\": the port must "
       "be a number from 1 to 65535\r\n",
       ""},
      {{"PEDIDOPDF_DATABASE=tessilia\r\nSELECT"},
       "EZSQLException: Malformed PEDIDOPDF_DATABASE: it holds a control character\r\n",
       ""},
      {{"ISC_USER="}, "EZSQLException: Malformed ISC_USER: set but empty\r\n", ""},
  };
  for (const auto& c : cases) {
    const ToolRun r = runToolWith(dir, c.environment, byNumber(pdf));
    SCOPED_TRACE(c.environment.front());
    EXPECT_EQ(r.status, 1);
    // Settings the tool rejects itself give a fixed line, compared whole; server refusals are
    // checked only by their start and end.
    if (c.end.empty()) {
      EXPECT_EQ(r.out, c.start);
    } else {
      EXPECT_EQ(r.out.rfind(c.start, 0), 0u) << r.out;
      ASSERT_GE(r.out.size(), c.end.size()) << r.out;
      EXPECT_EQ(r.out.substr(r.out.size() - c.end.size()), c.end) << r.out;
      EXPECT_EQ(countOf(r.out, "\r\n"), 2u) << r.out;  // the one inside the message, the end
    }
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(fs::exists(pdf));
  }
}

TEST(EnvironmentRunTest, MalformedSettingsDoNotTouchRunsWithoutTheDatabase) {
  ScratchDir dir("pedidopdf-env");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"-tipodoc", "ALBARANES", "-proveedor", "000123", "-numero", "4711"}, {"--version"}}) {
    // "PEDIDOPDF_DATABASE=:" and an empty ISC_USER are both malformed, yet a run that never opens
    // the database must still succeed without a Malformed line.
    const ToolRun r = runToolWith(dir, {"PEDIDOPDF_DATABASE=:", "ISC_USER="}, args);
    EXPECT_EQ(r.status, 0) << args.front() << ": " << r.out;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.find("Malformed"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace pedido
