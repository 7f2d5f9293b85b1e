// Turning a line of text into glyphs of a document font (TrpExportFont::SoftRemapString).
#include <algorithm>

#include "pdf/FontFeatures.h"
#include "pdf/TrpExportFont.h"

namespace pedido {

namespace {

constexpr int kNoAdvance = -1;
constexpr int kArialHiddenGlyph = 667;

bool hasDevanagari(std::u16string_view str) {
  return std::any_of(str.begin(), str.end(), [](char16_t c) { return c >= 0x0900 && c <= 0x097F; });
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Length of the character starting at `i`: a surrogate pair stays whole, since either half
// alone is no character and would shape to the missing glyph.
size_t charLength(std::u16string_view str, size_t i) {
  return isHighSurrogate(str[i]) && i + 1 < str.size() && isLowSurrogate(str[i + 1]) ? 2 : 1;
}

// Marks and glyphs placed with an offset draw over the glyph before them: that glyph's advance
// covers both, and the mark gets none of its own (in a right-to-left run it keeps what is left
// of its advance past the offset).
bool attachMarks(std::vector<ShapedRun>& runs) {
  bool found = false;
  for (ShapedRun& run : runs) {
    auto& glyphs = run.glyphs;
    const bool rtl = run.rightToLeft();
    const size_t n = glyphs.size();
    for (size_t step = 0; step < n; ++step) {
      const size_t k = rtl ? n - 1 - step : step;
      ShapedGlyph& g = glyphs[k];
      if (g.xOffset == 0 && !g.diacritic) continue;
      found = true;
      if (step > 0) {
        ShapedGlyph& previous = glyphs[rtl ? k + 1 : k - 1];
        previous.advance = std::max(previous.advance, g.xOffset + g.advance);
      }
      g.advance = rtl ? g.advance - g.xOffset : kNoAdvance;
    }
  }
  return found;
}

void setSpaces(std::u16string_view str, TRemapedString& rs) {
  rs.IsSpace.resize(str.size());
  rs.SpacesCount = 0;
  for (size_t i = 0; i < str.size(); ++i) {
    rs.IsSpace[i] = isRemapSpace(str[i]);
    if (rs.IsSpace[i]) ++rs.SpacesCount;
  }
}

}  // namespace

std::vector<ShapedRun> TrpExportFont::ShapeIndices(std::u16string_view str) {
  const FontFace& face = Face();
  ShapedRun run;
  run.length = static_cast<uint32_t>(str.size());
  const int upem = face.unitsPerEm();
  for (size_t i = 0; i < str.size(); ++i) {
    ShapedGlyph g;
    g.glyphId = str[i];
    g.advance = scaleToEm(face.advanceUnits(str[i]), upem, 1000);
    g.cluster = static_cast<uint32_t>(i);
    run.glyphs.push_back(g);
  }
  return {std::move(run)};
}

TRemapedString TrpExportFont::RemapCore(std::u16string_view str, bool rtl, bool IsIndices) {
  FetchFontData();
  std::vector<ShapedRun> runs = IsIndices ? ShapeIndices(str) : Shaper(str, rtl);
  if (attachMarks(runs)) FLigatureFound = true;

  size_t count = 0;
  for (const ShapedRun& run : runs) count += run.glyphs.size();
  TRemapedString rs;
  rs.IsHasLigatures = count != str.size();
  if (FIsLigatureless && rs.IsHasLigatures) return rs;

  const bool oneGlyphPerChar = count == str.size();
  const bool dropsHidden = DropsGlyph667();
  rs.CharWidth.assign(count, 0);
  rs.Data.reserve(count);
  size_t k = 0;  // glyphs in display order, across the runs
  for (const ShapedRun& run : runs) {
    for (const ShapedGlyph& g : run.glyphs) {
      const size_t i = rtl ? count - 1 - k : k;
      ++k;
      const int glyph = g.glyphId;
      const int advance = g.advance;
      rs.CharWidth[i] = advance;
      if (advance >= 65535) rs.IsValidCharWidth = false;
      if (advance != kNoAdvance) rs.Width += advance;

      if (dropsHidden && glyph == kArialHiddenGlyph) continue;
      const int registered = RegisteredIndex(glyph);
      if (registered < 0) {
        int unicode = oneGlyphPerChar ? str[i] : Metrics().defaultChar;
        if (FForceAnsi) unicode &= 0xFF;
        Register(glyph, advance, unicode);
      } else if (FIsSingleCharacterWidth) {
        // A face whose characters keep one width everywhere: the width a glyph was registered
        // with is the one the font's width array gives it, so the line is measured with it too.
        const int width = Widths[static_cast<size_t>(registered)];
        if (advance != kNoAdvance) rs.Width -= advance;
        if (width != kNoAdvance) rs.Width += width;
        rs.CharWidth[i] = width;
      }
      rs.Data += static_cast<char16_t>(glyph);
    }
  }
  return rs;
}

void TrpExportFont::PrePass(std::u16string_view str, bool IsIndices) {
  if (FPrePassed.empty()) FPrePassed.assign(0x10000, false);
  for (size_t i = 0; i < str.size();) {
    const size_t n = charLength(str, i);
    // A character shaped alone always gives the same glyphs, so once is enough.
    if (n == 1 && FPrePassed[str[i]]) {
      ++i;
      continue;
    }
    RemapCore(str.substr(i, n), false, IsIndices);
    if (n == 1) FPrePassed[str[i]] = true;
    i += n;
  }
}

TRemapedString TrpExportFont::SoftRemapString(std::u16string_view str, bool rtl, bool IsIndices) {
  if (str.empty()) return {};
  constexpr size_t kMaxRemembered = 8192;
  auto& remembered = FRemapped[rtl ? 1 : 0];
  const bool remember = !IsIndices;
  if (remember) {
    if (const auto it = remembered.find(std::u16string(str)); it != remembered.end())
      return it->second;
  }
  if (FIsSingleCharacterWidth && !hasDevanagari(str)) PrePass(str, IsIndices);
  FIsLigatureless = IsLigaturelessFace(SourceFont.Name);

  TRemapedString rs = RemapCore(str, rtl, IsIndices);
  if (FIsLigatureless && rs.IsHasLigatures) {
    // Drawn as separate characters: each character shaped by itself.
    rs = TRemapedString();
    for (size_t i = 0; i < str.size();) {
      const size_t n = charLength(str, i);
      const TRemapedString part = RemapCore(str.substr(i, n), false, IsIndices);
      rs.Data += part.Data;
      rs.CharWidth.insert(rs.CharWidth.end(), part.CharWidth.begin(), part.CharWidth.end());
      rs.Width += part.Width;
      rs.IsValidCharWidth = rs.IsValidCharWidth && part.IsValidCharWidth;
      i += n;
    }
    rs.IsHasLigatures = false;
  }
  setSpaces(str, rs);
  if (remember) {
    if (remembered.size() >= kMaxRemembered) remembered.clear();
    remembered.emplace(str, rs);
  }
  return rs;
}

}  // namespace pedido
