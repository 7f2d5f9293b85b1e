#include "data/SharedLibrary.h"

#include <windows.h>

#include "platform/core/Utf.h"

namespace pedido {

namespace {

std::wstring wide(const std::string& text) {
  const std::u16string u = utf8ToUtf16(text);
  return std::wstring(u.begin(), u.end());
}

}  // namespace

void* openLibrary(const std::string& name) {
  // The standard search: the executable's folder first, then the system folders and PATH.
  return LoadLibraryExW(wide(name).c_str(), nullptr, 0);
}

void* librarySymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void closeLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

bool libraryFileExists(const std::string& name) {
  return GetFileAttributesW(wide(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace pedido
