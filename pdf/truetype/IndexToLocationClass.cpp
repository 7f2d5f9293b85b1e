/*
 * Decodes 'loca' into byte offsets when it is built, and encodes them back in the stored format on
 * write, using the rebuilt entries when there are any.
 */
#include "pdf/truetype/IndexToLocationClass.h"

#include "pdf/truetype/TrueTypeError.h"

namespace pedido::truetype {

IndexToLocationClass::IndexToLocationClass(const TableEntry& entry, Bytes data,
                                           std::int16_t indexToLocFormat)
    : TrueTypeTable(entry, data), indexToLocFormat(indexToLocFormat) {
  if (indexToLocFormat != 0 && indexToLocFormat != 1) {
    throw TrueTypeError("Unsupported Index to Location format");
  }
  const std::size_t size = indexToLocFormat == 0 ? 2 : 4;
  // Leftover bytes make no entry: an 11-byte short table gives 5 entries.
  entries.resize(data.size() / size);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A stored short value of 16 means byte offset 32.
    entries[i] = size == 2 ? std::uint32_t(readU16(data, 2 * i)) * 2 : readU32(data, 4 * i);
  }
}

void IndexToLocationClass::Write(std::vector<std::uint8_t>& out) const {
  for (std::uint32_t e : rebuiltEntries.empty() ? entries : rebuiltEntries) {
    if (indexToLocFormat == 0) {
      putU16(out, std::uint16_t(e / 2));
    } else {
      putU32(out, e);
    }
  }
  // The count comes from `entries`, which Rebuild sizes rebuiltEntries to match. In the 11-byte
  // example, 10 bytes are written and the 1 trailing byte is copied.
  const std::size_t written = entries.size() * (indexToLocFormat == 0 ? 2 : 4);
  out.insert(out.end(), data().begin() + written, data().end());
}

}  // namespace pedido::truetype
