#include "pdf/truetype/TrueTypeFont.h"

#include <algorithm>
#include <array>

#include "pdf/truetype/ReducedFontWriter.h"
#include "pdf/truetype/SubsetPlan.h"
#include "pdf/truetype/TrueTypeError.h"

namespace pedido::truetype {

namespace {

constexpr std::size_t kDirectoryHeader = 12;
constexpr std::size_t kDirectoryRecord = 16;

// Bitmap strikes, device metrics and the signature describe the whole source font and would
// be wrong (or invalid) for the reduced one.
constexpr std::array<std::uint32_t, 5> kSkippedTables = {
    makeTag("EBLC"), makeTag("EBDT"), makeTag("hdmx"), makeTag("VDMX"), makeTag("DSIG")};

bool isSkipped(std::uint32_t tag) {
  return std::find(kSkippedTables.begin(), kSkippedTables.end(), tag) != kSkippedTables.end();
}

// Builds the table objects of one directory: the known tags as their own classes, the rest
// as plain tables, all in directory order.
class TableSet {
 public:
  TableSet(Bytes file, std::vector<TableEntry> entries)
      : file_(file), entries_(std::move(entries)), tables_(entries_.size()) {}

  // Parses the table of `tag`, if any, as T.
  template <typename T, typename... Args>
  T* parse(std::uint32_t tag, Args... args) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].tag != tag || tables_[i]) continue;
      auto table = std::make_unique<T>(entries_[i], bytesOf(entries_[i]), args...);
      T* p = table.get();
      tables_[i] = std::move(table);
      return p;
    }
    return nullptr;
  }

  std::vector<std::unique_ptr<TrueTypeTable>> finish() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (!tables_[i])
        tables_[i] = std::make_unique<TrueTypeTable>(entries_[i], bytesOf(entries_[i]));
    }
    return std::move(tables_);
  }

 private:
  Bytes bytesOf(const TableEntry& e) const { return file_.subspan(e.offset, e.length); }

  Bytes file_;
  std::vector<TableEntry> entries_;
  std::vector<std::unique_ptr<TrueTypeTable>> tables_;
};

}  // namespace

void TrueTypeFont::PrepareFont() {
  if (prepared_) return;
  const Bytes file = beginfile_ptr;
  OffsetTable header;
  header.sfntversion = readU32(file, selector_ptr);
  // A face of a collection carries its own signature; the reduced font keeps it, so it must be
  // one a reader accepts. PostScript outlines get as far as the missing 'glyf'.
  if (header.sfntversion != 0x00010000 && header.sfntversion != makeTag("OTTO")) formatError();
  const std::uint16_t count = readU16(file, selector_ptr + 4);
  header.searchRange = readU16(file, selector_ptr + 6);
  header.entrySelector = readU16(file, selector_ptr + 8);
  header.rangeShift = readU16(file, selector_ptr + 10);

  std::vector<TableEntry> entries;
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = selector_ptr + kDirectoryHeader + i * kDirectoryRecord;
    TableEntry e{readU32(file, at), readU32(file, at + 4), readU32(file, at + 8),
                 readU32(file, at + 12)};
    if (isSkipped(e.tag)) continue;
    if (!fits(file, e.offset, e.length)) formatError();
    total += e.length;
    entries.push_back(e);
  }
  // Tables of one face do not overlap, so they cannot add up to more than the file; a
  // directory claiming otherwise would make the reduced font many times the source.
  if (total > file.size()) formatError();
  // A tag twice leaves it open which table a reader takes.
  std::vector<std::uint32_t> tags;
  for (const TableEntry& e : entries) tags.push_back(e.tag);
  std::sort(tags.begin(), tags.end());
  if (std::adjacent_find(tags.begin(), tags.end()) != tags.end()) formatError();
  header.numTables = std::uint16_t(entries.size());

  // Tag order, which is also the order of what each table needs from an earlier one.
  TableSet set(file, entries);
  auto* gsub = set.parse<GlyphSubstitutionClass>(makeTag("GSUB"));
  auto* os2 = set.parse<OS2WindowsMetricsClass>(makeTag("OS/2"));
  auto* cmap = set.parse<CmapTableClass>(makeTag("cmap"));
  auto* glyf = set.parse<GlyphTableClass>(makeTag("glyf"));
  auto* head = set.parse<FontHeaderClass>(makeTag("head"));
  auto* hhea = set.parse<HorizontalHeaderClass>(makeTag("hhea"));
  HorizontalMetrixClass* hmtx = nullptr;
  if (hhea) hmtx = set.parse<HorizontalMetrixClass>(makeTag("hmtx"), hhea->numberOfHMetrics);
  auto* kern = set.parse<KerningTableClass>(makeTag("kern"));
  IndexToLocationClass* loca = nullptr;
  if (head) loca = set.parse<IndexToLocationClass>(makeTag("loca"), head->indexToLocFormat);
  auto* maxp = set.parse<MaximumProfileClass>(makeTag("maxp"));
  auto* name = set.parse<NameTableClass>(makeTag("name"));
  auto* post = set.parse<PostScriptClass>(makeTag("post"));
  auto* prep = set.parse<PreProgramClass>(makeTag("prep"));

  // Nothing is kept from a face that fails half-way.
  dir = header;
  ListOfTables = set.finish();
  gsub_table = gsub;
  windows_metrix = os2;
  cmap_table = cmap;
  glyph_table = glyf;
  font_header = head;
  horizontal_header = hhea;
  horizontal_metrix_table = hmtx;
  kerning_table = kern;
  index_to_location = loca;
  profile = maxp;
  name_table = name;
  postscript = post;
  preprogram_table = prep;
  prepared_ = true;
}

std::u16string TrueTypeFont::GetName(std::uint16_t nameID,
                                     std::optional<std::u16string_view> wanted) const {
  return name_table ? name_table->GetName(nameID, wanted) : std::u16string();
}

std::vector<std::uint8_t> TrueTypeFont::PackFont() {
  PrepareFont();
  if (!glyph_table) throw TrueTypeError("Glyph table not found");
  if (!font_header || !index_to_location || !horizontal_metrix_table) formatError();

  const SubsetSource source{*glyph_table, *index_to_location, *horizontal_metrix_table,
                            font_header->unitsPerEm,
                            windows_metrix ? windows_metrix->xAvgCharWidth : std::int16_t(0)};
  SubsetPlan plan = planSubset(source, ListOfUsedGlyphs);
  glyph_table->Rebuild(plan.kept, *index_to_location);
  Indices = std::move(plan.Indices);
  GlyphWidths = std::move(plan.GlyphWidths);
  return writeReducedFont(*this, &CopiedTables);
}

std::vector<CopiedTable> TrueTypeFont::TablesCopiedWhole() const {
  std::vector<CopiedTable> tables;
  for (const auto& table : ListOfTables) {
    if (table->CopiedWhole()) tables.push_back({0, roundUp4(table->data().size()), table->data()});
  }
  return tables;
}

std::int32_t TrueTypeFont::get_GlyphWidth(std::uint16_t glph) const {
  const auto it = std::find(Indices.begin(), Indices.end(), glph);
  return it == Indices.end() ? 0 : GlyphWidths[std::size_t(it - Indices.begin())];
}

}  // namespace pedido::truetype
