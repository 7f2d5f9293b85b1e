#pragma once

#include <functional>

#include "data/ConnectionSettings.h"

namespace pedido {

// Looks a variable of the environment up: its value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The built-in settings with what an administrator set in the environment:
// - PEDIDOPDF_DATABASE: "host/port:database", "host:database" (the client's default port) or a
//   database alone (an alias or a path on the built-in server); an IPv6 host goes in brackets;
// - ISC_USER and ISC_PASSWORD: the user and the password.
// An unset variable leaves its settings as they are. A value that cannot be used (empty, with a
// control character, an attach string of another form, a user or password longer than the
// client takes) sets `malformed`, so that the attach fails with a line that names the variable.
ConnectionSettings connectionSettingsFromEnvironment(const EnvironmentLookup& lookup);

}  // namespace pedido
