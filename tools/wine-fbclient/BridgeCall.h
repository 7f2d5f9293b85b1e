#pragma once

// What crosses from the Windows side of the bridge to its Unix side: the number of the client
// call and a block with its arguments. Both sides share one address space, and every argument
// of these calls is an integer or a pointer to memory laid out alike on both systems (handles
// are 32-bit, status items pointer-sized, ISC_LONG 32-bit), so each travels as one 64-bit word.

#include <cstdint>

namespace wine_fbclient {

// Numbered alike on both sides; the Unix side's table follows this order.
enum BridgeCall : unsigned {
  kAttachDatabase,
  kDetachDatabase,
  kDatabaseInfo,
  kStartMultiple,
  kCommitTransaction,
  kRollbackTransaction,
  kAllocateStatement,
  kPrepare,
  kDescribeBind,
  kDescribe,
  kExecute,
  kExecuteImmediate,
  kFetch,
  kFreeStatement,
  kOpenBlob2,
  kGetSegment,
  kCloseBlob,
  kInterpret,
  kCancelOperation,
  kClientVersion,
  kBridgeCallCount
};

struct BridgeArguments {
  std::uint64_t word[7];
  std::int64_t result;
};

// One database of a transaction, as isc_start_multiple takes it: the same layout on both
// systems.
struct TransactionDatabase {
  std::uint32_t* database;
  std::int32_t parametersLength;
  const char* parameters;
};

// Both sides are 64-bit: pointers travel whole and the structures above match.
static_assert(sizeof(void*) == 8 && sizeof(TransactionDatabase) == 24);

}  // namespace wine_fbclient
