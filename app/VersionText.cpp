#include "app/VersionText.h"

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "data/ConnectionSettings.h"

namespace pedido {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// The first client library of the search list that loads, as the connection would pick it.
// It stays loaded, as the connection leaves it: the client keeps threads of its own.
std::string firebirdClient() {
  const std::vector<std::string>& candidates = defaultClientLibraries();
  for (const std::string& name : candidates) {
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) continue;
    using ClientVersion = void (*)(char*);
    const auto version = reinterpret_cast<ClientVersion>(dlsym(library, "isc_get_client_version"));
    if (version == nullptr) return name + " (no version)";
    // The client writes a short fixed text; the buffer leaves it plenty of room.
    char buffer[1024] = {};
    version(buffer);
    // "LI-V6.3.11.33637 Firebird 3.0": a build number in the old numbering, then the product.
    const std::string text(buffer, strnlen(buffer, sizeof buffer - 1));
    const size_t space = text.find(' ');
    if (space == std::string::npos) return text + " (" + name + ")";
    return text.substr(space + 1) + " (" + text.substr(0, space) + ", " + name + ")";
  }
  return "none found (" + joined(candidates) + ")";
}

std::string fontconfigVersion() {
  const int v = FcGetVersion();
  return std::to_string(v / 10000) + "." + std::to_string(v / 100 % 100) + "." +
         std::to_string(v % 100);
}

std::string freetypeVersion() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return "unknown";
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(library, &major, &minor, &patch);
  FT_Done_FreeType(library);
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

// "(GNU FriBidi) 1.0.8" and more lines: the number on the first.
std::string fribidiVersion() {
  std::string info = fribidi_version_info;
  info = info.substr(0, info.find('\n'));
  const size_t space = info.rfind(' ');
  return space == std::string::npos ? info : info.substr(space + 1);
}

}  // namespace

std::string versionText() {
  return "pedidopdf " PEDIDOPDF_VERSION
         "\n"
         "Firebird client: " +
         firebirdClient() + "\nfontconfig " + fontconfigVersion() + ", FreeType " +
         freetypeVersion() + ", HarfBuzz " + hb_version_string() + ", FriBidi " + fribidiVersion() +
         "\n";
}

}  // namespace pedido
