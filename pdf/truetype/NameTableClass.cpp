/*
 * Collects the name records of the Windows Unicode BMP encoding as raw UTF-16BE slices. They are
 * decoded only on lookup, by name ID alone or by name ID plus a case-insensitive match against
 * wanted text. The records keep their table order, which decides the first and last matches.
 */
#include "pdf/truetype/NameTableClass.h"

namespace pedido::truetype {

namespace {

constexpr std::uint16_t kPlatformWindows = 3;
constexpr std::uint16_t kEncodingUnicodeBmp = 1;
constexpr std::size_t kRecordSize = 12;

std::u16string decodeUtf16Be(Bytes text) {
  std::u16string s;
  s.reserve(text.size() / 2);
  // An odd trailing byte is dropped.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    s.push_back(char16_t(text[i] << 8 | text[i + 1]));
  return s;
}

// Locale-independent folding of ASCII and Latin-1 capitals.
char16_t foldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  // Latin-1 capitals from 0xC0 to 0xDE lie 32 below their small forms. 0xD7, the multiplication
  // sign, is left alone because 0xF7 is the division sign, not its small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

}  // namespace

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  }
  return true;
}

NameTableClass::NameTableClass(const TableEntry& entry, Bytes data) : TrueTypeTable(entry, data) {
  const std::uint16_t count = readU16(data, 2);
  const std::uint16_t stringOffset = readU16(data, 4);
  for (std::uint16_t i = 0; i < count; ++i) {
    // Each record is 12 bytes after the 6-byte header: platform, encoding, language, nameID,
    // length and offset.
    const std::size_t at = 6 + std::size_t(i) * kRecordSize;
    if (readU16(data, at) != kPlatformWindows || readU16(data, at + 2) != kEncodingUnicodeBmp) {
      continue;
    }
    const std::uint16_t nameID = readU16(data, at + 6);
    const std::uint16_t length = readU16(data, at + 8);
    const std::uint16_t offset = readU16(data, at + 10);
    // The offset counts from the start of string storage. slice throws if a string runs outside
    // the table.
    records_.push_back({nameID, slice(data, std::size_t(stringOffset) + offset, length)});
  }
}

std::u16string NameTableClass::GetName(std::uint16_t nameID,
                                       std::optional<std::u16string_view> wanted) const {
  const Record* last = nullptr;
  for (const Record& r : records_) {
    if (r.nameID != nameID) continue;
    std::u16string text = decodeUtf16Be(r.text);
    if (!wanted || equalsIgnoringCase(text, *wanted)) return text;
    // Remembered so that, when no record equals the wanted text, the last record of the ID is
    // still returned.
    last = &r;
  }
  return last ? decodeUtf16Be(last->text) : std::u16string();
}

}  // namespace pedido::truetype
