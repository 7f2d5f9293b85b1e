#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/truetype/CmapTableClass.h"
#include "pdf/truetype/FontHeaderClass.h"
#include "pdf/truetype/GlyphSubstitutionClass.h"
#include "pdf/truetype/GlyphTableClass.h"
#include "pdf/truetype/HorizontalHeaderClass.h"
#include "pdf/truetype/HorizontalMetrixClass.h"
#include "pdf/truetype/IndexToLocationClass.h"
#include "pdf/truetype/KerningTableClass.h"
#include "pdf/truetype/MaximumProfileClass.h"
#include "pdf/truetype/NameTableClass.h"
#include "pdf/truetype/OS2WindowsMetricsClass.h"
#include "pdf/truetype/PostScriptClass.h"
#include "pdf/truetype/PreProgramClass.h"
#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// The header of a table directory.
struct OffsetTable {
  std::uint32_t sfntversion = 0;
  std::uint16_t numTables = 0;
  std::uint16_t searchRange = 0;
  std::uint16_t entrySelector = 0;
  std::uint16_t rangeShift = 0;
};

// A table a reduced font holds as it is in the source file: its place in the reduced font
// (`length` with the padding to four bytes, which is zeros) and its bytes in the source.
struct CopiedTable {
  std::size_t offset = 0;
  std::size_t length = 0;
  Bytes source;
};

// One face of a fetched font file. Glyph ids are never renumbered: reducing the face keeps the
// used glyphs (and what composites draw on) under their ids and empties the others, so a PDF
// font can map its character codes to glyphs by identity.
class TrueTypeFont : protected TTF_Helpers {
 public:
  // The face whose table directory starts at `directoryOffset` of `file`; table offsets
  // count from the start of `file`, also inside a collection. `file` must outlive the face.
  TrueTypeFont(Bytes file, std::size_t directoryOffset)
      : beginfile_ptr(file), selector_ptr(directoryOffset) {}
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  // Reads the directory and the known tables (once). Fails on a corrupt face.
  void PrepareFont();
  bool prepared() const { return prepared_; }

  // Name records (see NameTableClass::GetName); empty without a 'name' table.
  std::u16string GetName(std::uint16_t nameID,
                         std::optional<std::u16string_view> wanted = std::nullopt) const;
  std::u16string GetFamilyName() const { return GetName(NameTableClass::kFamilyName); }
  std::u16string GetFullName() const { return GetName(NameTableClass::kFullName); }
  std::u16string GetPostScriptName() const { return GetName(NameTableClass::kPostScriptName); }

  void AddCharacterToKeepList(std::uint16_t glyph) { ListOfUsedGlyphs.insert(glyph); }
  // The face reduced to the kept glyphs, as a standalone font file. The source bytes are not
  // changed, so the face can be read (and reduced) again.
  std::vector<std::uint8_t> PackFont();
  // The tables the last PackFont wrote as their source bytes.
  std::vector<CopiedTable> CopiedTables;
  // The tables every reduction of the prepared face copies whole, whatever glyphs it keeps
  // (their offsets in a reduced font are not known here: 0).
  std::vector<CopiedTable> TablesCopiedWhole() const;
  // Width of `glph` in thousandths of an em as recorded by the last PackFont; 0 when it was
  // not recorded.
  std::int32_t get_GlyphWidth(std::uint16_t glph) const;

  Bytes beginfile_ptr;
  std::size_t selector_ptr;
  OffsetTable dir;

  CmapTableClass* cmap_table = nullptr;
  FontHeaderClass* font_header = nullptr;
  GlyphTableClass* glyph_table = nullptr;
  GlyphSubstitutionClass* gsub_table = nullptr;
  HorizontalHeaderClass* horizontal_header = nullptr;
  HorizontalMetrixClass* horizontal_metrix_table = nullptr;
  IndexToLocationClass* index_to_location = nullptr;
  KerningTableClass* kerning_table = nullptr;
  NameTableClass* name_table = nullptr;
  PostScriptClass* postscript = nullptr;
  MaximumProfileClass* profile = nullptr;
  OS2WindowsMetricsClass* windows_metrix = nullptr;
  PreProgramClass* preprogram_table = nullptr;

  // Every kept table in directory order; owns the tables the pointers above name.
  std::vector<std::unique_ptr<TrueTypeTable>> ListOfTables;
  std::set<std::uint16_t> ListOfUsedGlyphs;
  std::vector<std::uint16_t> Indices;
  std::vector<std::int32_t> GlyphWidths;
  // Set by the face choice when no face had the requested name.
  std::u16string FSubstitutionName;

 private:
  bool prepared_ = false;
};

}  // namespace pedido::truetype
