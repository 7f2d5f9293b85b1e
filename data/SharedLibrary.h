#pragma once

#include <string>

namespace pedido {

// The system's dynamic loader, as the client layer uses it.

// Loads a library by a name as the system's library search resolves it; null when it does
// not load.
void* openLibrary(const std::string& name);
// An exported symbol of a loaded library; null when it has none.
void* librarySymbol(void* library, const char* name);
void closeLibrary(void* library);
// Whether `name` names an existing file, relative to the working folder or absolute.
bool libraryFileExists(const std::string& name);

}  // namespace pedido
