// The Unix side of the bridge: loaded by Wine beside the builtin fbclient.dll, it takes each
// call's argument words back to the Linux client library's own types and calls it. Wine looks
// up the table `__wine_unix_call_funcs` and calls its entries by BridgeCall number.
#include <ibase.h>

#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

#include "tools/wine-fbclient/BridgeCall.h"

using namespace wine_fbclient;

namespace {

using UnixFunction = int (*)(void*);

template <typename T>
T fromWord(std::uint64_t word) {
  if constexpr (std::is_pointer_v<T>)
    return reinterpret_cast<T>(static_cast<std::uintptr_t>(word));
  else
    return static_cast<T>(word);
}

template <typename R, typename... A>
R callWithWords(R (*function)(A...), const std::uint64_t* words) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return function(fromWord<A>(words[I])...);
  }
  (std::index_sequence_for<A...>{});
}

// The Unix function for one client call: its arguments are the first words of the block.
template <auto Function>
int call(void* block) {
  auto* arguments = static_cast<BridgeArguments*>(block);
  if constexpr (std::is_void_v<decltype(callWithWords(Function, arguments->word))>)
    callWithWords(Function, arguments->word);
  else
    arguments->result = callWithWords(Function, arguments->word);
  return 0;
}

}  // namespace

// In BridgeCall order.
extern "C" __attribute__((visibility("default"))) const UnixFunction __wine_unix_call_funcs[] = {
    call<&isc_attach_database>,
    call<&isc_detach_database>,
    call<&isc_database_info>,
    call<&isc_start_multiple>,
    call<&isc_commit_transaction>,
    call<&isc_rollback_transaction>,
    call<&isc_dsql_allocate_statement>,
    call<&isc_dsql_prepare>,
    call<&isc_dsql_describe_bind>,
    call<&isc_dsql_describe>,
    call<&isc_dsql_execute>,
    call<&isc_dsql_execute_immediate>,
    call<&isc_dsql_fetch>,
    call<&isc_dsql_free_statement>,
    call<&isc_open_blob2>,
    call<&isc_get_segment>,
    call<&isc_close_blob>,
    call<&fb_interpret>,
    call<&fb_cancel_operation>,
    call<&isc_get_client_version>,
};
// A call left out of the table would be a null entry that Wine jumps to.
static_assert(std::size(__wine_unix_call_funcs) == kBridgeCallCount);
