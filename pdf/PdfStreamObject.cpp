#include "pdf/PdfStreamObject.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <string>

#include "pdf/PdfErrors.h"
#include "pdf/PdfOutput.h"
#include "pdf/StreamDeflater.h"

namespace pedido {

namespace {

constexpr size_t kChunk = size_t{1} << 20;
constexpr int kLevels[] = {Z_NO_COMPRESSION, Z_BEST_SPEED, Z_DEFAULT_COMPRESSION,
                           Z_BEST_COMPRESSION};

// The writing thread's deflate state, kept for the next stream of the same level.
StreamDeflater& deflaterFor(int zlibLevel) {
  thread_local std::unique_ptr<StreamDeflater> cached;
  if (!cached || cached->level() != zlibLevel) cached = std::make_unique<StreamDeflater>(zlibLevel);
  return *cached;
}

}  // namespace

void CompressStream(std::string_view source, std::string& dest, int level) {
  dest.append(deflaterFor(kLevels[std::clamp(level, 0, 3)]).compress(source));
}

void WriteStreamObject(PdfOutput& out, std::string&& body, int objectNumber, bool compress,
                       bool encrypt) {
  (void)objectNumber;
  if (encrypt) throw EPdfError("Encrypted streams are not supported");
  WriteStreamData(out, compress ? deflaterFor(kLevels[1]).compress(body) : std::string_view(body),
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
