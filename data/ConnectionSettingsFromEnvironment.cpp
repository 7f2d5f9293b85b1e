#include "data/ConnectionSettingsFromEnvironment.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace pedido {

namespace {

// The client takes a user name or password of at most this many bytes (a one-byte length in
// the attach parameters); a longer one would be cut short without a word.
constexpr size_t kMaxAttachItem = 255;

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

bool hasBlank(std::string_view text) { return text.find_first_of(" \t") != std::string_view::npos; }

std::string quotedValue(std::string_view text) { return "\"" + std::string(text) + "\""; }

// 1 to 65535 in decimal digits, or nothing.
std::optional<int> parsePort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

// Fills host, port and database from the attach string, or says what is wrong with it.
std::string applyAttachString(std::string_view value, ConnectionSettings& settings) {
  // Its own text is quoted in every complaint; control characters are refused first, so the
  // failure stays one line.
  const std::string bad = "Malformed PEDIDOPDF_DATABASE " + quotedValue(value) + ": ";
  if (value.find("://") != std::string_view::npos)
    return bad + "write it as host/port:database, host:database or a database alone";

  // A bracketed IPv6 address holds colons of its own.
  size_t hostEnd = 0;
  if (value.front() == '[') {
    hostEnd = value.find(']');
    if (hostEnd == std::string_view::npos) return bad + "\"[\" without \"]\"";
    ++hostEnd;
    if (hostEnd < value.size() && value[hostEnd] != '/' && value[hostEnd] != ':')
      return bad + "\"/\" or \":\" must follow the host in brackets";
  }
  const size_t colon = value.find(':', hostEnd);
  if (colon == std::string_view::npos) {
    if (hostEnd != 0) return bad + "no \":\" before the database";
    // An alias or a path on the built-in server.
    settings.database = std::string(value);
    return {};
  }

  const std::string_view server = value.substr(0, colon);
  const std::string_view database = value.substr(colon + 1);
  const size_t slash = server.find('/', hostEnd);
  const std::string_view host = server.substr(0, slash);
  if (host.empty() || host == "[]") return bad + "no host before \":\"";
  if (hasBlank(host)) return bad + "the host holds a blank";
  if (database.empty()) return bad + "no database after \":\"";
  int port = 0;
  if (slash != std::string_view::npos) {
    const std::optional<int> parsed = parsePort(server.substr(slash + 1));
    if (!parsed) return bad + "the port must be a number from 1 to 65535";
    port = *parsed;
  }
  settings.hostName = std::string(host);
  settings.port = port;
  settings.database = std::string(database);
  return {};
}

// Says what is wrong with a set value before its meaning is looked at, or nothing. The value
// itself is never part of the message: it may be a password, or hold a line break.
std::string checkValue(std::string_view name, std::string_view value) {
  const std::string bad = "Malformed " + std::string(name) + ": ";
  if (value.empty()) return bad + "set but empty";
  if (hasControlCharacter(value)) return bad + "it holds a control character";
  if (name != "PEDIDOPDF_DATABASE" && value.size() > kMaxAttachItem)
    return bad + "longer than " + std::to_string(kMaxAttachItem) + " bytes";
  return {};
}

}  // namespace

ConnectionSettings connectionSettingsFromEnvironment(const EnvironmentLookup& lookup) {
  ConnectionSettings settings;
  std::string malformed;
  // The first problem found is the one reported; the rest wait for the next run.
  auto note = [&](std::string problem) {
    if (malformed.empty()) malformed = std::move(problem);
  };
  if (const char* value = lookup("PEDIDOPDF_DATABASE")) {
    std::string problem = checkValue("PEDIDOPDF_DATABASE", value);
    if (problem.empty()) problem = applyAttachString(value, settings);
    note(std::move(problem));
  }
  if (const char* value = lookup("ISC_USER")) {
    note(checkValue("ISC_USER", value));
    settings.user = value;
  }
  if (const char* value = lookup("ISC_PASSWORD")) {
    note(checkValue("ISC_PASSWORD", value));
    settings.password = value;
  }
  settings.malformed = std::move(malformed);
  return settings;
}

}  // namespace pedido
