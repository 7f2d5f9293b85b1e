#include "platform/fonts/SimpleGlyphs.h"

#include <hb-aat.h>
#include <hb-ot.h>

#include <cstring>

#include "platform/fonts/FontFace.h"

namespace pedido {

namespace {

constexpr hb_script_t kSimpleScripts[] = {HB_SCRIPT_COMMON, HB_SCRIPT_LATIN, HB_SCRIPT_GREEK,
                                          HB_SCRIPT_CYRILLIC};

// A character the shaper turns into its nominal glyph whatever its neighbours: not a mark, a
// format or control character (which covers the default ignorables the shaper hides), nor a
// character the shaper joins to the one before it or uses to build fractions.
bool isPlainCharacter(hb_unicode_funcs_t* unicode, hb_codepoint_t c) {
  if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  if (c == 0x2044 || c == 0xFF9E || c == 0xFF9F) return false;
  if (!isSimpleScript(hb_unicode_script(unicode, c))) return false;
  switch (hb_unicode_general_category(unicode, c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
    case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
    case HB_UNICODE_GENERAL_CATEGORY_UNASSIGNED:
    case HB_UNICODE_GENERAL_CATEGORY_SURROGATE:
    case HB_UNICODE_GENERAL_CATEGORY_PRIVATE_USE:
    case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
    case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
      return false;
    default:
      return true;
  }
}

// A face's positioning table, read just far enough to tell mark attachments apart. Offsets
// outside the table make a read fail, and a failed read counts as "not known".
class PositioningTable {
 public:
  explicit PositioningTable(hb_face_t* face)
      : blob_(hb_face_reference_table(face, HB_OT_TAG_GPOS)) {
    unsigned length = 0;
    data_ = reinterpret_cast<const uint8_t*>(hb_blob_get_data(blob_, &length));
    size_ = length;
  }
  ~PositioningTable() { hb_blob_destroy(blob_); }
  PositioningTable(const PositioningTable&) = delete;
  PositioningTable& operator=(const PositioningTable&) = delete;

  // Adds the marks of lookup `index` to `glyphs` when all its subtables attach marks (to a
  // base, a ligature or a mark): such a lookup acts only at one of those marks, whatever the
  // glyphs it attaches them to. False, adding nothing, for any other lookup.
  bool markGlyphs(unsigned index, hb_set_t* glyphs) const {
    uint16_t lookupList, lookupCount, lookup, type, subtableCount;
    if (!u16(8, lookupList) || !u16(lookupList, lookupCount) || index >= lookupCount ||
        !u16(lookupList + 2 + 2 * index, lookup)) {
      return false;
    }
    const size_t lookupAt = size_t{lookupList} + lookup;
    if (!u16(lookupAt, type) || !u16(lookupAt + 4, subtableCount)) return false;
    hb_set_t* marks = hb_set_create();
    bool ok = true;
    for (unsigned k = 0; ok && k < subtableCount; ++k) {
      uint16_t offset, subtableType = type;
      ok = u16(lookupAt + 6 + 2 * k, offset);
      size_t subtable = lookupAt + offset;
      if (ok && type == kExtension) {
        uint32_t extension;
        ok = u16(subtable + 2, subtableType) && u32(subtable + 4, extension);
        subtable += extension;
      }
      uint16_t format, coverage;
      ok = ok && subtableType >= kMarkToBase && subtableType <= kMarkToMark &&
           u16(subtable, format) && format == 1 && u16(subtable + 2, coverage) &&
           addCoverage(subtable + coverage, marks);
    }
    if (ok) hb_set_union(glyphs, marks);
    hb_set_destroy(marks);
    return ok;
  }

 private:
  static constexpr uint16_t kMarkToBase = 4, kMarkToMark = 6, kExtension = 9;

  bool u16(size_t at, uint16_t& v) const {
    if (at + 2 > size_) return false;
    v = static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]);
    return true;
  }
  bool u32(size_t at, uint32_t& v) const {
    uint16_t high, low;
    if (!u16(at, high) || !u16(at + 2, low)) return false;
    v = uint32_t{high} << 16 | low;
    return true;
  }
  bool addCoverage(size_t at, hb_set_t* glyphs) const {
    uint16_t format, count;
    if (!u16(at, format) || !u16(at + 2, count)) return false;
    for (unsigned i = 0; i < count; ++i) {
      uint16_t first, last;
      if (format == 1 && u16(at + 4 + 2 * i, first)) {
        hb_set_add(glyphs, first);
      } else if (format == 2 && u16(at + 4 + 6 * i, first) && u16(at + 6 + 6 * i, last)) {
        if (first <= last) hb_set_add_range(glyphs, first, last);
      } else {
        return false;
      }
    }
    return true;
  }

