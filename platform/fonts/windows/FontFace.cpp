// A face as GDI gives it: looked up by family and style, its whole file or collection read
// with GetFontData, glyph indices and advances from a font made at an em of the face's design
// units, so they are design units exactly.
#include "platform/fonts/FontFace.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Utf.h"
#include "platform/fonts/FontFaceImpl.h"
#include "platform/fonts/SimpleGlyphs.h"

namespace pedido {

struct FontFace::Impl::Native {
  HDC dc = nullptr;
  HFONT font = nullptr;  // selected into `dc`, at an em of the face's units per em

  ~Native() {
    if (dc) DeleteDC(dc);
    if (font) DeleteObject(font);
  }
};

namespace {

constexpr DWORD tableTag(const char (&tag)[5]) {
  return static_cast<DWORD>(static_cast<uint8_t>(tag[0])) |
         static_cast<DWORD>(static_cast<uint8_t>(tag[1])) << 8 |
         static_cast<DWORD>(static_cast<uint8_t>(tag[2])) << 16 |
         static_cast<DWORD>(static_cast<uint8_t>(tag[3])) << 24;
}

HFONT createFont(std::string_view family, bool bold, bool italic, int emPixels) {
  LOGFONTW lf{};
  lf.lfHeight = -emPixels;  // negative: the em height, not the cell height
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = italic ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  const std::u16string name = utf8ToUtf16(family);
  const size_t length = std::min(name.size(), static_cast<size_t>(LF_FACESIZE - 1));
  std::memcpy(lf.lfFaceName, name.data(), length * sizeof(char16_t));
  return CreateFontIndirectW(&lf);
}

// The outline metrics of the font selected into `dc`, with the strings they point to.
std::vector<uint8_t> outlineTextMetrics(HDC dc) {
  const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
  if (size == 0) return {};
  std::vector<uint8_t> buffer(size);
  if (GetOutlineTextMetricsW(dc, size, reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data())) == 0)
    return {};
  return buffer;
}

std::string metricString(const std::vector<uint8_t>& buffer, PSTR offset) {
  const auto at = reinterpret_cast<uintptr_t>(offset);
  if (at == 0 || at >= buffer.size()) return {};
  return utf16ToUtf8(reinterpret_cast<const char16_t*>(buffer.data() + at));
}

// Whole table `tag` of the selected face, or nothing when the face has none.
std::vector<uint8_t> fontTable(HDC dc, DWORD tag) {
  const DWORD size = GetFontData(dc, tag, 0, nullptr, 0);
  if (size == GDI_ERROR || size == 0) return {};
  std::vector<uint8_t> bytes(size);
  if (GetFontData(dc, tag, 0, bytes.data(), size) != size) return {};
  return bytes;
}

uint32_t readU32(const std::vector<uint8_t>& b, size_t at) {
  return at + 4 <= b.size() ? uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 |
                                  uint32_t{b[at + 2]} << 8 | b[at + 3]
                            : 0;
}
uint16_t readU16(const std::vector<uint8_t>& b, size_t at) {
  return at + 2 <= b.size() ? static_cast<uint16_t>(b[at] << 8 | b[at + 1]) : 0;
}

// Which face of a collection GDI chose: the one whose 'head' table is the selected face's.
int faceIndexInCollection(const std::vector<uint8_t>& collection,
                          const std::vector<uint8_t>& head) {
  const uint32_t faces = readU32(collection, 8);
  for (uint32_t i = 0; i < faces && i < 0x10000; ++i) {
    const size_t directory = readU32(collection, 12 + 4 * size_t{i});
    const uint16_t tables = readU16(collection, directory + 4);
    for (uint16_t t = 0; t < tables; ++t) {
      const size_t record = directory + 12 + 16 * size_t{t};
      if (readU32(collection, record) != 0x68656164) continue;  // 'head'
      const size_t offset = readU32(collection, record + 8);
      const size_t length = readU32(collection, record + 12);
      if (length == head.size() && offset + length <= collection.size() &&
          std::equal(head.begin(), head.end(), collection.begin() + offset))
        return static_cast<int>(i);
    }
  }
  return 0;
}

// The metrics the Linux build reads from the face's tables. GDI's outline metrics at an em of
// the design units give most of them as they stand in the tables; the italic angle and the
// widest advance are read from 'post' and 'hhea', because GDI derives its own values there
// (Wine's slant is 0, its widest character the bounding box's width).
OutlineMetrics readOutlineMetrics(HDC dc, const OUTLINETEXTMETRICW& otm) {
  const int upem = static_cast<int>(otm.otmEMSquare);
  const auto em = [upem](int64_t v) { return scaleToEm(v, upem, 1000); };
  const TEXTMETRICW& tm = otm.otmTextMetrics;
  OutlineMetrics m;
  m.ascent = em(tm.tmAscent);
  m.descent = -em(tm.tmDescent);
  m.cellHeight = m.ascent - m.descent;
  m.internalLeading = m.cellHeight - 1000;
  m.typoAscender = em(otm.otmAscent);
  m.typoDescender = em(otm.otmDescent);
  m.lineGap = em(otm.otmLineGap);
  m.capHeight = em(otm.otmsCapEmHeight);
  m.bboxLeft = em(otm.otmrcFontBox.left);
  m.bboxBottom = em(otm.otmrcFontBox.bottom);
  m.bboxRight = em(otm.otmrcFontBox.right);
  m.bboxTop = em(otm.otmrcFontBox.top);
  m.avgCharWidth = em(tm.tmAveCharWidth);
  m.maxCharWidth = em(tm.tmMaxCharWidth);
  m.weight = static_cast<int32_t>(tm.tmWeight);
  m.defaultChar = static_cast<char16_t>(tm.tmDefaultChar);
  if (const auto post = fontTable(dc, tableTag("post")); post.size() >= 16) {
    const auto fixed = static_cast<int32_t>(readU32(post, 4));  // 16.16 degrees
    m.italicAngle = static_cast<int32_t>(std::lround(fixed / 65536.0 * 10));
    m.fixedPitch = readU32(post, 12) != 0;
  }
  if (const auto hhea = fontTable(dc, tableTag("hhea")); hhea.size() >= 12)
    m.maxCharWidth = em(readU16(hhea, 10));
  m.isTrueType = GetFontData(dc, tableTag("glyf"), 0, nullptr, 0) != GDI_ERROR;
  return m;
}

}  // namespace

