#pragma once

#include <zlib.h>

#include <string>
#include <string_view>

namespace pedido {

// A deflate state (zlib format, window bits 15, memory level 8, default strategy) kept for
// many streams and reset for each: the same bytes as a fresh one, without allocating and
// clearing its tables per page. Output goes to a scratch buffer that keeps its high-water
// size, so it is neither reallocated nor zero-filled per stream. One thread at a time.
class StreamDeflater {
 public:
  explicit StreamDeflater(int zlibLevel);
  ~StreamDeflater();
  StreamDeflater(const StreamDeflater&) = delete;
  StreamDeflater& operator=(const StreamDeflater&) = delete;

  int level() const { return level_; }
  // Deflates all of `source`; the result is valid until the next call. Throws
  // ECompressionError with zlib's text for the error code.
  std::string_view compress(std::string_view source);

 private:
  int level_;
  z_stream stream_{};
  std::string scratch_;
};

}  // namespace pedido
