#include "pdf/truetype/TrueTypeCollection.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "pdf/truetype/TrueTypeError.h"

namespace pedido::truetype {

namespace {

constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
constexpr std::uint32_t kCollectionTag = makeTag("ttcf");
constexpr std::uint32_t kPostScriptOutlines = makeTag("OTTO");

// Japanese face names the platform reports, with the English names their fonts carry.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 5> kAliases = {{
    {u"ＭＳ ゴシック", u"MS Gothic"},
    {u"ＭＳ Ｐゴシック", u"MS PGothic"},
    {u"ＭＳ 明朝", u"MS Mincho"},
    {u"ＭＳ Ｐ明朝", u"MS PMincho"},
    {u"メイリオ", u"Meiryo"},
}};

std::u16string aliasOf(std::u16string_view name) {
  for (const auto& [face, alias] : kAliases) {
    if (face == name) return std::u16string(alias);
  }
  return {};
}

// The names a face may carry for the requested font: the face name with the style suffix,
// the same without a leading '@' (vertical-writing faces), and the aliases of both.
struct WantedNames {
  WantedNames(std::u16string_view name, bool bold, bool italic) : n(name) {
    if (!n.empty() && n.front() == u'@') n2 = n.substr(1);
    a = aliasOf(n);
    a2 = n2.empty() ? std::u16string() : aliasOf(n2);
    std::u16string suffix;
    if (bold) suffix += u" Bold";
    if (italic) suffix += u" Italic";
    if (a.empty()) n += suffix;
    if (!n2.empty() && a2.empty()) n2 += suffix;
  }

  // Exact comparison; an empty candidate names nothing, so a face without a name record does
  // not match every request.
  bool match(std::u16string_view faceName) const {
    if (faceName.empty()) return false;
    return faceName == n || faceName == a || faceName == n2 || faceName == a2;
  }

  std::u16string n, a, n2, a2;
};

}  // namespace

void TrueTypeCollection::Initialize(std::vector<std::uint8_t> FD) {
  fonts_collection.clear();
  data_ = std::move(FD);
  Initialize(std::span<const std::uint8_t>(data_));
}

void TrueTypeCollection::Initialize(std::span<const std::uint8_t> file) {
  fonts_collection.clear();
  const std::uint32_t signature = readU32(file, 0);
  if (signature == kTrueTypeVersion) {
    fonts_collection.push_back(std::make_unique<TrueTypeFont>(file, 0));
    return;
  }
  if (signature == kPostScriptOutlines) return;
  if (signature != kCollectionTag) throw TrueTypeError(kFormatError);

  const std::uint32_t version = readU32(file, 4);
  if (version != 0x00010000 && version != 0x00020000) {
    throw TrueTypeError("Unknown font collection version");
  }
  const std::uint32_t numFonts = readU32(file, 8);
  slice(file, 12, std::size_t(numFonts) * 4);  // the offsets must all be there
  for (std::uint32_t i = 0; i < numFonts; ++i) {
    fonts_collection.push_back(std::make_unique<TrueTypeFont>(file, readU32(file, 12 + 4 * i)));
  }
}

TrueTypeFont* TrueTypeCollection::LoadFont(std::u16string_view name, bool bold, bool italic) {
  if (fonts_collection.empty()) return nullptr;
  const WantedNames wanted(name, bold, italic);
  // Each lookup prefers the record equal to the name read just before it.
  std::optional<std::u16string> lastRead;
  for (const auto& face : fonts_collection) {
    face->PrepareFont();
    face->FSubstitutionName.clear();
    std::u16string fullName = face->GetName(NameTableClass::kFullName, lastRead);
    if (wanted.match(fullName)) return face.get();
    std::u16string familyName = face->GetName(
        NameTableClass::kFamilyName,
        fullName.empty() ? std::nullopt : std::optional<std::u16string_view>(fullName));
    if (wanted.match(familyName)) return face.get();
    lastRead = familyName.empty() ? std::nullopt : std::optional(std::move(familyName));
  }
  TrueTypeFont* first = fonts_collection.front().get();
  first->FSubstitutionName = wanted.n + u" - " + first->GetFullName();
  return first;
}

std::vector<std::uint8_t> TrueTypeCollection::PackFont(
    TrueTypeFont& ttf, std::span<const std::uint16_t> UsedAlphabet) {
  for (std::uint16_t glyph : UsedAlphabet) ttf.AddCharacterToKeepList(glyph);
  return ttf.PackFont();
}

}  // namespace pedido::truetype
