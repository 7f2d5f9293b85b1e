// Connection settings an administrator sets in the environment: what reaches the attach, and
// which values are refused before it.
#include "data/ConnectionSettingsFromEnvironment.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/Exception.h"

namespace pedido {
namespace {

using Environment = std::map<std::string, std::string>;

// Stands in for the process environment with a map. The lookup returns nullptr for an absent name,
// as getenv does, and the returned c_str pointer stays valid while env lives.
ConnectionSettings fromEnvironment(const Environment& env) {
  return connectionSettingsFromEnvironment([&](const char* name) -> const char* {
    const auto found = env.find(name);
    return found == env.end() ? nullptr : found->second.c_str();
  });
}

// Variables that the settings do not read change nothing. Without the three known variables, the
// result equals a default-constructed object and records no problem.
TEST(ConnectionSettingsFromEnvironmentTest, UnsetKeepsTheBuiltInSettings) {
  const ConnectionSettings settings = fromEnvironment({{"PATH", "/usr/bin"}});
  const ConnectionSettings builtIn;
  EXPECT_EQ(settings.attachString(), builtIn.attachString());
  EXPECT_EQ(settings.user, builtIn.user);
  EXPECT_EQ(settings.password, builtIn.password);
  EXPECT_EQ(settings.malformed, "");
}

// A value with a colon gives a host, an optional /port and a database. A value without a colon is
// only a database, placed on the built-in host and port, so 'empresa2' becomes
// localhost/3055:empresa2. A bracketed IPv6 host keeps its colons inside the brackets.
TEST(ConnectionSettingsFromEnvironmentTest, AttachStringForms) {
  const struct {
    std::string value;
    std::string attach;
  } cases[] = {
      {"dbhost/3050:/srv/erp/tessilia.fdb", "dbhost/3050:/srv/erp/tessilia.fdb"},
      // The client's default port.
      {"dbhost:/srv/erp/tessilia.fdb", "dbhost:/srv/erp/tessilia.fdb"},
      // A database alone lives on the built-in server.
      {"empresa2", "localhost/3055:empresa2"},
      {"/srv/erp/tessilia.fdb", "localhost/3055:/srv/erp/tessilia.fdb"},
      // Only the first colon ends the host: a Windows server's path keeps its drive.
      {"winsrv/3050:C:\\erp\\tessilia.fdb", "winsrv/3050:C:\\erp\\tessilia.fdb"},
      {"[::1]/3055:tessilia", "[::1]/3055:tessilia"},
      {"[fe80::1]:tessilia", "[fe80::1]:tessilia"},
  };
  for (const auto& c : cases) {
    const ConnectionSettings settings = fromEnvironment({{"PEDIDOPDF_DATABASE", c.value}});
    EXPECT_EQ(settings.malformed, "") << c.value;
    EXPECT_EQ(settings.attachString(), c.attach) << c.value;
  }
}

// A bad value is recorded in malformed rather than refused at once. attachString then throws it as
// an EZSQLException with the same text, so the failure appears at the attach. The database value
// is quoted unless it is empty or holds a control character. User and password values are never
// quoted.
TEST(ConnectionSettingsFromEnvironmentTest, MalformedValuesFailTheAttachWithOneLine) {
  // 256 bytes, one more than the 255 the client takes.
  const std::string tooLong(256, 'u');
  const struct {
    Environment env;
    std::string message;
  } cases[] = {
      {{{"PEDIDOPDF_DATABASE", ""}}, "Malformed PEDIDOPDF_DATABASE: set but empty"},
      {{{"PEDIDOPDF_DATABASE", "dbhost/3050:x\nSELECT"}},
       "Malformed PEDIDOPDF_DATABASE: it holds a control character"},
      {{{"PEDIDOPDF_DATABASE", "dbhost/port:tessilia"}},
       "Malformed PEDIDOPDF_DATABASE \"dbhost/port:tessilia\": the port must be a number from 1 "
       "to 65535"},
      {{{"PEDIDOPDF_DATABASE", "dbhost/65536:tessilia"}},
       "Malformed PEDIDOPDF_DATABASE \"dbhost/65536:tessilia\": the port must be a number from "
       "1 to 65535"},
      {{{"PEDIDOPDF_DATABASE", "dbhost/:tessilia"}},
       "Malformed PEDIDOPDF_DATABASE \"dbhost/:tessilia\": the port must be a number from 1 to "
       "65535"},
      {{{"PEDIDOPDF_DATABASE", ":tessilia"}},
       "Malformed PEDIDOPDF_DATABASE \":tessilia\": no host before \":\""},
      {{{"PEDIDOPDF_DATABASE", "/3050:tessilia"}},
       "Malformed PEDIDOPDF_DATABASE \"/3050:tessilia\": no host before \":\""},
      {{{"PEDIDOPDF_DATABASE", "dbhost/3050:"}},
       "Malformed PEDIDOPDF_DATABASE \"dbhost/3050:\": no database after \":\""},
      {{{"PEDIDOPDF_DATABASE", "db host:tessilia"}},
       "Malformed PEDIDOPDF_DATABASE \"db host:tessilia\": the host holds a blank"},
      {{{"PEDIDOPDF_DATABASE", "[::1/3050:tessilia"}},
       "Malformed PEDIDOPDF_DATABASE \"[::1/3050:tessilia\": \"[\" without \"]\""},
      {{{"PEDIDOPDF_DATABASE", "inet://dbhost:3050/tessilia"}},
       "Malformed PEDIDOPDF_DATABASE \"inet://dbhost:3050/tessilia\": write it as "
       "host/port:database, host:database or a database alone"},
      {{{"ISC_USER", ""}}, "Malformed ISC_USER: set but empty"},
      {{{"ISC_USER", tooLong}}, "Malformed ISC_USER: longer than 255 bytes"},
      // The password itself never shows.
      {{{"ISC_PASSWORD", "secret\t"}}, "Malformed ISC_PASSWORD: it holds a control character"},
      {{{"ISC_PASSWORD", tooLong}}, "Malformed ISC_PASSWORD: longer than 255 bytes"},
      // The first problem is the one reported.
      {{{"PEDIDOPDF_DATABASE", ":x"}, {"ISC_USER", ""}},
       "Malformed PEDIDOPDF_DATABASE \":x\": no host before \":\""},
  };
  for (const auto& c : cases) {
    const ConnectionSettings settings = fromEnvironment(c.env);
    EXPECT_EQ(settings.malformed, c.message);
    // attachString must throw in every case; reaching ADD_FAILURE means it returned normally.
    try {
      settings.attachString();
      ADD_FAILURE() << c.message;
    } catch (const Exception& e) {
      EXPECT_EQ(e.className(), "EZSQLException");
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

// Blanks inside a value are kept as given; the value is not trimmed.
TEST(ConnectionSettingsFromEnvironmentTest, UserAndPasswordAsGiven) {
  const ConnectionSettings settings =
      fromEnvironment({{"ISC_USER", "pedidos"}, {"ISC_PASSWORD", "s3cr3t with blanks"}});
  EXPECT_EQ(settings.malformed, "");
  EXPECT_EQ(settings.user, "pedidos");
  EXPECT_EQ(settings.password, "s3cr3t with blanks");
  // 255 bytes is what the client takes.
  EXPECT_EQ(fromEnvironment({{"ISC_PASSWORD", std::string(255, 'p')}}).malformed, "");
}

}  // namespace
}  // namespace pedido