  hb_blob_t* blob_;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// Every glyph at which a lookup the shaper applies to a left-to-right run of `script` can
// start: the marks of a mark attachment, and the input glyphs of any other substitution or
// positioning lookup. False when the shaper would not use the OpenType tables for such a run.
bool startGlyphs(hb_face_t* face, const PositioningTable& gpos, hb_script_t script,
                 hb_set_t* glyphs) {
  hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
  props.direction = HB_DIRECTION_LTR;
  props.script = script;
  props.language = shapingLanguage();
  const ShapingFeatures features = shapingFeatures(script);
  hb_shape_plan_t* plan = hb_shape_plan_create_cached2(face, &props, features.list.data(),
                                                       features.count, nullptr, 0, nullptr);
  const bool ot = std::strcmp(hb_shape_plan_get_shaper(plan), "ot") == 0;
  if (ot) {
    hb_set_t* lookups = hb_set_create();
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
      hb_set_clear(lookups);
      hb_ot_shape_plan_collect_lookups(plan, table, lookups);
      for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups, &lookup);) {
        if (table == HB_OT_TAG_GPOS && gpos.markGlyphs(lookup, glyphs)) continue;
        hb_ot_layout_lookup_collect_glyphs(face, table, lookup, nullptr, glyphs, nullptr, nullptr);
      }
    }
    hb_set_destroy(lookups);
  }
  hb_shape_plan_destroy(plan);
  return ot;
}

}  // namespace

hb_language_t shapingLanguage() {
  static const hb_language_t spanish = hb_language_from_string("es", -1);
  return spanish;
}

bool isSimpleScript(hb_script_t script) {
  return script == HB_SCRIPT_LATIN || script == HB_SCRIPT_GREEK || script == HB_SCRIPT_CYRILLIC ||
         script == HB_SCRIPT_COMMON;
}

ShapingFeatures shapingFeatures(hb_script_t script) {
  ShapingFeatures f;
  f.list[f.count++] = {HB_TAG('k', 'e', 'r', 'n'), 0, 0, ~0u};
  if (isSimpleScript(script)) {
    f.list[f.count++] = {HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u};
    f.list[f.count++] = {HB_TAG('c', 'l', 'i', 'g'), 0, 0, ~0u};
  }
  return f;
}

SimpleGlyphs::SimpleGlyphs(hb_font_t* font, int unitsPerEm) {
  hb_face_t* face = hb_font_get_face(font);
  // Faces laid out by the other layout tables are shaped by rules of their own.
  if (hb_aat_layout_has_substitution(face) || hb_aat_layout_has_positioning(face) ||
      hb_aat_layout_has_tracking(face)) {
    return;
  }
  uint8_t usable = 0;
  const PositioningTable gpos(face);
  std::array<hb_set_t*, std::size(kSimpleScripts)> starts{};
  for (size_t s = 0; s < starts.size(); ++s) {
    starts[s] = hb_set_create();
    if (startGlyphs(face, gpos, kSimpleScripts[s], starts[s]))
      usable |= 1u << scriptBit(kSimpleScripts[s]);
  }
  const bool hasClasses = hb_ot_layout_has_glyph_classes(face);
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  hb_set_t* mapped = hb_set_create();
  hb_face_collect_unicodes(face, mapped);
  for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(mapped, &c) && c <= 0xFFFF;) {
    if (!isPlainCharacter(unicode, c)) continue;
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(font, c, &glyph) || glyph == 0 || glyph > 0xFFFF) continue;
    // The shaper takes away the advance of a glyph the face classes as a mark.
    if (hasClasses && hb_ot_layout_get_glyph_class(face, glyph) == HB_OT_LAYOUT_GLYPH_CLASS_MARK) {
      continue;
    }
    uint8_t scripts = 0;
    for (size_t s = 0; s < starts.size(); ++s) {
      const int bit = scriptBit(kSimpleScripts[s]);
      if ((usable & (1u << bit)) && !hb_set_has(starts[s], glyph)) scripts |= 1u << bit;
    }
    if (!scripts) continue;
    auto& page = pages_[c >> 8];
    if (!page) page = std::make_unique<Entry[]>(256);
    Entry& e = page[c & 0xFF];
    e.id = static_cast<uint16_t>(glyph);
    e.scripts = scripts;
    e.advance = scaleToEm(hb_font_get_glyph_h_advance(font, glyph), unitsPerEm, 1000);
  }
  hb_set_destroy(mapped);
  for (hb_set_t* set : starts) hb_set_destroy(set);
}

}  // namespace pedido
