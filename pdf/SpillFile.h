#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace pedido {

// Bytes set aside in an unnamed temporary file, so that what waits long for its turn (the
// pages held open for the page count) does not stay in memory. Where no such file can be made
// or written to, the bytes stay with the caller: the document is written all the same.
class SpillFile {
 public:
  SpillFile() = default;
  ~SpillFile();
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;

  // Appends `bytes`; where they went, or nothing when they could not be set aside.
  std::optional<uint64_t> put(std::string_view bytes);
  // The `size` bytes put at `offset`. Throws EPdfError when they cannot be read back.
  std::string get(uint64_t offset, size_t size);

 private:
  bool seek(uint64_t offset);

  std::FILE* file_ = nullptr;
  bool unusable_ = false;
  uint64_t end_ = 0;
};

}  // namespace pedido
