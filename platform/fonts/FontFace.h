#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/fonts/FontTypes.h"

namespace pedido {

// A font file that cannot be read, or that is not a font.
PEDIDO_DECLARE_EXCEPTION(EFontError, Exception);

// One face of an installed font file, opened once and shared. The file's bytes stay in memory:
// they back the face and are what an embedded font is made from. All members are safe to call
// from several threads.
class FontFace {
 public:
  // Face `index` of the font file at `path`. Throws EFontError when the file cannot be read or
  // holds no face FreeType understands.
  static std::shared_ptr<const FontFace> open(const std::string& path, int index);
  // The installed face the system's own font mapper picks for a family and style, where the
  // system finds faces by name rather than by file (GDI). Throws EFontError when it has none.
  static std::shared_ptr<const FontFace> openInstalled(std::string_view family, bool bold,
                                                       bool italic);

  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace();

  const std::string& familyName() const;
  const std::string& styleName() const;
  // The font file; where the system does not show it (GDI), the face's full name.
  const std::string& filePath() const;
  int faceIndex() const;  // index inside a collection, 0 for a single font file
  bool bold() const;
  bool italic() const;
  int unitsPerEm() const;

  // The whole file: for a face inside a collection ("ttcf"), the whole collection.
  std::span<const uint8_t> fileBytes() const;
  bool inCollection() const;

  // Metrics at an em of 1000; none for a face without the sfnt tables they come from.
  const std::optional<OutlineMetrics>& outlineMetrics() const;

  // Ascent plus descent in whole pixels at a pixel em of `ppem` (each rounded on its own).
  int32_t cellHeightAt(int32_t ppem) const;

  // Glyph of a character from the face's character map; 0 (the missing glyph) when unmapped.
  uint16_t glyphIndex(char32_t ch) const;
  // Advance width of a glyph in font design units; 0 when the glyph cannot be read.
  int32_t advanceUnits(uint16_t glyph) const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  explicit FontFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Scales a design-unit value to `em` units, rounding halves away from zero.
int32_t scaleToEm(int64_t value, int32_t unitsPerEm, int32_t em);

}  // namespace pedido
