#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pedido {

// The difference records of a finished prepared page, deflated. A page of order lines holds
// the same bounds and property tags in every row and text in UTF-16, so it packs to a
// fraction of its size, and a long order's pages cost memory in proportion to that fraction.
class PackedRecords {
 public:
  PackedRecords() = default;
  // `scratch` is working space, kept by the caller from page to page: the packed bytes get
  // one allocation of their own size, so that a long run leaves no trail of freed blocks.
  PackedRecords(const std::vector<uint8_t>& records, std::vector<uint8_t>& scratch);

  bool empty() const { return size_ == 0; }
  // The records as they were packed.
  std::vector<uint8_t> unpack() const;
  size_t packedBytes() const { return bytes_.capacity(); }

 private:
  std::vector<uint8_t> bytes_;
  size_t size_ = 0;
};

}  // namespace pedido
