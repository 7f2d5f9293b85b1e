/*
 * Encodes and decodes the binary difference records of the prepared-page store. writeDiff emits,
 * in table order, the index of each stored property in which an object differs from its base,
 * followed by the value. The apply functions read these records back through the same property
 * table. assignWithDiff and assignFreshWithDiff merge the records with a copy from the base in one
 * ascending walk, so each property is set once and setter order holds. Malformed input throws
 * ETemplateError.
 */
#include "report/model/PropertyTable.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "report/model/TrpComponent.h"

namespace pedido {

namespace {

// Varint and value coding of the binary difference records.
void putVarint(std::vector<uint8_t>& out, uint64_t v) {
  // The encoding stores seven bits per byte, lowest group first, with the high bit set on every
  // byte but the last; for example, 300 gives 0xAC, 0x02.
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// The length prefix counts UTF-16 code units, and the units follow as two bytes each in memory
// byte order, which is how Reader::text reads them.
void putText(std::vector<uint8_t>& out, std::u16string_view text) {
  putVarint(out, text.size());
  const size_t at = out.size();
  out.resize(at + text.size() * 2);
  if (!text.empty()) std::memcpy(out.data() + at, text.data(), text.size() * 2);
}

void putBytes(std::vector<uint8_t>& out, std::string_view text) {
  putVarint(out, text.size());
  out.insert(out.end(), text.begin(), text.end());
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool atEnd() const { return p_ == end_; }
  uint64_t varint() {
    uint64_t v = 0;
    // A varint takes at most ten bytes (shifts 0 to 63); a continuation bit on the tenth byte
    // makes the record corrupt.
    for (int shift = 0; shift < 64; shift += 7) {
      need(1);
      const uint8_t b = *p_++;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return v;
    }
    fail();
  }
  double number() {
    need(8);
    double v;
    std::memcpy(&v, p_, 8);
    p_ += 8;
    return v;
  }
  std::u16string text() {
    const uint64_t n = varint();
    // The unit count is compared with half the remaining bytes, so a huge count cannot overflow n
    // * 2.
    if (n > static_cast<uint64_t>(end_ - p_) / 2) fail();
    std::u16string s(n, u'\0');
    if (n != 0) std::memcpy(s.data(), p_, n * 2);
    p_ += n * 2;
    return s;
  }
  std::string_view bytes() {
    const uint64_t n = varint();
    need(n);
    // The view points into the caller's buffer and is valid only while that buffer lives; the
    // setters receive it at once.
    std::string_view s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }

 private:
  void need(uint64_t n) {
    if (n > static_cast<uint64_t>(end_ - p_)) fail();
  }
  [[noreturn]] static void fail() { throw ETemplateError("Corrupt prepared object record"); }
  const uint8_t* p_;
  const uint8_t* end_;
};

// Maps signed values to unsigned ones so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3, and unzigzag(3) = 1 ^ -1 = -2.
uint64_t zigzag(int64_t v) {
  return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// Reads the value of one record and sets it.
void applyRecord(const PropertyInfo& p, TrpComponent& obj, Reader& in, size_t size) {
  if (isIntegerKind(p.kind)) return p.setInt(obj, unzigzag(in.varint()));
  switch (p.kind) {
    case PropKind::Double:
      return p.setDouble(obj, in.number());
    case PropKind::String:
      return p.setString(obj, in.bytes());
    case PropKind::Text:
      return p.setText(obj, in.text());
    case PropKind::Lines: {
      const uint64_t n = in.varint();
      // Each line needs at least one byte for its length, so a count above the record's byte count
      // means corruption; the check also bounds the reserve.
      if (n > size) throw ETemplateError("Corrupt prepared object record");
      PropertyInfo::Lines lines;
      lines.reserve(n);
      for (uint64_t k = 0; k < n; ++k) lines.push_back(in.text());
      return p.setLines(obj, lines);
    }
    case PropKind::Custom:
      return p.customFromText(obj, in.bytes());
    default:
      return;
  }
}

}  // namespace

void writeDiff(const TrpComponent& obj, const TrpComponent& base, std::vector<uint8_t>& out) {
  const PropertyTable& table = obj.ClassInfo().properties();
  for (size_t i = 0; i < table.size(); ++i) {
    const PropertyInfo& p = *table[i];
    // Records come out in ascending index order, which assignFrom and assignFreshWithDiff require.
    if (!p.stored || propertyEquals(p, obj, base)) continue;
    putVarint(out, i);
    if (isIntegerKind(p.kind)) {
      putVarint(out, zigzag(p.getInt(obj)));
      continue;
    }
    switch (p.kind) {
      case PropKind::Double: {
        const double v = p.getDouble(obj);
        const size_t at = out.size();
        out.resize(at + 8);
        std::memcpy(out.data() + at, &v, 8);
        break;
      }
      case PropKind::String:
        putBytes(out, p.getString(obj));
        break;
      case PropKind::Text:
        putText(out, p.getText(obj));
        break;
      case PropKind::Lines: {
        const auto& lines = p.getLines(obj);
        putVarint(out, lines.size());
        for (const auto& line : lines) putText(out, line);
        break;
      }
      case PropKind::Custom:
        putBytes(out, p.customToText(obj));
        break;
      default:
        break;
    }
  }
}

void applyDiff(TrpComponent& obj, const uint8_t* data, size_t size) {
  const PropertyTable& table = obj.ClassInfo().properties();
  Reader in(data, size);
  while (!in.atEnd()) {
    const uint64_t index = in.varint();
    // Records are applied in the order they are read, with no ordering check; an index outside the
    // object's table throws before any accessor runs.
    if (index >= table.size()) throw ETemplateError("Corrupt prepared object record");
    applyRecord(*table[index], obj, in, size);
  }
}

namespace {

// The walk of assignWithDiff from property `from` on, with `next` the index of the next record.
void assignFrom(TrpComponent& obj, const TrpComponent& base, const PropertyTable& table, Reader& in,
                size_t size, size_t from, uint64_t next) {
  for (size_t i = from; i < table.size(); ++i) {
    const PropertyInfo& p = *table[i];
    // Trace with five properties and records for 1 and 3: 0 is copied, 1 is applied and 3 is read
    // as next, 2 is copied, 3 is applied and the end of input sets next to 5, and 4 is copied.
    if (i == next) {
      applyRecord(p, obj, in, size);
      const uint64_t following = in.atEnd() ? table.size() : in.varint();
      // Indices must rise strictly; otherwise a record would be skipped or applied twice.
      if (following <= next) throw ETemplateError("Corrupt prepared object record");
      next = following;
    } else if (p.stored) {
      copyProperty(p, obj, base);
    }
  }
  // A record index below `from`, or bytes left over, would leave a record unapplied, so either
  // counts as corruption.
  if (next < table.size() || !in.atEnd()) throw ETemplateError("Corrupt prepared object record");
}

}  // namespace

void assignWithDiff(TrpComponent& obj, const TrpComponent& base, const uint8_t* data, size_t size) {
  const PropertyTable& table = obj.ClassInfo().properties();
  // Different classes have different tables, so indices cannot be matched in one walk; instead,
  // properties are copied by name and the records are applied afterwards.
  if (&base.ClassInfo().properties() != &table) {
    assignProperties(obj, base);
    return applyDiff(obj, data, size);
  }
  // One walk in table order: a recorded property takes the record's value, any other the
  // base's, so no property is set twice and setters still run in their order.
  Reader in(data, size);
  assignFrom(obj, base, table, in, size, 0, in.atEnd() ? table.size() : in.varint());
}

FreshDifference freshDifference(const TrpComponent& base) {
  const PropertyTable& table = base.ClassInfo().properties();
  const std::unique_ptr<TrpComponent> fresh = base.ClassInfo().create();
  FreshDifference diff;
  diff.fullFrom = table.size();
  for (size_t i = 0; i < table.size(); ++i) {
    const PropertyInfo& p = *table[i];
    // A property backed by a setter (no copy function) ends the list at the first one that
    // differs, because its setter may change later properties.
    if (!p.stored || propertyEquals(p, base, *fresh)) continue;
    if (p.copy == nullptr) {
      diff.fullFrom = i;
      break;
    }
    diff.differing.push_back(static_cast<uint16_t>(i));
  }
  return diff;
}

void assignFreshWithDiff(TrpComponent& fresh, const TrpComponent& base, const FreshDifference& diff,
                         const uint8_t* data, size_t size) {
  const PropertyTable& table = fresh.ClassInfo().properties();
  if (&base.ClassInfo().properties() != &table) return assignWithDiff(fresh, base, data, size);
  // A property in which Base and the record both leave the new object as it is needs no
  // copying, as long as only data members have been set: a setter may change other
  // properties, so from the first one that is applied the walk copies everything again.
  Reader in(data, size);
  uint64_t next = in.atEnd() ? table.size() : in.varint();
  const size_t fullFrom = std::min(diff.fullFrom, table.size());
  size_t k = 0;
  size_t at = 0;
  for (;;) {
    // The next property needing work is the smaller of the next record index and the next index
    // where base differs from a new object; every other property already matches base.
    const size_t fromBase = k < diff.differing.size() ? diff.differing[k] : table.size();
    at = static_cast<size_t>(std::min<uint64_t>(next, fromBase));
    if (at >= fullFrom) {
      at = fullFrom;
      break;
    }
    const PropertyInfo& p = *table[at];
    if (at == next) {
      // `at` stays on this record, so assignFrom starts here and applies it.
      if (p.copy == nullptr) break;  // a setter: the full walk applies this record
      applyRecord(p, fresh, in, size);
      const uint64_t following = in.atEnd() ? table.size() : in.varint();
      if (following <= next) throw ETemplateError("Corrupt prepared object record");
      next = following;
      // When base also differs here, the record's value wins and the base entry is used up as
      // well.
      if (fromBase == at) ++k;
    } else {
      copyProperty(p, fresh, base);
      // Every differing entry below fullFrom has a copy function, so this step copies a data
      // member and runs no setter.
      ++k;
    }
  }
  assignFrom(fresh, base, table, in, size, at, next);
}

}  // namespace pedido
