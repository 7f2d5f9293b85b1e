#pragma once

// Inside of FontFace, shared by the font service's own sources only: it brings in FreeType
// and HarfBuzz, which no public header shows.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <memory>
#include <mutex>

#include "platform/fonts/FontFace.h"

namespace pedido {

class SimpleGlyphs;

struct FontFace::Impl {
  std::string path;
  int index = 0;
  std::vector<uint8_t> bytes;
  bool collection = false;
  std::string family;
  std::string style;
  bool bold = false;
  bool italic = false;
  int unitsPerEm = 1000;
  int32_t winAscent = 0;  // design units, for the cell height at a pixel size
  int32_t winDescent = 0;
  std::optional<OutlineMetrics> metrics;

  // FreeType faces are not thread-safe; every FT call on `face` holds `mutex`.
  std::mutex mutex;
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  // Shaping font at the design-unit scale, made on first use (under `mutex`) and kept.
  hb_font_t* hbFont = nullptr;
  // The characters whose glyphs can be taken without shaping, made with `hbFont`.
  std::unique_ptr<const SimpleGlyphs> simpleGlyphs;

  ~Impl();
  hb_font_t* shapingFont();
};

}  // namespace pedido
