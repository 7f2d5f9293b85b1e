#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pdf/DeflatePieces.h"
#include "pdf/truetype/TrueTypeFont.h"

namespace pedido {

// A reduced font program deflated in pieces. Most of its bytes are tables the reduction copies
// whole from the font file (glyph positioning, kerning, metrics, names); those are deflated
// once per table and kept, so that the work can be done before the document is written, while
// the queries wait for the server. At the end only the tables the reduction rewrites (glyphs,
// their locations, the header) are left to deflate.
//
// Each piece is deflated from a fresh state and ends on a flush to a byte boundary, so the
// pieces join into one zlib stream: the bytes are the same whether a piece was kept from before
// or deflated on the spot.
class FontProgramDeflate {
 public:
  static FontProgramDeflate& instance();

  // Deflates, for later, the tables a reduction of face `faceIndex` of `fontFile` copies
  // whole. `fontFile` must stay mapped for as long as this process runs (the font service
  // keeps every face it opens). A file that is not a TrueType font is left alone.
  void prepare(std::span<const std::uint8_t> fontFile, int faceIndex);

  // `program` (a reduced font whose copied tables are `copied`, in order) as one zlib stream.
  std::string deflate(std::span<const std::uint8_t> program,
                      const std::vector<truetype::CopiedTable>& copied);

  FontProgramDeflate();
  ~FontProgramDeflate();
  FontProgramDeflate(const FontProgramDeflate&) = delete;
  FontProgramDeflate& operator=(const FontProgramDeflate&) = delete;

 private:
  // One piece: `bytes` then `zeros` zero bytes, on a spare deflate state.
  DeflatedPiece deflatePiece(std::span<const std::uint8_t> bytes, std::size_t zeros = 0);

  using Key = std::pair<const std::uint8_t*, std::size_t>;  // source bytes, padded length
  struct Piece {
    bool ready = false;
    unsigned long crc = 0;  // of the source bytes
    DeflatedPiece deflated;
  };
  DeflatedPiece piece(const truetype::CopiedTable& table);

  std::mutex mutex_;
  std::condition_variable made_;
  std::map<Key, Piece> pieces_;
  std::vector<std::unique_ptr<PieceDeflater>> spare_;  // states not in use
};

}  // namespace pedido
