/*
 * Serializes a face's tables into a standalone font. Zeroed space for the directory is reserved
 * first, then each table writes itself after it on a 4-byte boundary. The directory records are
 * then filled with the new offsets and lengths, sorted by tag and written over that space. Last,
 * head's checkSumAdjustment is set so the whole file sums to the magic value.
 */
#include "pdf/truetype/ReducedFontWriter.h"

#include <algorithm>
#include <bit>

#include "pdf/truetype/TrueTypeError.h"

namespace pedido::truetype {

namespace {

constexpr std::uint32_t kMagicSum = 0xB1B0AFBA;
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kRecordSize = 16;

using H = TTF_Helpers;

// The binary-search fields follow the new table count: dropping tables can make the source's
// point past the directory's end, for readers that search it.
OffsetTable directoryHeader(const OffsetTable& source, std::uint16_t numTables) {
  OffsetTable dir = source;
  dir.numTables = numTables;
  if (numTables == 0) return dir;
  // For 12 tables, bit_width is 4, so entrySelector is 3, searchRange is 128 and rangeShift is 192
  // - 128 = 64.
  dir.entrySelector = std::uint16_t(std::bit_width(numTables) - 1);
  dir.searchRange = std::uint16_t(16u << dir.entrySelector);
  dir.rangeShift = std::uint16_t(16u * numTables - dir.searchRange);
  return dir;
}

void writeDirectory(std::vector<std::uint8_t>& out, const OffsetTable& dir,
                    std::vector<TableEntry> records) {
  std::sort(records.begin(), records.end(),
            [](const TableEntry& a, const TableEntry& b) { return a.tag < b.tag; });
  std::vector<std::uint8_t> head;
  H::putU32(head, dir.sfntversion);
  H::putU16(head, dir.numTables);
  H::putU16(head, dir.searchRange);
  H::putU16(head, dir.entrySelector);
  H::putU16(head, dir.rangeShift);
  for (const TableEntry& r : records) {
    H::putU32(head, r.tag);
    H::putU32(head, r.checkSum);
    H::putU32(head, r.offset);
    H::putU32(head, r.length);
  }
  // Overwrites the zeroed bytes at the start of out, which were sized for exactly this many
  // records.
  std::copy(head.begin(), head.end(), out.begin());
}

}  // namespace

std::vector<std::uint8_t> writeReducedFont(const TrueTypeFont& face,
                                           std::vector<CopiedTable>* copied) {
  if (copied) copied->clear();
  std::vector<const TrueTypeTable*> order;
  // Only an estimate for reserve: the header, the records and each table padded to 4.
  std::uint64_t size = kHeaderSize + kRecordSize * face.ListOfTables.size();
  for (const auto& t : face.ListOfTables) {
    order.push_back(t.get());
    size += H::roundUp4(t->entry.length);
  }
  // stable_sort keeps directory order among tables with equal source offsets.
  std::stable_sort(order.begin(), order.end(), [](const TrueTypeTable* a, const TrueTypeTable* b) {
    return a->entry.offset < b->entry.offset;
  });

  // The directory can only be written once the tables' final offsets are known.
  std::vector<std::uint8_t> out(kHeaderSize + kRecordSize * order.size(), 0);
  out.reserve(size);
  std::vector<TableEntry> records;
  std::size_t headAt = 0;
  for (const TrueTypeTable* t : order) {
    const std::size_t at = out.size();
    t->Write(out);
    const std::size_t length = out.size() - at;
    TableEntry r = t->entry;
    r.offset = std::uint32_t(at);
    r.length = std::uint32_t(length);
    // Tables written as they are keep their source checksum. Rewritten ones are summed over their
    // new bytes before padding, which adds only zeros and so leaves the sum unchanged.
    if (t->Rewritten()) r.checkSum = H::checksum(Bytes(out).subspan(at, length));
    if (t == face.font_header) headAt = at;
    records.push_back(r);
    H::padTo4(out);
    // Records the padded span of a table written from its source bytes, together with those bytes.
    if (copied && t->CopiedWhole()) copied->push_back({at, out.size() - at, t->data()});
    // head's checksum adjustment is written as a word, so every table must start on one.
    if (out.size() % 4 != 0) throw TrueTypeError("Align error");
  }
  writeDirectory(out, directoryHeader(face.dir, std::uint16_t(records.size())), records);

  if (face.font_header) {
    // Summed after the directory is in place, so the directory counts toward the magic value.
    const std::uint32_t sum = H::checksum(out);
    H::storeU32(out, headAt + FontHeaderClass::kCheckSumAdjustmentOffset, kMagicSum - sum);
  }
  return out;
}

}  // namespace pedido::truetype