FontFace::Impl::~Impl() {
  simpleGlyphs.reset();  // before the font it was read from
  if (hbFont) hb_font_destroy(hbFont);
}

std::shared_ptr<const FontFace> FontFace::open(const std::string& path, int) {
  throw EFontError("Font files are found by family name on this system, not by path: " + path);
}

std::shared_ptr<const FontFace> FontFace::openInstalled(std::string_view family, bool bold,
                                                        bool italic) {
  auto impl = std::make_unique<Impl>();
  impl->native = std::make_unique<Impl::Native>();
  Impl::Native& native = *impl->native;
  native.dc = CreateCompatibleDC(nullptr);
  const std::string name(family);
  if (!native.dc) throw EFontError("Cannot create a measuring surface for " + name);

  // A first font tells the em square; the face is then made at that em.
  HFONT probe = createFont(family, bold, italic, 2048);
  if (!probe) throw EFontError("No installed font for " + name);
  SelectObject(native.dc, probe);
  std::vector<uint8_t> metrics = outlineTextMetrics(native.dc);
  auto* otm = reinterpret_cast<const OUTLINETEXTMETRICW*>(metrics.data());
  const int upem = metrics.empty() ? 0 : static_cast<int>(otm->otmEMSquare);
  if (upem <= 0) {
    SelectObject(native.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(probe);
    throw EFontError("No installed outline font for " + name);
  }
  if (upem == 2048) {
    native.font = probe;
  } else {
    native.font = createFont(family, bold, italic, upem);
    SelectObject(native.dc, native.font);
    DeleteObject(probe);
    metrics = outlineTextMetrics(native.dc);
    otm = reinterpret_cast<const OUTLINETEXTMETRICW*>(metrics.data());
    if (metrics.empty()) throw EFontError("No outline metrics for " + name);
  }

  const DWORD collectionSize = GetFontData(native.dc, tableTag("ttcf"), 0, nullptr, 0);
  impl->collection = collectionSize != GDI_ERROR;
  const DWORD table = impl->collection ? tableTag("ttcf") : 0;
  const DWORD size = GetFontData(native.dc, table, 0, nullptr, 0);
  if (size == GDI_ERROR || size == 0) throw EFontError("Cannot read the font file of " + name);
  auto file = std::make_shared<std::vector<uint8_t>>(size);
  if (GetFontData(native.dc, table, 0, file->data(), size) != size)
    throw EFontError("Cannot read the font file of " + name);
  impl->bytes = *file;
  impl->storage = file;
  if (impl->collection)
    impl->index = faceIndexInCollection(*file, fontTable(native.dc, tableTag("head")));

  impl->family = metricString(metrics, otm->otmpFamilyName);
  impl->style = metricString(metrics, otm->otmpStyleName);
  impl->path = metricString(metrics, otm->otmpFaceName);  // "Liberation Sans Bold"
  impl->bold = (otm->otmfsSelection & (1u << 5)) != 0;
  impl->italic = (otm->otmfsSelection & 1u) != 0;
  impl->unitsPerEm = upem;
  impl->winAscent = otm->otmTextMetrics.tmAscent;
  impl->winDescent = otm->otmTextMetrics.tmDescent;
  impl->metrics = readOutlineMetrics(native.dc, *otm);
  return std::shared_ptr<const FontFace>(new FontFace(std::move(impl)));
}

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

const std::string& FontFace::familyName() const { return impl_->family; }
const std::string& FontFace::styleName() const { return impl_->style; }
const std::string& FontFace::filePath() const { return impl_->path; }
int FontFace::faceIndex() const { return impl_->index; }
bool FontFace::bold() const { return impl_->bold; }
bool FontFace::italic() const { return impl_->italic; }
int FontFace::unitsPerEm() const { return impl_->unitsPerEm; }
std::span<const uint8_t> FontFace::fileBytes() const { return impl_->bytes; }
bool FontFace::inCollection() const { return impl_->collection; }
const std::optional<OutlineMetrics>& FontFace::outlineMetrics() const { return impl_->metrics; }

int32_t FontFace::cellHeightAt(int32_t ppem) const {
  return scaleToEm(impl_->winAscent, impl_->unitsPerEm, ppem) +
         scaleToEm(impl_->winDescent, impl_->unitsPerEm, ppem);
}

uint16_t FontFace::glyphIndex(char32_t ch) const {
  if (ch > 0xFFFF) {
    // GDI maps single UTF-16 units only; the face's own character map answers beyond them.
    hb_codepoint_t glyph = 0;
    hb_font_t* font = impl_->shapingFont();
    return hb_font_get_nominal_glyph(font, ch, &glyph) && glyph <= 0xFFFF
               ? static_cast<uint16_t>(glyph)
               : 0;
  }
  std::lock_guard lock(impl_->mutex);
  const WCHAR unit = static_cast<WCHAR>(ch);
  WORD glyph = 0;
  if (GetGlyphIndicesW(impl_->native->dc, &unit, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) != 1 ||
      glyph == 0xFFFF)
    return 0;
  return glyph;
}

int32_t FontFace::advanceUnits(uint16_t glyph) const {
  std::lock_guard lock(impl_->mutex);
  INT advance = 0;
  if (!GetCharWidthI(impl_->native->dc, glyph, 1, nullptr, &advance)) return 0;
  return advance;
}

}  // namespace pedido
