#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pedido {

// A stream deflated in pieces, each on its own time: a piece is raw deflate from a fresh state
// at the fastest level, ended on a flush to a byte boundary, so that pieces deflated apart
// (kept from before, or on another thread) join into one zlib stream whose bytes do not depend
// on when or where each piece was deflated.
struct DeflatedPiece {
  std::string bytes;       // raw deflate; empty for an empty piece
  uLong adler = 1;         // adler32 of what it inflates to
  std::size_t length = 0;  // how many bytes it inflates to
};

// A raw deflate state (level 1, window 15, memory level 8, default strategy), reset for each
// piece: making one clears a quarter of a megabyte, more than deflating a small piece costs.
// One thread at a time.
class PieceDeflater {
 public:
  PieceDeflater();
  ~PieceDeflater();
  PieceDeflater(const PieceDeflater&) = delete;
  PieceDeflater& operator=(const PieceDeflater&) = delete;

  // `bytes` then `zeros` zero bytes (at most 3: a font table's padding) as one piece. Throws
  // ECompressionError with zlib's text for the error code.
  DeflatedPiece deflate(std::span<const std::uint8_t> bytes, std::size_t zeros = 0);
  DeflatedPiece deflate(std::string_view bytes) {
    return deflate({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }

 private:
  z_stream z_{};
};

// Joins pieces, in order, into one zlib stream: its header, the pieces, an empty last block
// and the checksum of everything they inflate to.
class PieceJoin {
 public:
  PieceJoin();
  void add(const DeflatedPiece& piece);
  // The stream; the join is spent.
  std::string finish();

 private:
  std::string out_;
  uLong adler_ = 1;
};

}  // namespace pedido
