#include "pdf/FontProgramDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "pdf/PdfErrors.h"
#include "pdf/truetype/TrueTypeCollection.h"

namespace pedido {

namespace {

[[noreturn]] void compressionFailed(int code) { throw ECompressionError(zError(code)); }

// Whether `table` really is, in `program`, its source bytes followed by zeros.
bool holdsCopy(std::span<const std::uint8_t> program, const truetype::CopiedTable& table,
               std::size_t at) {
  if (table.offset < at || table.length < table.source.size() ||
      table.length - table.source.size() > 3 || table.offset > program.size() ||
      program.size() - table.offset < table.length)
    return false;
  const std::uint8_t* p = program.data() + table.offset;
  if (!table.source.empty() && std::memcmp(p, table.source.data(), table.source.size()) != 0)
    return false;
  return std::all_of(p + table.source.size(), p + table.length,
                     [](std::uint8_t b) { return b == 0; });
}

}  // namespace

FontProgramDeflate& FontProgramDeflate::instance() {
  static FontProgramDeflate deflates;
  return deflates;
}

class FontProgramDeflate::Deflater {
 public:
  Deflater() {
    const int code = deflateInit2(&z_, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) compressionFailed(code);
  }
  ~Deflater() { deflateEnd(&z_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  std::string deflate(std::span<const std::uint8_t> bytes, std::size_t zeros) {
    static constexpr std::uint8_t kZeros[3] = {};
    const int reset = deflateReset(&z_);
    if (reset != Z_OK) compressionFailed(reset);
    // A font's table is far below zlib's 32-bit counts; the padding is at most three bytes.
    const std::span<const std::uint8_t> inputs[2] = {bytes,
                                                     {kZeros, std::min<std::size_t>(zeros, 3)}};
    std::string out;
    std::size_t used = 0;
    for (int i = 0; i < 2; ++i) {
      const bool last = i == 1;
      z_.next_in = const_cast<Bytef*>(inputs[i].data());
      z_.avail_in = static_cast<uInt>(inputs[i].size());
      for (;;) {
        const std::size_t wanted = used + deflateBound(&z_, z_.avail_in) + 16;
        if (out.size() < wanted) out.resize(std::max(wanted, out.size() * 2));
        z_.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        z_.avail_out = static_cast<uInt>(out.size() - used);
        const uInt room = z_.avail_out;
        const int code = ::deflate(&z_, last ? Z_SYNC_FLUSH : Z_NO_FLUSH);
        used += room - z_.avail_out;
        // A buffer error only says that no progress was possible in this round.
        if (code != Z_OK && code != Z_BUF_ERROR) compressionFailed(code);
        if (z_.avail_in == 0 && z_.avail_out != 0) break;
      }
    }
    out.resize(used);
    return out;
  }

 private:
  z_stream z_{};
};

FontProgramDeflate::FontProgramDeflate() = default;
FontProgramDeflate::~FontProgramDeflate() = default;

std::string FontProgramDeflate::deflatePiece(std::span<const std::uint8_t> bytes,
                                             std::size_t zeros) {
  std::unique_ptr<Deflater> deflater;
  {
    std::lock_guard lock(mutex_);
    if (!spare_.empty()) {
      deflater = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  if (!deflater) deflater = std::make_unique<Deflater>();
  std::string out = deflater->deflate(bytes, zeros);
  std::lock_guard lock(mutex_);
  spare_.push_back(std::move(deflater));
  return out;
}

void FontProgramDeflate::prepare(std::span<const std::uint8_t> fontFile, int faceIndex) {
  std::vector<truetype::CopiedTable> tables;
  try {
    truetype::TrueTypeCollection fonts;
    fonts.Initialize(fontFile);
    if (faceIndex < 0 || static_cast<std::size_t>(faceIndex) >= fonts.fonts_collection.size())
      return;
    truetype::TrueTypeFont& face = *fonts.fonts_collection[static_cast<std::size_t>(faceIndex)];
    face.PrepareFont();
    tables = face.TablesCopiedWhole();
  } catch (...) {
    return;  // a broken font is reported where it is used
  }
  for (const truetype::CopiedTable& table : tables) {
    try {
      piece(table);
    } catch (...) {
      return;  // deflated again where it is needed, and failing there
    }
  }
}

std::string FontProgramDeflate::piece(const truetype::CopiedTable& table) {
  // The key is where the bytes are; their checksum tells a file mapped again at the same place.
  const uLong crc = crc32_z(crc32_z(0, nullptr, 0), table.source.data(), table.source.size());
  const Key key{table.source.data(), table.length};
  std::unique_lock lock(mutex_);
  for (;;) {
    auto it = pieces_.find(key);
    if (it != pieces_.end() && it->second.crc == crc) {
      if (it->second.ready) return it->second.bytes;
      made_.wait(lock);  // being deflated by another thread
      continue;
    }
    Piece& claimed = pieces_[key];
    claimed = Piece{false, crc, {}};
    lock.unlock();
    std::string bytes;
    try {
      bytes = deflatePiece(table.source, table.length - table.source.size());
    } catch (...) {
      lock.lock();
      pieces_.erase(key);
      made_.notify_all();
      throw;
    }
    lock.lock();
    pieces_[key] = Piece{true, crc, bytes};
    made_.notify_all();
    return bytes;
  }
}

std::string FontProgramDeflate::deflate(std::span<const std::uint8_t> program,
                                        const std::vector<truetype::CopiedTable>& copied) {
  std::string out("\x78\x01", 2);  // zlib header: deflate, 32 KiB window, fastest level
  std::size_t at = 0;
  for (const truetype::CopiedTable& table : copied) {
    // A table that is not what it says is deflated with the bytes around it.
    if (!holdsCopy(program, table, at)) continue;
    if (table.offset > at) out += deflatePiece(program.subspan(at, table.offset - at));
    out += piece(table);
    at = table.offset + table.length;
  }
  if (at < program.size()) out += deflatePiece(program.subspan(at));
  // An empty last block closes the stream; the checksum is that of the whole program.
  out += '\x03';
  out += '\x00';
  const uLong adler = adler32_z(adler32_z(0, nullptr, 0), program.data(), program.size());
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((adler >> shift) & 0xFF);
  return out;
}

}  // namespace pedido
