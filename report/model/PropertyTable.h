#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exception.h"
#include "report/model/PropertyInfo.h"

namespace pedido {

class TrpComponent;

// A stored template or property value that cannot be read.
PEDIDO_DECLARE_EXCEPTION(ETemplateError, Exception);

// The property machinery has three parts, one source file each: the generic operations over
// the published-property tables (PropertyTable.cpp), the stored text form of values
// (PropertyText.cpp) and the binary difference records of the prepared-page store
// (PropertyRecords.cpp).

// Generic operations over the published-property tables.

// The property of that name in the object's table (exact match), or nullptr.
const PropertyInfo* findProperty(const TrpComponent& obj, std::string_view name);
int propertyIndex(const PropertyTable& table, std::string_view name);

bool propertyEquals(const PropertyInfo& p, const TrpComponent& a, const TrpComponent& b);
bool propertyIsDefault(const PropertyInfo& p, const TrpComponent& obj);
void copyProperty(const PropertyInfo& p, TrpComponent& dst, const TrpComponent& src);
void resetProperty(const PropertyInfo& p, TrpComponent& obj);

// Copies every property of Src present in Dst's table.
void assignProperties(TrpComponent& dst, const TrpComponent& src);

// Stored text form: numbers in "C" notation (doubles shortest round-trip), enumerations by
// value name, sets as "a,b", colours as decimal numbers, text as UTF-8, lines joined by CR LF.
std::string propertyToText(const PropertyInfo& p, const TrpComponent& obj);
// Throws ETemplateError naming the property on a malformed value, a Double value that is not
// finite or one outside the property's limits (PropertyInfo::minValue, maxValue).
void propertyFromText(const PropertyInfo& p, TrpComponent& obj, std::string_view text);

// Splits at CR, LF or CR LF; a final line break adds no empty line.
std::vector<std::u16string> splitTextLines(std::u16string_view text);

// The differing properties as ' Name="value"' pairs, in table order (XML-escaped values).
std::string diffText(const TrpComponent& obj, const TrpComponent& base);

// Compact binary difference, for the prepared-page store: (property index, value) records
// of the stored properties in which Obj differs from Base (Base must be of Obj's class).
void writeDiff(const TrpComponent& obj, const TrpComponent& base, std::vector<uint8_t>& out);
// Applies records made by writeDiff for an object of the same class.
void applyDiff(TrpComponent& obj, const uint8_t* data, size_t size);
// Assign(Base) then applyDiff in one pass (Obj and Base of one class): the rebuild of a stored
// object. Throws ETemplateError on a damaged record.
void assignWithDiff(TrpComponent& obj, const TrpComponent& base, const uint8_t* data, size_t size);

// What a new object of Base's class lacks to equal Base: the stored properties in which Base
// differs from it, in table order, up to `fullFrom`, the first property set through a setter
// (which may change others) in which it differs; from there on every property counts.
struct FreshDifference {
  std::vector<uint16_t> differing;
  size_t fullFrom = 0;
};
FreshDifference freshDifference(const TrpComponent& base);
// assignWithDiff for an object as its class creates it, given `diff` = freshDifference(Base):
// the same result, without copying the many properties in which Base equals a new object.
void assignFreshWithDiff(TrpComponent& fresh, const TrpComponent& base, const FreshDifference& diff,
                         const uint8_t* data, size_t size);

}  // namespace pedido
