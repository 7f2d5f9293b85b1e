// The output file on Windows: a temporary file beside the target, written front to back and
// moved over the target with MoveFileExW. A target that is read-only, or open in a program
// that does not share it for deletion, refuses the move: the old file stays as it was.
#include "pdf/PdfOutput.h"

#include <windows.h>

#include <algorithm>
#include <random>

#include "pdf/PdfErrors.h"
#include "platform/core/Utf.h"

namespace pedido {

namespace {

constexpr size_t kFlushThreshold = 1 << 18;
constexpr int kTemporaryNameTries = 100;

std::wstring wide(const std::string& text) {
  const std::u16string u = utf8ToUtf16(text);
  return std::wstring(u.begin(), u.end());
}

std::string narrow(const std::wstring& text) {
  return utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

// The system's text for an error code, without its trailing line break.
std::string systemMessage(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
    text.pop_back();
  if (text.empty()) return "System error " + std::to_string(error);
  return narrow(text);
}

[[noreturn]] void cannotCreate(const std::string& path, DWORD error) {
  throw EFileCreateError("Cannot create file \"" + path + "\". " + systemMessage(error));
}

std::wstring randomSuffix() {
  static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters / sizeof kLetters[0] - 2);
  std::wstring suffix = L".tmp-";
  for (int i = 0; i < 16; ++i) suffix += kLetters[pick(random)];
  return suffix;
}

// A new file beside `target` under a name nobody can guess; CREATE_NEW refuses anything
// already there.
HANDLE createTemporary(const std::string& path, const std::wstring& target, std::wstring& name) {
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    name = target + randomSuffix();
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) cannotCreate(path, error);
  }
  cannotCreate(path, ERROR_FILE_EXISTS);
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
  const std::wstring target = wide(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    cannotCreate(path, ERROR_DIRECTORY);
  // Windows refuses to replace a read-only file; Wine's move does not check, so the refusal is
  // made here, before anything is written.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    cannotCreate(path, ERROR_ACCESS_DENIED);
  std::wstring temporary;
  HANDLE file = createTemporary(path, target, temporary);
  auto output = std::unique_ptr<PdfOutput>(new PdfOutput(-1, path, path, narrow(temporary)));
  output->handle_ = file;
  return output;
}

PdfOutput::~PdfOutput() { discard(); }

void PdfOutput::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (handle_ && buffer_.size() >= kFlushThreshold) flush();
}

void PdfOutput::writeLine(std::string_view text) {
  buffer_.append(text);
  buffer_.append("\r\n", 2);
  if (handle_ && buffer_.size() >= kFlushThreshold) flush();
}

void PdfOutput::flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(buffer_.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(static_cast<HANDLE>(handle_), buffer_.data() + done, chunk, &written, nullptr)) {
      throw EFileWriteError("Cannot write file \"" + path_ + "\". " +
                            systemMessage(GetLastError()));
    }
    done += written;
  }
  written_ += buffer_.size();
  buffer_.clear();
}

void PdfOutput::commit() {
  if (!handle_) return;
  flush();
  HANDLE file = static_cast<HANDLE>(handle_);
  handle_ = nullptr;
  const std::wstring temporary = wide(temporaryPath_);
  if (!CloseHandle(file)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    throw EFileWriteError("Cannot write file \"" + path_ + "\". " + systemMessage(error));
  }
  if (!MoveFileExW(temporary.c_str(), wide(target_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    cannotCreate(path_, error);
  }
  temporaryPath_.clear();
}

void PdfOutput::discard() noexcept {
  if (handle_) {
    CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
  }
  if (!temporaryPath_.empty()) {
    DeleteFileW(wide(temporaryPath_).c_str());
    temporaryPath_.clear();
  }
}

}  // namespace pedido
