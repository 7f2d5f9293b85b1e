#include "app/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PEDIDOPDF_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PEDIDOPDF_ASAN 1
#endif

namespace pedido {

void endProcess(int status) {
#if defined(PEDIDOPDF_ASAN)
  // Sanitizer builds end the ordinary way: the leak check runs among the exit-time handlers,
  // once the libraries have released what they hold.
  std::exit(status);
#else
  std::cout.flush();
  std::cerr.flush();
  std::clog.flush();
  std::fflush(nullptr);
  std::_Exit(status);
#endif
}

}  // namespace pedido
