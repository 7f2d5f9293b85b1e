#include "pdf/PdfOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pdf/PdfErrors.h"

namespace pedido {

namespace {

constexpr size_t kFlushThreshold = 1 << 18;

std::string systemMessage(int error) { return std::strerror(error); }

[[noreturn]] void cannotCreate(const std::string& path, int error) {
  throw EFileCreateError("Cannot create file \"" + path + "\". " + systemMessage(error));
}

// The mode a newly created file would get: 0666 less the process umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

PdfOutput::PdfOutput() = default;

PdfOutput::PdfOutput(int fd, std::string path, std::string target, std::string temporaryPath)
    : fd_(fd),
      path_(std::move(path)),
      target_(std::move(target)),
      temporaryPath_(std::move(temporaryPath)) {
  buffer_.reserve(kFlushThreshold * 2);
}

std::unique_ptr<PdfOutput> PdfOutput::createFile(const std::string& path) {
  struct stat info;
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) cannotCreate(path, EISDIR);
  // Replacing the file, not a link to it: the new file goes where the link points.
  std::string target = path;
  if (exists) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  std::vector<char> pattern(target.begin(), target.end());
  const std::string suffix = ".tmp-XXXXXX";
  pattern.insert(pattern.end(), suffix.begin(), suffix.end());
  pattern.push_back('\0');
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) cannotCreate(path, errno);
  // mkstemp creates the file private to its owner; give it the mode of the file it replaces,
  // or the one a plain create would.
  ::fchmod(fd, exists ? (info.st_mode & 07777) : newFileMode());
  return std::unique_ptr<PdfOutput>(new PdfOutput(fd, path, target, pattern.data()));
}

PdfOutput::~PdfOutput() { discard(); }

void PdfOutput::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (fd_ >= 0 && buffer_.size() >= kFlushThreshold) flush();
}

void PdfOutput::writeLine(std::string_view text) {
  buffer_.append(text);
  buffer_.append("\r\n", 2);
  if (fd_ >= 0 && buffer_.size() >= kFlushThreshold) flush();
}

void PdfOutput::flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      throw EFileWriteError("Cannot write file \"" + path_ + "\". " + systemMessage(errno));
    }
    done += static_cast<size_t>(n);
  }
  written_ += buffer_.size();
  buffer_.clear();
}

void PdfOutput::commit() {
  if (fd_ < 0) return;
  flush();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporaryPath_.c_str());
    throw EFileWriteError("Cannot write file \"" + path_ + "\". " + systemMessage(error));
  }
  if (::rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporaryPath_.c_str());
    cannotCreate(path_, error);
  }
  temporaryPath_.clear();
}

void PdfOutput::discard() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporaryPath_.empty()) {
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
  }
}

}  // namespace pedido
