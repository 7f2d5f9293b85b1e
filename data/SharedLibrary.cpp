/*
 * Passes each call straight to the POSIX loader (dlopen, dlsym, dlclose) or to access().
 */
#include "data/SharedLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

namespace pedido {

// RTLD_NOW makes unresolved symbols fail the load itself rather than a later call.
void* openLibrary(const std::string& name) { return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* librarySymbol(void* library, const char* name) { return dlsym(library, name); }

void closeLibrary(void* library) { dlclose(library); }

bool libraryFileExists(const std::string& name) { return access(name.c_str(), F_OK) == 0; }

}  // namespace pedido
