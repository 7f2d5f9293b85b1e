#include "platform/fonts/TextShaper.h"

#include <hb-ot.h>

#include <algorithm>
#include <memory>

#include "platform/fonts/BidiLevels.h"
#include "platform/fonts/FontFaceImpl.h"
#include "platform/fonts/SimpleGlyphs.h"

namespace pedido {

hb_font_t* FontFace::Impl::shapingFont() {
  std::lock_guard lock(mutex);
  if (!hbFont) {
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    hb_blob_destroy(blob);
    hbFont = hb_font_create(face);
    hb_face_destroy(face);
    hb_font_set_scale(hbFont, unitsPerEm, unitsPerEm);
    simpleGlyphs = std::make_unique<SimpleGlyphs>(hbFont, unitsPerEm);
    hb_font_make_immutable(hbFont);
  }
  return hbFont;
}

namespace {

void decode(std::u16string_view text, std::vector<CodePoint>& out) {
  out.clear();
  for (uint32_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      out.push_back({0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00), i});
      ++i;
      continue;
    }
    out.push_back({c, i});
  }
}

// Scripts per character. Common and inherited characters (spaces, digits, marks) join the
// script of the characters around them at the same embedding level: the one before, or the
// one after when they lead.
void scripts(const std::vector<CodePoint>& chars, const std::vector<uint8_t>& levels,
             std::vector<hb_script_t>& out) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  out.assign(chars.size(), HB_SCRIPT_COMMON);
  hb_script_t last = HB_SCRIPT_COMMON;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (i > 0 && levels[i] != levels[i - 1]) last = HB_SCRIPT_COMMON;
    const hb_script_t s = hb_unicode_script(unicode, chars[i].value);
    if (s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN) last = s;
    out[i] = last;
  }
  hb_script_t next = HB_SCRIPT_COMMON;
  for (size_t i = chars.size(); i-- > 0;) {
    if (i + 1 < chars.size() && levels[i] != levels[i + 1]) next = HB_SCRIPT_COMMON;
    if (out[i] != HB_SCRIPT_COMMON)
      next = out[i];
    else
      out[i] = next;
  }
}

// Visual order of runs by their levels: from the highest level down to the lowest odd one,
// reverse every stretch of runs at that level or above.
void reorderRuns(std::vector<ShapedRun>& runs) {
  if (runs.empty()) return;
  uint8_t highest = 0, lowestOdd = 255;
  for (const auto& r : runs) {
    highest = std::max(highest, r.level);
    if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (size_t i = 0; i < runs.size();) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < runs.size() && runs[j].level >= level) ++j;
      std::reverse(runs.begin() + i, runs.begin() + j);
      i = j;
    }
  }
}

constexpr char16_t kSoftHyphen = 0x00AD;

// The shaper hides a soft hyphen behind the space glyph with no advance. The text is measured
// with the face's own soft-hyphen glyph, and a glyph shared with the space would give the PDF
// one text for both (whichever came first), so the soft hyphen keeps the face's glyph.
void showSoftHyphen(const FontFace::Impl& face, hb_font_t* font, ShapedGlyph& glyph) {
  hb_codepoint_t id = 0;
  if (!hb_font_get_nominal_glyph(font, kSoftHyphen, &id)) return;
  glyph.glyphId = static_cast<uint16_t>(id);
  glyph.advance = scaleToEm(hb_font_get_glyph_h_advance(font, id), face.unitsPerEm, 1000);
  glyph.xOffset = glyph.yOffset = 0;
}

void shapeRun(FontFace::Impl& face, hb_font_t* font, std::u16string_view text, ShapedRun& run,
              hb_script_t script) {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()),
                      static_cast<int>(text.size()), run.start, static_cast<int>(run.length));
  hb_buffer_set_direction(buffer, run.rightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, script);
  hb_buffer_set_language(buffer, shapingLanguage());
  // Marks keep clusters of their own, so each glyph can be traced to its character.
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  const ShapingFeatures features = shapingFeatures(script);
  hb_shape(font, buffer, features.list.data(), features.count);

  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  hb_face_t* hbFace = hb_font_get_face(font);
  const bool hasClasses = hb_ot_layout_has_glyph_classes(hbFace);
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  const auto em = [&](hb_position_t v) { return scaleToEm(v, face.unitsPerEm, 1000); };
  run.glyphs.reserve(count);
  for (unsigned k = 0; k < count; ++k) {
    ShapedGlyph g;
    g.glyphId = static_cast<uint16_t>(info[k].codepoint);
    g.cluster = info[k].cluster;
    g.advance = em(pos[k].x_advance);
    g.xOffset = em(pos[k].x_offset);
    g.yOffset = em(pos[k].y_offset);
    g.diacritic = hasClasses && hb_ot_layout_get_glyph_class(hbFace, info[k].codepoint) ==
                                    HB_OT_LAYOUT_GLYPH_CLASS_MARK;
    if (!g.diacritic && g.cluster < text.size()) {
      const auto category = hb_unicode_general_category(unicode, text[g.cluster]);
      g.diacritic = category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
                    category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
    }
    if (g.cluster < text.size() && text[g.cluster] == kSoftHyphen) showSoftHyphen(face, font, g);
    run.glyphs.push_back(g);
  }
  hb_buffer_destroy(buffer);
}

