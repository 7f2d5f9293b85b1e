// The real client library behind the test client libraries: each of them exports the calls
// the data layer resolves, changes a few and hands every call on to the library it stands for.
#pragma once

#include <dlfcn.h>

#include <cstdlib>

namespace pedido::testing {

inline void* realSymbol(const char* name) {
  static void* library = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_LOCAL);
  void* s = library ? dlsym(library, name) : nullptr;
  if (!s) std::abort();
  return s;
}

template <auto Function>
auto real(const char* name) {
  static const auto f = reinterpret_cast<decltype(Function)>(realSymbol(name));
  return f;
}

}  // namespace pedido::testing

#define REAL(name) ::pedido::testing::real<&::name>(#name)
