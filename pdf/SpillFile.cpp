#include "pdf/SpillFile.h"

#include "pdf/PdfErrors.h"

namespace pedido {

SpillFile::~SpillFile() {
  if (file_ != nullptr) std::fclose(file_);  // an unnamed file goes with it
}

bool SpillFile::seek(uint64_t offset) {
#ifdef _WIN32
  return _fseeki64(file_, static_cast<__int64>(offset), SEEK_SET) == 0;
#else
  return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

std::optional<uint64_t> SpillFile::put(std::string_view bytes) {
  if (unusable_) return std::nullopt;
  if (file_ == nullptr) file_ = std::tmpfile();
  // A file that cannot be made or written to is not tried again: the bytes stay in memory.
  if (file_ == nullptr || !seek(end_) ||
      std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    unusable_ = true;
    return std::nullopt;
  }
  const uint64_t at = end_;
  end_ += bytes.size();
  return at;
}

std::string SpillFile::get(uint64_t offset, size_t size) {
  std::string bytes(size, '\0');
  if (file_ == nullptr || offset + size > end_ || std::fflush(file_) != 0 || !seek(offset) ||
      std::fread(bytes.data(), 1, size, file_) != size) {
    throw EPdfError("A page set aside in a temporary file cannot be read back");
  }
  return bytes;
}

}  // namespace pedido
