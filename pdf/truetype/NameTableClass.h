#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'name': the Windows Unicode records (platform 3, encoding 1), whatever their language.
class NameTableClass : public TrueTypeTable {
 public:
  static constexpr std::uint16_t kFamilyName = 1;
  static constexpr std::uint16_t kFullName = 4;
  static constexpr std::uint16_t kPostScriptName = 6;

  NameTableClass(const TableEntry& entry, Bytes data);

  // With no wanted text: the first record of `nameID`. With one: the first record equal to it
  // ignoring case, or else the last record of `nameID`. Empty when there is no record.
  std::u16string GetName(std::uint16_t nameID,
                         std::optional<std::u16string_view> wanted = std::nullopt) const;

 private:
  struct Record {
    std::uint16_t nameID;
    Bytes text;  // UTF-16BE
  };
  std::vector<Record> records_;
};

// Equality ignoring the case of Latin letters, as face names are compared.
bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace pedido::truetype
