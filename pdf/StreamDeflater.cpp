/*
 * Runs zlib deflate over a whole source in chunks of at most 1 MiB. Each compress call resets the
 * single stream that the constructor sets up and the destructor frees. Output is gathered in the
 * scratch buffer from offset zero on each call, so the returned view is overwritten by the next
 * call.
 */
#include "pdf/StreamDeflater.h"

#include <algorithm>

#include "pdf/PdfErrors.h"

namespace pedido {

namespace {

// Fed in chunks of at most 1 MiB, as zlib counts in 32 bits.
constexpr size_t kChunk = size_t{1} << 20;

[[noreturn]] void compressionFailed(int code) { throw ECompressionError(zError(code)); }

}  // namespace

StreamDeflater::StreamDeflater(int zlibLevel) : level_(zlibLevel) {
  const int code = deflateInit2(&stream_, zlibLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
  if (code != Z_OK) compressionFailed(code);
}

StreamDeflater::~StreamDeflater() { deflateEnd(&stream_); }

std::string_view StreamDeflater::compress(std::string_view source) {
  const int reset = deflateReset(&stream_);
  if (reset != Z_OK) compressionFailed(reset);
  size_t used = 0;
  size_t done = 0;
  do {
    // For an empty source, size is 0 and last is true. The do-while still runs once with Z_FINISH,
    // so an empty source still yields a complete zlib stream.
    const size_t size = std::min(kChunk, source.size() - done);
    const bool last = done + size == source.size();
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data() + done));
    stream_.avail_in = static_cast<uInt>(size);
    for (;;) {
      // Room is sized from deflateBound of the input still pending, plus 64 spare bytes. Growth is
      // at least a doubling, so repeated rounds rarely reallocate.
      const size_t wanted = used + deflateBound(&stream_, stream_.avail_in) + 64;
      if (scratch_.size() < wanted) scratch_.resize(std::max(wanted, scratch_.size() * 2));
      stream_.next_out = reinterpret_cast<Bytef*>(scratch_.data() + used);
      stream_.avail_out = static_cast<uInt>(scratch_.size() - used);
      const uInt room = stream_.avail_out;
      const int code = deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
      used += room - stream_.avail_out;
      // A buffer error only says that no progress was possible in this round.
      if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) compressionFailed(code);
      if (code == Z_STREAM_END) break;
      // A middle chunk ends once its input is consumed and deflate left output room, so nothing is
      // held back. Otherwise the loop runs again with a larger buffer.
      if (!last && stream_.avail_in == 0 && stream_.avail_out != 0) break;
    }
    done += size;
  } while (done < source.size());
  return std::string_view(scratch_.data(), used);
}

}  // namespace pedido
