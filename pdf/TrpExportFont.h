#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pdf/TRemapedString.h"
#include "platform/fonts/FontFace.h"
#include "platform/fonts/FontTypes.h"
#include "report/model/TrpFont.h"

namespace pedido {

namespace truetype {
class TrueTypeCollection;
class TrueTypeFont;
struct CopiedTable;
}  // namespace truetype

// A font of the document as the writer embeds it: the face behind a report font (face name and
// style), the glyphs used so far with their widths and Unicode values, and the font file that
// is reduced to those glyphs when the document is finished.
//
// Glyph ids are the character codes of the embedded font, so what text output writes and what
// gets embedded must come from the same face: the face the platform resolved for the name.
class TrpExportFont {
 public:
  // `face`: the face to use; none means the font service's face for the font's name and style.
  explicit TrpExportFont(const TrpFont& font = TrpFont(),
                         std::shared_ptr<const FontFace> face = nullptr);
  virtual ~TrpExportFont();
  TrpExportFont(const TrpExportFont&) = delete;
  TrpExportFont& operator=(const TrpExportFont&) = delete;

  // One line of text as glyphs of this font, registering every glyph it uses. `IsIndices`:
  // the characters already are glyph ids.
  TRemapedString SoftRemapString(std::u16string_view str, bool rtl, bool IsIndices = false);

  // The font's PDF name ("Arial,Bold"; the substitute's family name when the face was
  // substituted).
  std::string GetFontName();

  // Reduces the font file to the used glyphs and takes the final widths from the reduction.
  // Runs once, when the font is written.
  void PackTTFFont();

  // Whether the font file is an OpenType font with PostScript (CFF) outlines, which is
  // embedded as it is and described as such.
  bool HasPostScriptOutlines();

  // The resolved face, its outline metrics and its fetched (and parsed) font file, each on
  // first use.
  const FontFace& Face();
  const OutlineMetrics& Metrics();
  void FetchFontData();

  // The shaping step; the platform's shaper over Face() unless replaced.
  std::function<std::vector<ShapedRun>(std::u16string_view, bool)> Shaper;

  bool FForceAnsi = false;
  bool FLigatureFound = false;
  std::string FName;  // resource name, "/F" and the index in the document font list
  bool PackFont = true;
  double PDFdpi_divider = 0;
  double FDpiFX = 0;
  bool FIsLigatureless = false;
  bool FIsSingleCharacterWidth = false;
  TrpFont SourceFont;  // the view's font; its face is measured at an em of 1000 pixels

  // Per used glyph, in order of first use.
  std::vector<int> Widths;  // thousandths of an em, -1 for no advance of its own
  std::vector<int> UsedAlphabet;
  std::vector<int> UsedAlphabetUnicode;

  std::unique_ptr<truetype::TrueTypeCollection> TrueTypeTables;
  truetype::TrueTypeFont* ttf = nullptr;
  // The font program: the face's file as fetched, the reduced font once packed.
  std::span<const uint8_t> FontData;
  size_t FontDataSize = 0;
  // The tables the packed font holds as they are in the font file (none before packing).
  const std::vector<truetype::CopiedTable>& CopiedTables() const;

 private:
  // One pass over a line: shape it, then register and collect its glyphs.
  TRemapedString RemapCore(std::u16string_view str, bool rtl, bool IsIndices);
  std::vector<ShapedRun> ShapeIndices(std::u16string_view str);
  void PrePass(std::u16string_view str, bool IsIndices);
  // Whether shaping `str` can drop the face's glyph 667 (Arial's own face only).
  bool DropsGlyph667();
  // Index of `glyph` in UsedAlphabet, -1 when not registered.
  int RegisteredIndex(int glyph) const;
  void Register(int glyph, int width, int unicode);

  std::shared_ptr<const FontFace> FFace;
  std::unique_ptr<OutlineMetrics> FTextMetric;
  bool FFontDataFetched = false;
  int FDropsGlyph667 = -1;           // unknown until the font file is parsed
  std::vector<uint8_t> FPackedData;  // what FontData shows once packed
  std::vector<int> FGlyphSlots;      // glyph id -> index in UsedAlphabet + 1, 0 = none
  std::vector<bool> FPrePassed;      // UTF-16 unit -> already registered alone
  // Lines already remapped. Once a line has been remapped all its glyphs are registered, so
  // remapping it again gives the same result; report pages repeat many texts.
  std::unordered_map<std::u16string, TRemapedString> FRemapped[2];
};

}  // namespace pedido