// A left-to-right run of simple characters from the face's table, exactly as the shaper would
// give it; false, with the run untouched, when any character is not simple.
bool copySimpleRun(const SimpleGlyphs& simple, const CodePoint* chars, size_t count,
                   hb_script_t script, ShapedRun& run) {
  if (run.rightToLeft()) return false;
  run.glyphs.resize(count);
  for (size_t k = 0; k < count; ++k) {
    SimpleGlyphs::Glyph glyph;
    if (!simple.find(chars[k].value, script, glyph)) {
      run.glyphs.clear();
      return false;
    }
    ShapedGlyph& g = run.glyphs[k];
    g.glyphId = glyph.id;
    g.advance = glyph.advance;
    g.cluster = chars[k].offset;
  }
  return true;
}

// Where a run's characters are, and its script.
struct RunSource {
  size_t first = 0;
  size_t count = 0;
  hb_script_t script = HB_SCRIPT_COMMON;
};

}  // namespace

struct ShapingScratch::Buffers {
  std::vector<CodePoint> chars;
  std::vector<uint8_t> levels;
  std::vector<hb_script_t> scriptOf;
  std::vector<RunSource> sources;
};

ShapingScratch::ShapingScratch() : buffers_(std::make_unique<Buffers>()) {}
ShapingScratch::~ShapingScratch() = default;

std::vector<ShapedRun> shapeText(const FontFace& face, std::u16string_view text, bool rightToLeft,
                                 ShapingPath path) {
  ShapingScratch scratch;
  return shapeText(face, text, rightToLeft, path, scratch);
}

std::vector<ShapedRun> shapeText(const FontFace& face, std::u16string_view text, bool rightToLeft,
                                 ShapingPath path, ShapingScratch& scratch) {
  std::vector<ShapedRun> runs;
  if (text.empty()) return runs;
  // Not thread-locals: a thread-local with a destructor is not safely torn down at thread
  // exit by every runtime (the Windows one crashed in it), and shaping runs on threads that end.
  ShapingScratch::Buffers& work = scratch.buffers();
  std::vector<CodePoint>& chars = work.chars;
  std::vector<uint8_t>& levels = work.levels;
  std::vector<hb_script_t>& scriptOf = work.scriptOf;
  std::vector<RunSource>& sources = work.sources;
  decode(text, chars);
  bidiLevels(text, chars, rightToLeft, path == ShapingPath::Any, levels);
  scripts(chars, levels, scriptOf);
  sources.clear();
  for (size_t i = 0; i < chars.size();) {
    size_t j = i + 1;
    while (j < chars.size() && levels[j] == levels[i] && scriptOf[j] == scriptOf[i]) ++j;
    ShapedRun run;
    run.start = chars[i].offset;
    run.length =
        (j < chars.size() ? chars[j].offset : static_cast<uint32_t>(text.size())) - run.start;
    run.level = static_cast<uint8_t>(levels[i]);
    run.script = hb_script_to_iso15924_tag(scriptOf[i]);
    runs.push_back(std::move(run));
    sources.push_back({i, j - i, scriptOf[i]});
    i = j;
  }
  hb_font_t* font = face.impl().shapingFont();
  const SimpleGlyphs* simple = path == ShapingPath::Any ? face.impl().simpleGlyphs.get() : nullptr;
  for (size_t r = 0; r < runs.size(); ++r) {
    const RunSource& source = sources[r];
    if (simple && isSimpleScript(source.script) &&
        copySimpleRun(*simple, chars.data() + source.first, source.count, source.script, runs[r]))
      continue;
    shapeRun(face.impl(), font, text, runs[r], source.script);
  }
  reorderRuns(runs);
  return runs;
}

}  // namespace pedido
