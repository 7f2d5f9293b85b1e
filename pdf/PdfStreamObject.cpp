#include "pdf/PdfStreamObject.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "pdf/PdfErrors.h"
#include "pdf/PdfOutput.h"

namespace pedido {

namespace {

constexpr size_t kChunk = size_t{1} << 20;
constexpr int kLevels[] = {Z_NO_COMPRESSION, Z_BEST_SPEED, Z_DEFAULT_COMPRESSION,
                           Z_BEST_COMPRESSION};

[[noreturn]] void compressionFailed(int code) { throw ECompressionError(zError(code)); }

// Owns the deflate state so that every way out releases it.
class Deflater {
 public:
  explicit Deflater(int level) {
    const int code = deflateInit2(&stream_, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) compressionFailed(code);
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Feeds one chunk (finishing the stream when `last`) and appends what comes out to `dest`.
  void feed(std::string_view chunk, bool last, std::string& dest) {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
    stream_.avail_in = static_cast<uInt>(chunk.size());
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
      const size_t room = std::max<size_t>(deflateBound(&stream_, stream_.avail_in), 64);
      const size_t start = dest.size();
      dest.resize(start + room);
      stream_.next_out = reinterpret_cast<Bytef*>(dest.data() + start);
      stream_.avail_out = static_cast<uInt>(room);
      const int code = deflate(&stream_, flush);
      dest.resize(start + room - stream_.avail_out);
      // A buffer error only says that no progress was possible in this round.
      if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) compressionFailed(code);
      if (code == Z_STREAM_END) return;
      if (!last && stream_.avail_in == 0 && stream_.avail_out != 0) return;
    }
  }

 private:
  z_stream stream_{};
};

}  // namespace

void CompressStream(std::string_view source, std::string& dest, int level) {
  Deflater deflater(kLevels[std::clamp(level, 0, 3)]);
  dest.reserve(dest.size() + source.size() / 4 + 64);
  size_t done = 0;
  do {
    const size_t size = std::min(kChunk, source.size() - done);
    deflater.feed(source.substr(done, size), done + size == source.size(), dest);
    done += size;
  } while (done < source.size());
}

void WriteStreamObject(PdfOutput& out, std::string&& body, int objectNumber, bool compress,
                       bool encrypt) {
  (void)objectNumber;
  if (encrypt) throw EPdfError("Encrypted streams are not supported");
  std::string compressed;
  if (compress) CompressStream(body, compressed, 1);
  const std::string& data = compress ? compressed : body;
  std::string head = "/Length " + std::to_string(data.size());
  if (compress) head += "/Filter/FlateDecode";
  head += ">>";
  out.writeLine(head);
  out.writeLine("stream");
  for (size_t done = 0; done < data.size(); done += kChunk) {
    out.write(std::string_view(data).substr(done, kChunk));
  }
  out.write("\n");
  out.writeLine("endstream");
  out.writeLine("endobj");
  std::string().swap(body);
}

}  // namespace pedido
