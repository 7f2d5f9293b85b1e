#include "pdf/PdfStreamObject.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pdf/PdfErrors.h"
#include "pdf/PdfOutput.h"
#include "pdf/StreamDeflater.h"

namespace pedido {

namespace {

constexpr size_t kChunk = size_t{1} << 20;
constexpr int kLevels[] = {Z_NO_COMPRESSION, Z_BEST_SPEED, Z_DEFAULT_COMPRESSION,
                           Z_BEST_COMPRESSION};

// Deflate states kept for the next stream, one per stream being deflated. Not one per thread:
// the writer also runs on a thread that ends, and a thread-local with a destructor is not
// safely torn down at thread exit by every runtime (the Windows one crashed in it).
class DeflaterLease {
 public:
  explicit DeflaterLease(int zlibLevel) {
    {
      std::lock_guard lock(mutex());
      auto& spare = pool();
      const auto it = std::find_if(spare.begin(), spare.end(),
                                   [&](const auto& d) { return d->level() == zlibLevel; });
      if (it != spare.end()) {
        deflater_ = std::move(*it);
        spare.erase(it);
      }
    }
    if (!deflater_) deflater_ = std::make_unique<StreamDeflater>(zlibLevel);
  }
  ~DeflaterLease() {
    std::lock_guard lock(mutex());
    pool().push_back(std::move(deflater_));
  }
  DeflaterLease(const DeflaterLease&) = delete;
  DeflaterLease& operator=(const DeflaterLease&) = delete;
  StreamDeflater& operator*() { return *deflater_; }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::unique_ptr<StreamDeflater>>& pool() {
    static std::vector<std::unique_ptr<StreamDeflater>> spare;
    return spare;
  }
  std::unique_ptr<StreamDeflater> deflater_;
};

}  // namespace

void CompressStream(std::string_view source, std::string& dest, int level) {
  DeflaterLease deflater(kLevels[std::clamp(level, 0, 3)]);
  dest.append((*deflater).compress(source));
}

void WriteStreamObject(PdfOutput& out, std::string&& body, int objectNumber, bool compress,
                       bool encrypt) {
  (void)objectNumber;
  if (encrypt) throw EPdfError("Encrypted streams are not supported");
  if (compress) {
    DeflaterLease deflater(kLevels[1]);
    WriteStreamData(out, (*deflater).compress(body), true);
  } else {
    WriteStreamData(out, body, false);
  }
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
