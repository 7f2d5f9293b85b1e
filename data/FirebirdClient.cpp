/*
 * Loads the client library at run time and fills the function pointers of a FirebirdClient from
 * it. load tries the candidate names in order and keeps the first library in which every symbol
 * resolves. It caches one client per candidate list for the rest of the process. status turns an
 * error vector into a ServerStatus, with fb_interpret producing the message texts.
 */
#include "data/FirebirdClient.h"

#include <map>
#include <memory>
#include <mutex>

#include "data/SharedLibrary.h"
#include "platform/core/Utf.h"
#include "platform/core/Win1252.h"

namespace pedido {

namespace {

template <typename Fn>
bool resolve(void* handle, const char* name, Fn& slot) {
  // Casts the raw symbol to the pointer type of its slot; a missing symbol leaves the slot null.
  slot = reinterpret_cast<Fn>(librarySymbol(handle, name));
  return slot != nullptr;
}

bool resolveAll(void* handle, FirebirdClient& c) {
  // The && chain stops at the first symbol that fails to resolve, so tryLoad discards that client.
  return resolve(handle, "isc_attach_database", c.attachDatabase) &&
         resolve(handle, "isc_detach_database", c.detachDatabase) &&
         resolve(handle, "isc_database_info", c.databaseInfo) &&
         resolve(handle, "isc_start_transaction", c.startTransaction) &&
         resolve(handle, "isc_commit_transaction", c.commitTransaction) &&
         resolve(handle, "isc_rollback_transaction", c.rollbackTransaction) &&
         resolve(handle, "isc_dsql_allocate_statement", c.allocateStatement) &&
         resolve(handle, "isc_dsql_prepare", c.prepare) &&
         resolve(handle, "isc_dsql_describe_bind", c.describeBind) &&
         resolve(handle, "isc_dsql_describe", c.describe) &&
         resolve(handle, "isc_dsql_execute", c.execute) &&
         resolve(handle, "isc_dsql_execute_immediate", c.executeImmediate) &&
         resolve(handle, "isc_dsql_fetch", c.fetch) &&
         resolve(handle, "isc_dsql_free_statement", c.freeStatement) &&
         resolve(handle, "isc_open_blob2", c.openBlob) &&
         resolve(handle, "isc_get_segment", c.getSegment) &&
         resolve(handle, "isc_close_blob", c.closeBlob) &&
         resolve(handle, "fb_interpret", c.interpret) &&
         resolve(handle, "fb_cancel_operation", c.cancelOperation);
}

std::unique_ptr<FirebirdClient> tryLoad(const std::string& name) {
  void* handle = openLibrary(name);
  if (!handle) return nullptr;
  auto client = std::make_unique<FirebirdClient>();
  if (resolveAll(handle, *client)) return client;
  // A library that lacks any symbol is closed, and the next candidate is tried.
  closeLibrary(handle);
  return nullptr;
}

}  // namespace

const FirebirdClient& FirebirdClient::load(const std::vector<std::string>& candidates) {
  // The mutex guards the cache, and cached clients are never erased, so the references returned
  // stay valid.
  static std::mutex mutex;
  static std::map<std::vector<std::string>, std::unique_ptr<FirebirdClient>> loaded;
  std::lock_guard lock(mutex);
  // A list loaded before is served from the cache; a failed load is not cached, so a later call
  // tries again.
  if (auto it = loaded.find(candidates); it != loaded.end()) return *it->second;
  for (const std::string& name : candidates) {
    if (auto client = tryLoad(name)) return *(loaded[candidates] = std::move(client));
  }
  // As the client search reports it: judged by whether the last candidate exists as a file.
  if (!candidates.empty() && libraryFileExists(candidates.back()))
    throw libraryNotLoadedError(candidates);
  throw libraryNotFoundError(candidates);
}

ServerStatus FirebirdClient::status(const ISC_STATUS* vector) const {
  ServerStatus out;
  // A vector starting with 1 carries an error, and its first number becomes code; otherwise code
  // stays 0.
  if (vector[0] == 1) out.code = static_cast<long>(vector[1]);
  const ISC_STATUS* p = vector;
  char buffer[1024];
  while (*p != isc_arg_end) {
    switch (*p) {
      case isc_arg_gds: {
        const long code = static_cast<long>(p[1]);
        const ISC_STATUS* before = p;
        // fb_interpret moves p past the item it formats, so stopping when it writes nothing or
        // does not move prevents an endless loop.
        if (interpret(buffer, sizeof buffer, &p) <= 0 || p == before) return out;
        out.items.push_back({StatusItem::Kind::Error, utf16ToUtf8(decodeWin1252(buffer)), code});
        break;
      }
      case isc_arg_sql_state:
        // The state text is copied from the pointer held in the next slot.
        out.items.push_back({StatusItem::Kind::SqlState, reinterpret_cast<const char*>(p[1]), 0});
        p += 2;
        break;
      case isc_arg_cstring:
        // A cstring argument takes three slots: tag, length and pointer.
        p += 3;
        break;
      case isc_arg_warning:
        // Warnings that trail an error add nothing the user needs.
        return out;
      default:
        // Any other argument takes two slots, its tag and its value.
        p += 2;
        break;
    }
  }
  return out;
}

}  // namespace pedido
