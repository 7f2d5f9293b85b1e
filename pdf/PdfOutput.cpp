#include "pdf/PdfOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "pdf/PdfErrors.h"

namespace pedido {

namespace {

constexpr size_t kFlushThreshold = 1 << 18;
// Links followed in a row before the path is taken for a loop, as the system itself counts.
constexpr int kMaxLinks = 40;
constexpr int kTemporaryNameTries = 100;

std::string systemMessage(int error) { return std::strerror(error); }

[[noreturn]] void cannotCreate(const std::string& path, int error) {
  throw EFileCreateError("Cannot create file \"" + path + "\". " + systemMessage(error));
}

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A link that someone else planted in a shared folder such as /tmp (sticky and writable by
// all) may point anywhere, /etc/passwd included; the kernel refuses to follow such links
// where fs.protected_symlinks is set, and so do we, wherever it is set or not, since we
// resolve the links ourselves.
bool plantedInSharedFolder(const std::string& link, const struct stat& linkInfo) {
  if (linkInfo.st_uid == ::geteuid()) return false;
  struct stat folder;
  if (::stat(directoryOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return shared && folder.st_uid != linkInfo.st_uid;
}

// The file that writing to `path` replaces: `path` itself, or the end of its chain of
// symbolic links, which need not exist yet (a dangling link's target is created).
std::string linkTarget(const std::string& path) {
  std::string current = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    if (plantedInSharedFolder(current, info)) cannotCreate(path, EACCES);
    std::error_code error;
    std::string next = std::filesystem::read_symlink(current, error).string();
    if (error) cannotCreate(path, error.value());
    // A relative link counts from the directory that holds it.
    if (next.empty() || next.front() != '/') {
      const size_t slash = current.rfind('/');
      if (slash != std::string::npos) next = current.substr(0, slash + 1) + next;
    }
    current = std::move(next);
  }
  cannotCreate(path, ELOOP);
}

std::string randomSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::string suffix = ".tmp-";
  for (int i = 0; i < 16; ++i) suffix += kLetters[pick(random)];
  return suffix;
}

// The target's name, cut where the temporary's suffix would take the whole beyond the length
// a folder entry may have: a target named up to that length can still be written.
std::string temporaryStem(const std::string& target) {
  constexpr size_t kNameMax = 255;
  constexpr size_t kSuffixLength = 21;  // ".tmp-" and 16 letters
  const size_t slash = target.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0,
                       nameStart + std::min(target.size() - nameStart, kNameMax - kSuffixLength));
}

// A new file beside `target` under a name nobody can guess. O_EXCL and O_NOFOLLOW refuse
// anything already there, a planted link included; the mode 0666 lets the process umask decide
// the new file's permissions as for any file it creates.
int createTemporary(const std::string& path, const std::string& target, std::string& name) {
  const std::string stem = temporaryStem(target);
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    name = stem + randomSuffix();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    const int error = errno;
    if (error != EEXIST) cannotCreate(path, error);
  }
  cannotCreate(path, EEXIST);
}

// A device or a pipe is written as it is, never replaced: putting a file in place of
// /dev/null would take it away from every program on the machine. A pipe that nobody reads
// is an error at once rather than a wait for a reader.
int openInPlace(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) cannotCreate(path, errno);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    const int error = errno;
    ::close(fd);
    cannotCreate(path, error);
  }
  return fd;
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
  std::string target = linkTarget(path);
  struct stat info;
  // Through the system's own link resolution too: /dev/stdout ends in a link of /proc that
  // names no file.
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
    return std::unique_ptr<PdfOutput>(new PdfOutput(openInPlace(path), path, path, ""));
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) cannotCreate(path, EISDIR);
  std::string temporaryPath;
  const int fd = createTemporary(path, target, temporaryPath);
  // A replaced file keeps its mode. Where the file system cannot set it, the new file keeps
  // the mode it was created with, which is no reason to fail the export.
  if (exists) (void)::fchmod(fd, info.st_mode & 07777);
  return std::unique_ptr<PdfOutput>(
      new PdfOutput(fd, path, std::move(target), std::move(temporaryPath)));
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
    if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    throw EFileWriteError("Cannot write file \"" + path_ + "\". " + systemMessage(error));
  }
  if (temporaryPath_.empty()) return;  // written in place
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
