#pragma once

#include <cstdint>
#include <vector>

#include "pdf/truetype/TTF_Helpers.h"

namespace pedido::truetype {

// One record of a face's table directory.
struct TableEntry {
  std::uint32_t tag = 0;
  std::uint32_t checkSum = 0;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// A table of a face: its directory record and its bytes in the fetched file. Tables this
// writer does not know are held as plain TrueTypeTable and copied whole into the reduced font;
// the known ones derive from it, check on construction what their accessors rely on, and
// override Write where the reduced font needs other bytes.
class TrueTypeTable : protected TTF_Helpers {
 public:
  // `data` is the table's span in the file, already checked against the file size.
  TrueTypeTable(const TableEntry& entry, Bytes data) : entry(entry), data_(data) {}
  virtual ~TrueTypeTable() = default;
  TrueTypeTable(const TrueTypeTable&) = delete;
  TrueTypeTable& operator=(const TrueTypeTable&) = delete;

  Bytes data() const { return data_; }

  // Appends the table as it goes into the reduced font (without padding).
  virtual void Write(std::vector<std::uint8_t>& out) const {
    out.insert(out.end(), data_.begin(), data_.end());
  }
  // Whether Write changes the bytes, so the directory needs a new checksum for them.
  virtual bool Rewritten() const { return false; }
  // Whether every reduction writes the table's own bytes, whatever glyphs it keeps.
  virtual bool CopiedWhole() const { return true; }

  TableEntry entry;

 private:
  Bytes data_;
};

}  // namespace pedido::truetype
