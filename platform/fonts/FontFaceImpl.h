#pragma once

// Inside of FontFace, shared by the font service's own sources only: it brings in HarfBuzz,
// which no public header shows.

#include <hb.h>

#include <memory>
#include <mutex>

#include "platform/fonts/FontFace.h"

namespace pedido {

class SimpleGlyphs;

struct FontFace::Impl {
  std::string path;
  int index = 0;
  // The font file, and what holds it: a read-only mapping where the system has one, so that
  // only the pages read are ever loaded, or a copy in memory.
  std::span<const uint8_t> bytes;
  std::shared_ptr<const void> storage;
  bool collection = false;
  std::string family;
  std::string style;
  bool bold = false;
  bool italic = false;
  int unitsPerEm = 1000;
  int32_t winAscent = 0;  // design units, for the cell height at a pixel size
  int32_t winDescent = 0;
  std::optional<OutlineMetrics> metrics;

  // The system's handle on the face (a FreeType face, a GDI font), defined by the platform's
  // FontFace.cpp. Such handles are not thread-safe: every call through `native` holds `mutex`.
  struct Native;
  std::mutex mutex;
  std::unique_ptr<Native> native;

  // Shaping font at the design-unit scale, made on first use (under `mutex`) and kept.
  hb_font_t* hbFont = nullptr;
  // The characters whose glyphs can be taken without shaping, made with `hbFont`.
  std::unique_ptr<const SimpleGlyphs> simpleGlyphs;

  ~Impl();
  hb_font_t* shapingFont();
};

}  // namespace pedido
