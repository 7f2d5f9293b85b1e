#include "pdf/PdfStreamObject.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <string>

#include "pdf/PdfErrors.h"
#include "pdf/PdfOutput.h"

namespace pedido {

namespace {

constexpr size_t kChunk = size_t{1} << 20;
constexpr int kLevels[] = {Z_NO_COMPRESSION, Z_BEST_SPEED, Z_DEFAULT_COMPRESSION,
                           Z_BEST_COMPRESSION};

[[noreturn]] void compressionFailed(int code) { throw ECompressionError(zError(code)); }

// One deflate state for the thread, reset for every stream: the same bytes as a fresh one,
// without allocating and clearing its tables per page. Output goes to a scratch buffer that
// keeps its high-water size, so it is neither reallocated nor zero-filled per stream.
class Deflater {
 public:
  explicit Deflater(int level) : level_(level) {
    const int code = deflateInit2(&stream_, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) compressionFailed(code);
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  static Deflater& forLevel(int level) {
    thread_local std::unique_ptr<Deflater> cached;
    if (!cached || cached->level_ != level) cached = std::make_unique<Deflater>(level);
    const int code = deflateReset(&cached->stream_);
    if (code != Z_OK) compressionFailed(code);
    return *cached;
  }

  // Deflates all of `source`, fed in chunks of at most 1 MiB; the result is valid until the
  // next call.
  std::string_view compress(std::string_view source) {
    size_t used = 0;
    size_t done = 0;
    do {
      const size_t size = std::min(kChunk, source.size() - done);
      const bool last = done + size == source.size();
      stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data() + done));
      stream_.avail_in = static_cast<uInt>(size);
      for (;;) {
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
        if (!last && stream_.avail_in == 0 && stream_.avail_out != 0) break;
      }
      done += size;
    } while (done < source.size());
    return std::string_view(scratch_.data(), used);
  }

 private:
  int level_;
  z_stream stream_{};
  std::string scratch_;
};

}  // namespace

void CompressStream(std::string_view source, std::string& dest, int level) {
  dest.append(Deflater::forLevel(kLevels[std::clamp(level, 0, 3)]).compress(source));
}

void WriteStreamObject(PdfOutput& out, std::string&& body, int objectNumber, bool compress,
                       bool encrypt) {
  (void)objectNumber;
  if (encrypt) throw EPdfError("Encrypted streams are not supported");
  WriteStreamData(out,
                  compress ? Deflater::forLevel(kLevels[1]).compress(body) : std::string_view(body),
                  compress);
  // The body is consumed; its buffer stays with the caller for the next page.
  body.clear();
}

void WriteStreamData(PdfOutput& out, std::string_view data, bool deflated) {
  std::string head = "/Length " + std::to_string(data.size());
  if (deflated) head += "/Filter/FlateDecode";
  head += ">>";
  out.writeLine(head);
  out.writeLine("stream");
  for (size_t done = 0; done < data.size(); done += kChunk) out.write(data.substr(done, kChunk));
  out.write("\n");
  out.writeLine("endstream");
  out.writeLine("endobj");
}

}  // namespace pedido
