#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pedido {

// The document's output: bytes go strictly forward, and `position()` counts them, so object
// offsets come from the counter and never from seeking.
//
// A file output writes into a temporary file beside the target and renames it over the target
// in `commit()`, so the target always holds either its old content or a complete new file,
// even if the process dies half way. Destroying an uncommitted output removes the temporary.
// The target is the path given or, for a symbolic link, the file its links end at (created
// when missing), so a link stays a link; a link that another user left in a sticky folder
// writable by all is refused. A replaced file keeps its mode, a new one gets the mode the
// process umask gives. A target that is neither a file nor a folder (a device such as
// /dev/null, a pipe) is written in place as the bytes come.
class PdfOutput {
 public:
  // An output that keeps the bytes in memory (tests, benchmarks).
  PdfOutput();
  // Creates the temporary file for `path`; throws EFileCreateError with the system's message.
  static std::unique_ptr<PdfOutput> createFile(const std::string& path);
  ~PdfOutput();

  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;

  void write(std::string_view bytes);
  // The text followed by CR LF, the end of every structural line.
  void writeLine(std::string_view text);
  uint64_t position() const { return written_ + buffer_.size(); }

  // Flushes, closes and puts a file in place of its target; a no-op for memory outputs.
  void commit();
  // The bytes written so far, for a memory output.
  const std::string& bytes() const { return buffer_; }

 private:
  PdfOutput(int fd, std::string path, std::string target, std::string temporaryPath);
  void flush();
  void discard() noexcept;

  int fd_ = -1;
  void* handle_ = nullptr;  // the open file where the system hands out handles (Windows)
  std::string path_;        // as given, for messages
  std::string target_;      // the file replaced: the path with its links followed
  std::string temporaryPath_;
  std::string buffer_;
  uint64_t written_ = 0;  // bytes already handed to the file
};

}  // namespace pedido
