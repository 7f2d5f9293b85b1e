#pragma once

// Part of the shaper, shared by the font service's own sources and their tests only: it brings
// in HarfBuzz, which no public header shows.

#include <hb.h>

#include <array>
#include <cstdint>
#include <memory>

namespace pedido {

// The language every run is shaped for; it picks the face's Spanish language system.
hb_language_t shapingLanguage();

// Latin, Greek, Cyrillic, and text of no script of its own (digits, punctuation).
bool isSimpleScript(hb_script_t script);

// The features a run of `script` is shaped with: kerning always off, and for simple scripts
// no ligatures either.
struct ShapingFeatures {
  std::array<hb_feature_t, 3> list;
  unsigned count = 0;
};
ShapingFeatures shapingFeatures(hb_script_t script);

// Glyphs of the characters that a face shapes to themselves in a left-to-right run of a
// simple script: the face maps the character to a glyph, and no substitution or positioning
// the shaper would apply to a run of that script can start at the glyph. A run made only of
// such characters shapes to exactly their glyphs with their own advances, one per character,
// so it can be taken from here instead of the shaper. Marks, format and control characters,
// characters the shaper hides or replaces, and unmapped characters are never simple.
//
// Built once per face from its character map and its layout tables, then only read.
class SimpleGlyphs {
 public:
  // `font` at the scale of its design units (an em of `unitsPerEm`).
  SimpleGlyphs(hb_font_t* font, int unitsPerEm);

  struct Glyph {
    uint16_t id = 0;
    int32_t advance = 0;  // at an em of 1000, as the shaper rounds it
  };

  // The glyph of `c` in a left-to-right run of `script`; false when `c` is not simple there.
  bool find(char32_t c, hb_script_t script, Glyph& glyph) const {
    const int bit = scriptBit(script);
    if (c > 0xFFFF || bit < 0) return false;
    const Entry* page = pages_[c >> 8].get();
    if (!page) return false;
    const Entry& e = page[c & 0xFF];
    if (!(e.scripts & (1u << bit))) return false;
    glyph = {e.id, e.advance};
    return true;
  }

 private:
  struct Entry {
    uint16_t id = 0;
    uint8_t scripts = 0;  // bit per simple script in which the glyph is left alone
    int32_t advance = 0;
  };
  static int scriptBit(hb_script_t script) {
    switch (script) {
      case HB_SCRIPT_COMMON:
        return 0;
      case HB_SCRIPT_LATIN:
        return 1;
      case HB_SCRIPT_GREEK:
        return 2;
      case HB_SCRIPT_CYRILLIC:
        return 3;
      default:
        return -1;
    }
  }

  // Basic multilingual plane only, in pages of 256 characters made where a face has any.
  std::array<std::unique_ptr<Entry[]>, 256> pages_;
};

}  // namespace pedido
