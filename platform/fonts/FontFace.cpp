/*
 * Opens a font face for layout and metrics: the file is mapped read-only and handed to FreeType as
 * a memory face, so the mapping must live as long as the face. Names, style flags, units per em,
 * cell extent and outline metrics are read once in open and kept in Impl. Later glyph and advance
 * queries lock Impl's mutex around each FreeType call, since every caller shares the one FT_Face.
 */
#include "platform/fonts/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fcntl.h>
#include <freetype/ftadvanc.h>
#include <freetype/tttables.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/fonts/FontFaceImpl.h"
#include "platform/fonts/SimpleGlyphs.h"

namespace pedido {

struct FontFace::Impl::Native {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  ~Native() {
    if (face) FT_Done_Face(face);
    // The face is freed before the library that created it.
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

// The file mapped read-only, as FreeType maps the files it opens itself: the pages a run never
// reads (most of a face's outlines) are never loaded, and nothing is copied.
void mapFile(FontFace::Impl& impl, const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EFontError("Cannot open font file " + path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw EFontError("Cannot read font file " + path);
  }
  const auto size = static_cast<size_t>(st.st_size);
  // An empty file is refused before mmap, which does not accept a zero length.
  if (size == 0) {
    ::close(fd);
    throw EFontError("Not a usable font file: " + path);
  }
  // The descriptor is closed straight after mmap; the mapping stays valid without it and is
  // released by the deleter in storage, which keeps the size to unmap.
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) throw EFontError("Cannot read font file " + path);
  impl.storage = std::shared_ptr<const void>(
      mapped, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
  impl.bytes = {static_cast<const uint8_t*>(mapped), size};
}

bool startsWithTag(std::span<const uint8_t> bytes, const char* tag) {
  return bytes.size() >= 4 && std::equal(tag, tag + 4, bytes.begin());
}

// Metrics from the sfnt tables; none when the face lacks the tables a TrueType face has.
std::optional<OutlineMetrics> readOutlineMetrics(FontFace::Impl& f) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f.native->face, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f.native->face, FT_SFNT_HHEA));
  auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(f.native->face, FT_SFNT_HEAD));
  auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(f.native->face, FT_SFNT_POST));
  // FreeType reports a missing OS/2 table as version 0xFFFF; without OS/2, hhea and head there are
  // no metrics, while a missing post only leaves angle and pitch at their defaults.
  if (!os2 || os2->version == 0xFFFF || !hhea || !head) return std::nullopt;

  const int upem = f.unitsPerEm;
  const auto em = [upem](int64_t v) { return scaleToEm(v, upem, 1000); };
  OutlineMetrics m;
  m.ascent = em(f.winAscent);
  // Descent is negated so the cell height adds both extents: ascent 905 and descent -212 give
  // cellHeight 1117 and internalLeading 117, the cell's excess over one em.
  m.descent = -em(f.winDescent);
  m.cellHeight = m.ascent - m.descent;
  m.internalLeading = m.cellHeight - 1000;
  m.typoAscender = em(os2->sTypoAscender);
  m.typoDescender = em(os2->sTypoDescender);
  m.lineGap = em(os2->sTypoLineGap);
  m.capHeight = os2->version >= 2 ? em(os2->sCapHeight) : 0;
  m.bboxLeft = em(head->xMin);
  m.bboxBottom = em(head->yMin);
  m.bboxRight = em(head->xMax);
  m.bboxTop = em(head->yMax);
  if (post) {
    // 16.16 fixed degrees to tenths of a degree.
    const double degrees = static_cast<int32_t>(post->italicAngle) / 65536.0;
    m.italicAngle = static_cast<int32_t>(std::lround(degrees * 10));
    m.fixedPitch = post->isFixedPitch != 0;
  }
  m.avgCharWidth = em(os2->xAvgCharWidth);
  m.maxCharWidth = em(hhea->advance_Width_Max);
  m.weight = os2->usWeightClass;
  // A face that names no default character gets the one below its first character, as the
  // cell metrics of such faces have always reported it.
  const int first = os2->usFirstCharIndex;
  // Example: usFirstCharIndex 32 with no default character gives 31; a first index of 0 gives 0.
  m.defaultChar = static_cast<char16_t>(os2->version >= 2 && os2->usDefaultChar != 0
                                            ? os2->usDefaultChar
                                            : (first > 0 ? first - 1 : 0));
  FT_ULong length = 0;
  // A null buffer only asks for the length; the call succeeds exactly when the face has a glyf
  // table.
  m.isTrueType =
      FT_Load_Sfnt_Table(f.native->face, FT_MAKE_TAG('g', 'l', 'y', 'f'), 0, nullptr, &length) == 0;
  return m;
}

// Uses the OS/2 Windows extents when they exist and are not both zero, otherwise FreeType's
// ascender and negated descender. Must run before readOutlineMetrics, which reads winAscent and
// winDescent.
void readCellExtent(FontFace::Impl& f) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f.native->face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    f.winAscent = os2->usWinAscent;
    f.winDescent = os2->usWinDescent;
  } else {
    f.winAscent = f.native->face->ascender;
    f.winDescent = -f.native->face->descender;
  }
}

}  // namespace

FontFace::Impl::~Impl() {
  simpleGlyphs.reset();  // before the font it was read from
  if (hbFont) hb_font_destroy(hbFont);
}

std::shared_ptr<const FontFace> FontFace::open(const std::string& path, int index) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->index = index;
  mapFile(*impl, path);
  impl->collection = startsWithTag(impl->bytes, "ttcf");
  impl->native = std::make_unique<Impl::Native>();
  Impl::Native& native = *impl->native;
  // A throw from here on frees impl, which releases the face, the library and the mapping.
  if (FT_Init_FreeType(&native.library) != 0) throw EFontError("Cannot start the font rasterizer");
  if (FT_New_Memory_Face(native.library, impl->bytes.data(),
                         static_cast<FT_Long>(impl->bytes.size()), index, &native.face) != 0) {
    throw EFontError("Not a usable font file: " + path);
  }
  FT_Face face = native.face;
  // Bitmap-only faces and faces with zero units per em are refused; every metric here is counted
  // in those units.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
    throw EFontError("Font has no scalable outlines: " + path);
  // FreeType may leave the names null; they become empty strings.
  impl->family = face->family_name ? face->family_name : "";
  impl->style = face->style_name ? face->style_name : "";
  impl->bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  impl->italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  impl->unitsPerEm = face->units_per_EM;
  readCellExtent(*impl);
  impl->metrics = readOutlineMetrics(*impl);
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
  std::lock_guard lock(impl_->mutex);
  const FT_UInt glyph = FT_Get_Char_Index(impl_->native->face, ch);
  // A glyph id above 0xFFFF does not fit the 16-bit result and becomes 0.
  return glyph <= 0xFFFF ? static_cast<uint16_t>(glyph) : 0;
}

int32_t FontFace::advanceUnits(uint16_t glyph) const {
  std::lock_guard lock(impl_->mutex);
  FT_Fixed advance = 0;
  // FT_LOAD_NO_SCALE gives the advance in font units; a failed lookup yields 0.
  if (FT_Get_Advance(impl_->native->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return static_cast<int32_t>(advance);
}

}  // namespace pedido
