/*
 * Keeps a process-wide cache of deflated font tables that reductions copy whole, keyed by source
 * address and padded length and checked by CRC-32, plus a pool of reusable deflate states, all
 * under one mutex. prepare fills the cache ahead of time. deflate walks a reduced program, uses
 * cached pieces for the copied tables it can verify, deflates the gaps fresh, and joins them into
 * one stream. A condition variable lets a thread wait for a piece that another thread is
 * deflating.
 */
#include "pdf/FontProgramDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "pdf/truetype/TrueTypeCollection.h"

namespace pedido {

namespace {

// Whether `table` really is, in `program`, its source bytes followed by zeros.
bool holdsCopy(std::span<const std::uint8_t> program, const truetype::CopiedTable& table,
               std::size_t at) {
  // A table must start at or after the end of the previous one, carry at most 3 padding bytes and
  // lie inside the program. With a 13-byte source, a length of 16 passes and 18 fails. Each
  // subtraction is done only after its guard, so it cannot wrap.
  if (table.offset < at || table.length < table.source.size() ||
      table.length - table.source.size() > 3 || table.offset > program.size() ||
      program.size() - table.offset < table.length)
    return false;
  const std::uint8_t* p = program.data() + table.offset;
  // An empty source skips memcmp, because its data pointer may be null.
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

FontProgramDeflate::FontProgramDeflate() = default;
FontProgramDeflate::~FontProgramDeflate() = default;

DeflatedPiece FontProgramDeflate::deflatePiece(std::span<const std::uint8_t> bytes,
                                               std::size_t zeros) {
  // The state is taken under the lock but used outside it, so threads deflate in parallel; if
  // deflate throws, the unique_ptr frees the state instead of returning it to the pool.
  std::unique_ptr<PieceDeflater> deflater;
  {
    std::lock_guard lock(mutex_);
    if (!spare_.empty()) {
      deflater = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  if (!deflater) deflater = std::make_unique<PieceDeflater>();
  DeflatedPiece out = deflater->deflate(bytes, zeros);
  std::lock_guard lock(mutex_);
  spare_.push_back(std::move(deflater));
  return out;
}

void FontProgramDeflate::prepare(std::span<const std::uint8_t> fontFile, int faceIndex) {
  std::vector<truetype::CopiedTable> tables;
  try {
    truetype::TrueTypeCollection fonts;
    fonts.Initialize(fontFile);
    // An out-of-range face index simply leaves nothing prepared.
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
      // Stops at the first failing table; pieces already cached stay.
      piece(table);
    } catch (...) {
      return;  // deflated again where it is needed, and failing there
    }
  }
}

DeflatedPiece FontProgramDeflate::piece(const truetype::CopiedTable& table) {
  // The key is where the bytes are; their checksum tells a file mapped again at the same place.
  const uLong crc = crc32_z(crc32_z(0, nullptr, 0), table.source.data(), table.source.size());
  const Key key{table.source.data(), table.length};
  std::unique_lock lock(mutex_);
  for (;;) {
    auto it = pieces_.find(key);
    // An entry whose CRC differs is stale and is overwritten below as if absent.
    if (it != pieces_.end() && it->second.crc == crc) {
      if (it->second.ready) return it->second.deflated;
      // After waking, the lookup is repeated, since the claimant may have failed and erased the
      // entry.
      made_.wait(lock);  // being deflated by another thread
      continue;
    }
    Piece& claimed = pieces_[key];
    claimed = Piece{false, crc, {}};
    // The ready=false placeholder makes other threads wait instead of deflating the same table,
    // while the unlocked deflate lets unrelated tables proceed.
    lock.unlock();
    DeflatedPiece deflated;
    try {
      deflated = deflatePiece(table.source, table.length - table.source.size());
    } catch (...) {
      // Erasing and notifying lets the waiting threads retry, and one of them claims the piece
      // anew.
      lock.lock();
      pieces_.erase(key);
      made_.notify_all();
      throw;
    }
    lock.lock();
    pieces_[key] = Piece{true, crc, deflated};
    made_.notify_all();
    return deflated;
  }
}

std::string FontProgramDeflate::deflate(std::span<const std::uint8_t> program,
                                        const std::vector<truetype::CopiedTable>& copied) {
  PieceJoin out;
  std::size_t at = 0;
  for (const truetype::CopiedTable& table : copied) {
    // A table that is not what it says is deflated with the bytes around it.
    if (!holdsCopy(program, table, at)) continue;
    // Bytes before this table form their own piece; for a 100-byte program with tables at 12
    // (length 40) and 60 (length 20), the pieces are 0–12, table, 52–60, table, 80–100.
    if (table.offset > at) out.add(deflatePiece(program.subspan(at, table.offset - at)));
    out.add(piece(table));
    at = table.offset + table.length;
  }
  if (at < program.size()) out.add(deflatePiece(program.subspan(at)));
  return out.finish();
}

}  // namespace pedido
