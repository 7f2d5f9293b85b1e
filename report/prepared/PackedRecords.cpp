/*
 * Deflates a finished page's records with zlib into a block of exactly their packed length, and
 * inflates them back on demand. The original size is remembered beside the bytes, so unpack knows
 * how much room to give the output and can check that it got exactly that much back.
 */
#include "report/prepared/PackedRecords.h"

#include <zlib.h>

#include <new>

#include "platform/core/Exception.h"

namespace pedido {

PackedRecords::PackedRecords(const std::vector<uint8_t>& records, std::vector<uint8_t>& scratch)
    : size_(records.size()) {
  if (records.empty()) return;
  // compressBound gives the worst-case output size, so compress2 never runs short of room in
  // scratch.
  uLongf length = compressBound(records.size());
  scratch.resize(length);
  // The fastest level: the pages of a long order are packed as they are made.
  const int status = compress2(scratch.data(), &length, records.data(), records.size(), 1);
  if (status == Z_MEM_ERROR) throw std::bad_alloc();
  if (status != Z_OK) throw Exception("Prepared page: records cannot be packed");
  bytes_.assign(scratch.begin(), scratch.begin() + length);
}

std::vector<uint8_t> PackedRecords::unpack() const {
  std::vector<uint8_t> records(size_);
  if (size_ == 0) return records;
  uLongf length = size_;
  const int status = uncompress(records.data(), &length, bytes_.data(), bytes_.size());
  if (status == Z_MEM_ERROR) throw std::bad_alloc();
  // A length other than the recorded size means the bytes do not inflate to what was packed.
  if (status != Z_OK || length != size_)
    throw Exception("Prepared page: packed records are damaged");
  return records;
}

}  // namespace pedido
