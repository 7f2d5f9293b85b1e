#include "pdf/DeflatePieces.h"

#include <algorithm>

#include "pdf/PdfErrors.h"

namespace pedido {

namespace {

// Fed in chunks of at most 1 MiB, as zlib counts in 32 bits.
constexpr std::size_t kChunk = std::size_t{1} << 20;

[[noreturn]] void compressionFailed(int code) { throw ECompressionError(zError(code)); }

}  // namespace

PieceDeflater::PieceDeflater() {
  const int code = deflateInit2(&z_, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  if (code != Z_OK) compressionFailed(code);
}

PieceDeflater::~PieceDeflater() { deflateEnd(&z_); }

DeflatedPiece PieceDeflater::deflate(std::span<const std::uint8_t> bytes, std::size_t zeros) {
  static constexpr std::uint8_t kZeros[3] = {};
  DeflatedPiece piece;
  const std::span<const std::uint8_t> inputs[2] = {bytes,
                                                   {kZeros, std::min<std::size_t>(zeros, 3)}};
  piece.length = inputs[0].size() + inputs[1].size();
  // Nothing in, nothing out: an empty piece adds nothing to a join.
  if (piece.length == 0) return piece;
  const int reset = deflateReset(&z_);
  if (reset != Z_OK) compressionFailed(reset);
  std::string& out = piece.bytes;
  std::size_t used = 0;
  for (int i = 0; i < 2; ++i) {
    const std::span<const std::uint8_t> input = inputs[i];
    if (!input.empty()) piece.adler = adler32_z(piece.adler, input.data(), input.size());
    std::size_t done = 0;
    do {
      const std::size_t size = std::min(kChunk, input.size() - done);
      const bool last = i == 1 && done + size == input.size();
      z_.next_in = const_cast<Bytef*>(input.data() + done);
      z_.avail_in = static_cast<uInt>(size);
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
      done += size;
    } while (done < input.size());
  }
  out.resize(used);
  out.shrink_to_fit();  // kept, maybe for long: the bound reserved far more
  return piece;
}

// Deflate, 32 KiB window, fastest level.
PieceJoin::PieceJoin() : out_("\x78\x01", 2) {}

void PieceJoin::add(const DeflatedPiece& piece) {
  out_ += piece.bytes;
  adler_ = adler32_combine(adler_, piece.adler, static_cast<z_off_t>(piece.length));
}

std::string PieceJoin::finish() {
  // An empty last block closes the stream.
  out_ += '\x03';
  out_ += '\x00';
  for (int shift = 24; shift >= 0; shift -= 8) out_ += static_cast<char>((adler_ >> shift) & 0xFF);
  return std::move(out_);
}

}  // namespace pedido
