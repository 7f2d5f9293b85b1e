#include "pdf/TrpExportFont.h"

#include <algorithm>
#include <cmath>

#include "pdf/FontFeatures.h"
#include "pdf/PdfErrors.h"
#include "pdf/PdfFontName.h"
#include "pdf/truetype/TrueTypeCollection.h"
#include "pdf/truetype/TrueTypeError.h"
#include "platform/core/Utf.h"
#include "platform/fonts/FontService.h"
#include "platform/fonts/TextShaper.h"

namespace pedido {

namespace {

// Pixels per inch of a new platform font object: the em of the measuring font is then
// 96 / ppi × 750 points, i.e. 1000 pixels, and advances come out in thousandths of an em.
constexpr double kFontPixelsPerInch = 96;

}  // namespace

TrpExportFont::TrpExportFont(const TrpFont& font, std::shared_ptr<const FontFace> face)
    : SourceFont(font), FFace(std::move(face)) {
  FDpiFX = 96 / kFontPixelsPerInch;
  PDFdpi_divider = 1 / (96 / kFontPixelsPerInch * 750);
  SourceFont.SetSize(static_cast<int>(std::nearbyint(96 / kFontPixelsPerInch * 750)));
  FIsSingleCharacterWidth = FontFeatures(SourceFont.Name).IsSingleCharacterWidth;
  Shaper = [this, scratch = std::make_shared<ShapingScratch>()](std::u16string_view text,
                                                                bool rtl) {
    return shapeText(Face(), text, rtl, ShapingPath::Any, *scratch);
  };
}

TrpExportFont::~TrpExportFont() = default;

const FontFace& TrpExportFont::Face() {
  if (!FFace) {
    FFace =
        FontService::instance().findFace(SourceFont.Name, SourceFont.bold(), SourceFont.italic());
  }
  return *FFace;
}

const OutlineMetrics& TrpExportFont::Metrics() {
  if (!FTextMetric) {
    FTextMetric = std::make_unique<OutlineMetrics>(FontService::instance().outlineMetrics(Face()));
  }
  return *FTextMetric;
}

void TrpExportFont::FetchFontData() {
  if (FFontDataFetched) return;
  const FontFace& face = Face();
  // A view, not a copy: the face keeps its file for as long as this font holds the face.
  FontData = face.fileBytes();
  FontDataSize = FontData.size();
  FFontDataFetched = true;
  if (!PackFont) return;
  try {
    TrueTypeTables = std::make_unique<truetype::TrueTypeCollection>();
    TrueTypeTables->Initialize(FontData);
    ttf = TrueTypeTables->LoadFont(utf8ToUtf16(SourceFont.Name), SourceFont.bold(),
                                   SourceFont.italic());
    // A substitute taken from a collection must be the face the glyph ids come from, which is
    // the one the font service opened, not necessarily the collection's first.
    auto& faces = TrueTypeTables->fonts_collection;
    const auto index = static_cast<size_t>(face.faceIndex());
    if (ttf && !ttf->FSubstitutionName.empty() && index < faces.size() &&
        faces[index].get() != ttf) {
      faces[index]->PrepareFont();
      faces[index]->FSubstitutionName = ttf->FSubstitutionName;
      ttf = faces[index].get();
    }
  } catch (const truetype::TrueTypeError& e) {
    throw EPdfError(std::string(e.what()) + " (" + face.filePath() + ")");
  }
}

bool TrpExportFont::DropsGlyph667() {
  if (FDropsGlyph667 < 0) {
    FetchFontData();
    // Glyph 667 is a glyph of Arial's own face that must not be shown; in any other face it is
    // an ordinary glyph, so the rule follows the family of the face actually embedded.
    const std::u16string family = ttf ? ttf->GetFamilyName() : utf8ToUtf16(Face().familyName());
    FDropsGlyph667 = family.starts_with(u"Arial") ? 1 : 0;
  }
  return FDropsGlyph667 == 1;
}

std::string TrpExportFont::GetFontName() {
  FetchFontData();
  // Without a parsed face (a font with PostScript outlines) the platform's family name stands in.
  const std::u16string family = ttf ? ttf->GetFamilyName() : utf8ToUtf16(Face().familyName());
  const bool substituted = ttf && !ttf->FSubstitutionName.empty();
  return pedido::GetFontName(SourceFont.Name, family, substituted, SourceFont.bold(),
                             SourceFont.italic());
}

void TrpExportFont::PackTTFFont() {
  FetchFontData();
  if (!ttf || !PackFont) return;
  std::vector<uint16_t> glyphs(UsedAlphabet.begin(), UsedAlphabet.end());
  try {
    FPackedData = TrueTypeTables->PackFont(*ttf, glyphs);
    FontData = FPackedData;
  } catch (const truetype::TrueTypeError& e) {
    throw EPdfError(std::string(e.what()) + " (" + Face().filePath() + ")");
  }
  FontDataSize = FontData.size();
  for (size_t i = 0; i < UsedAlphabet.size(); ++i) {
    const int unicode = UsedAlphabetUnicode[i];
    if (unicode == 0x20 || unicode == 0xA0 || Widths[i] == -1) continue;
    Widths[i] = ttf->get_GlyphWidth(static_cast<uint16_t>(UsedAlphabet[i]));
  }
}

const std::vector<truetype::CopiedTable>& TrpExportFont::CopiedTables() const {
  static const std::vector<truetype::CopiedTable> none;
  return ttf ? ttf->CopiedTables : none;
}

bool TrpExportFont::HasPostScriptOutlines() {
  FetchFontData();
  static constexpr uint8_t kSignature[] = {'O', 'T', 'T', 'O'};
  return FontDataSize >= 4 && std::equal(kSignature, kSignature + 4, FontData.begin());
}

int TrpExportFont::RegisteredIndex(int glyph) const {
  const auto g = static_cast<size_t>(glyph);
  return g < FGlyphSlots.size() ? FGlyphSlots[g] - 1 : -1;
}

void TrpExportFont::Register(int glyph, int width, int unicode) {
  const auto g = static_cast<size_t>(glyph);
  if (g >= FGlyphSlots.size()) FGlyphSlots.resize(g + 1, 0);
  FGlyphSlots[g] = static_cast<int>(UsedAlphabet.size()) + 1;
  UsedAlphabet.push_back(glyph);
  Widths.push_back(width);
  UsedAlphabetUnicode.push_back(unicode);
}

}  // namespace pedido
