/*
 * Builds the one-line summary of the fontconfig, FreeType, HarfBuzz and FriBidi versions for
 * --version, asking each library at run time.
 */
#include "app/LibraryVersions.h"

#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace pedido {

namespace {

std::string fontconfigVersion() {
  // fontconfig packs the version as major*10000 + minor*100 + revision, so 21300 becomes 2.13.0.
  const int v = FcGetVersion();
  return std::to_string(v / 10000) + "." + std::to_string(v / 100 % 100) + "." +
         std::to_string(v % 100);
}

std::string freetypeVersion() {
  FT_Library library = nullptr;
  // The version needs a live library instance, made here only to be read and then freed; if
  // creating it fails, the text is "unknown".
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

std::string libraryVersions() {
  return "fontconfig " + fontconfigVersion() + ", FreeType " + freetypeVersion() + ", HarfBuzz " +
         hb_version_string() + ", FriBidi " + fribidiVersion();
}

}  // namespace pedido
