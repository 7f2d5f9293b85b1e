#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "pdf/truetype/TrueTypeFont.h"

namespace pedido::truetype {

// The faces of one fetched font file: a single TrueType font or a collection. Faces and their
// tables point into the file's bytes, held here or by whoever handed them over.
class TrueTypeCollection : protected TTF_Helpers {
 public:
  TrueTypeCollection() = default;
  TrueTypeCollection(const TrueTypeCollection&) = delete;
  TrueTypeCollection& operator=(const TrueTypeCollection&) = delete;

  // Takes the fetched file and creates its faces (none for a font with PostScript outlines,
  // which is embedded as it is). Fails on anything that is not a TrueType font or collection.
  void Initialize(std::vector<std::uint8_t> FD);
  // The same over bytes that stay the caller's and outlive the faces (a face's mapped file):
  // a font file is large, and a copy of it is the dearest part of embedding a font.
  void Initialize(std::span<const std::uint8_t> file);
  void Initialize(const std::uint8_t* FD, std::size_t FontDataSize) {
    Initialize(std::vector<std::uint8_t>(FD, FD + FontDataSize));
  }

  // The face for a font of face name `name` and the given style, prepared; null when the file
  // has no face. Without a face of that name the first face is taken, with its
  // FSubstitutionName set.
  TrueTypeFont* LoadFont(std::u16string_view name, bool bold, bool italic);

  // Keeps `UsedAlphabet` (glyph ids) in `ttf` and returns the face reduced to them.
  std::vector<std::uint8_t> PackFont(TrueTypeFont& ttf,
                                     std::span<const std::uint16_t> UsedAlphabet);

  std::vector<std::unique_ptr<TrueTypeFont>> fonts_collection;

 private:
  std::vector<std::uint8_t> data_;
};

}  // namespace pedido::truetype
