// The output file on Windows: the temporary file and the replacing move, on the paths and
// targets that make Windows refuse.
#include "pdf/PdfOutput.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pdf/PdfErrors.h"
#include "platform/core/Utf.h"

namespace pedido {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// On Windows, wchar_t holds UTF-16 units, so copying them unit by unit gives the UTF-16 text that
// utf16ToUtf8 expects.
std::string utf8(const fs::path& path) {
  const std::wstring w = path.wstring();
  return utf16ToUtf8(std::u16string(w.begin(), w.end()));
}

class PdfOutputTest : public ::testing::Test {
 protected:
  // The process id keeps concurrent test processes apart, and remove_all first clears anything a
  // crashed run left behind.
  void SetUp() override {
    // Blanks and letters beyond ASCII in the folder and in the file name.
    folder_ = fs::temp_directory_path() /
              fs::path(L"pedidos a\u00F1o \u20AC " + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    target_ = folder_ / fs::path(L"pedido n\u00BA 1.pdf");
  }
  // A target left read-only by a failed test would otherwise block remove_all.
  void TearDown() override {
    if (fs::exists(target_)) SetFileAttributesW(target_.c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(folder_);
  }

  // Writes `bytes` through a file output and commits; the failure's message, or empty.
  std::string replaceWith(const std::string& bytes) {
    try {
      // createFile itself can throw, as the missing-folder case shows, so it sits inside the try
      // as well.
      auto out = PdfOutput::createFile(utf8(target_));
      out->write(bytes);
      out->commit();
    } catch (const EPdfError& e) {
      return e.message();
    }
    return {};
  }

  // One entry means only the target exists, so no temporary file remains.
  size_t filesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }

  fs::path folder_;
  fs::path target_;
};

TEST_F(PdfOutputTest, WritesAndReplacesUnderANameWithBlanksAndAccents) {
  EXPECT_EQ(replaceWith("%PDF-first"), "");
  EXPECT_EQ(readAll(target_), "%PDF-first");
  EXPECT_EQ(replaceWith("%PDF-second"), "");
  EXPECT_EQ(readAll(target_), "%PDF-second");
  EXPECT_EQ(filesInFolder(), 1u);  // no temporary file left
}

// The output is destroyed without commit(), which must leave the old target untouched and remove
// its temporary file.
TEST_F(PdfOutputTest, AnAbandonedOutputLeavesNoTemporaryFile) {
  writeAll(target_, "old");
  {
    auto out = PdfOutput::createFile(utf8(target_));
    out->write("half a document");
  }
  EXPECT_EQ(readAll(target_), "old");
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(PdfOutputTest, ATargetWindowsWillNotReplaceKeepsItsOldContent) {
  // The message starts with the target's UTF-8 path in quotes.
  const std::string expectedStart = "Cannot create file \"" + utf8(target_) + "\". ";
  {
    SCOPED_TRACE("read-only target");
    writeAll(target_, "old");
    ASSERT_TRUE(SetFileAttributesW(target_.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string message = replaceWith("%PDF-new");
    EXPECT_EQ(message.rfind(expectedStart, 0), 0u) << message;
    EXPECT_GT(message.size(), expectedStart.size());  // the system's reason follows
    EXPECT_EQ(readAll(target_), "old");
    EXPECT_EQ(filesInFolder(), 1u);
    // Clearing the attribute lets the next block overwrite the target.
    SetFileAttributesW(target_.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  {
    SCOPED_TRACE("target open in another program, not shared");
    writeAll(target_, "old");
    // Share mode 0 denies every other open, including the replacing move.
    HANDLE held = CreateFileW(target_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string message = replaceWith("%PDF-new");
    // The handle is closed before readAll because, with no sharing, that read would fail too.
    CloseHandle(held);
    EXPECT_EQ(message.rfind(expectedStart, 0), 0u) << message;
    EXPECT_EQ(readAll(target_), "old");
    EXPECT_EQ(filesInFolder(), 1u);
  }
  {
    SCOPED_TRACE("missing folder");
    const fs::path missing = folder_ / L"no such folder" / L"x.pdf";
    // With the folder missing, the failure comes from createFile rather than from commit().
    EXPECT_THROW(PdfOutput::createFile(utf8(missing)), EFileCreateError);
  }
}

}  // namespace
}  // namespace pedido
