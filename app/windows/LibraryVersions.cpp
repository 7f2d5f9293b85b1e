#include "app/LibraryVersions.h"

#include <windows.h>

#include <hb.h>
#include <zlib.h>
#include <pugixml.hpp>

#include <string>

namespace pedido {

namespace {

// The system's own file version of a DLL the process has loaded, e.g. "10.0.19041.1" (Wine
// gives its own numbers); empty when it carries none.
std::string fileVersion(const wchar_t* module) {
  wchar_t path[MAX_PATH];
  HMODULE handle = GetModuleHandleW(module);
  if (!handle || !GetModuleFileNameW(handle, path, MAX_PATH)) return {};
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  if (size == 0) return {};
  std::string data(size, '\0');
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!GetFileVersionInfoW(path, 0, size, data.data()) ||
      !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info)
    return {};
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionLS));
}

std::string withVersion(const char* name, const wchar_t* module) {
  const std::string version = fileVersion(module);
  return version.empty() ? name : std::string(name) + " " + version;
}

}  // namespace

// Fonts come from GDI and bidi levels from Uniscribe, both the system's; HarfBuzz, pugixml and
// zlib are compiled into the executable.
std::string libraryVersions() {
  return withVersion("GDI", L"gdi32.dll") + ", " + withVersion("Uniscribe", L"usp10.dll") +
         ", HarfBuzz " + hb_version_string() + " (built in), pugixml " +
         std::to_string(PUGIXML_VERSION / 1000) + "." +
         std::to_string(PUGIXML_VERSION % 1000 / 10) + " (built in), zlib " + zlibVersion() +
         " (built in)";
}

}  // namespace pedido
