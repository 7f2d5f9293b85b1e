#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "pdf/PdfErrors.h"
#include "pdf/TrpPDFExport.h"
#include "tests/pdf/PdfExportFixture.h"

// Counts the calls of umask made by this program, the writer's included.
static int umaskCalls = 0;
extern "C" mode_t umask(mode_t mask) noexcept {
  ++umaskCalls;
  return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace pedido {
namespace {

using namespace pedido::testing;
namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t filesIn(const fs::path& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

std::unique_ptr<TrpReportPage> pageWithContent() {
  auto page = a4Page();
  auto& memo = addView<TrpMemoView>(*page, 100, 200, 400, 40);
  memo.Frame.Typ = {ftLeft, ftRight, ftTop, ftBottom};
  memo.SetColor(13421772);
  auto& shape = addView<TrpShapeView>(*page, 20, 20, 300, 100);
  shape.Frame.SetColor(2005139);
  return page;
}

TEST(TrpPDFExportFile, WrittenFilesPassAnIndependentCheck) {
  const fs::path dir = scratchDirectory("check");
  auto page = pageWithContent();
  auto second = a4Page();
  for (const bool compressed : {true, false}) {
    for (const size_t pages : {0, 1, 2}) {
      TrpPDFExport filter;
      filter.Compressed = compressed;
      filter.FileName = (dir / ("doc" + std::to_string(pages) + (compressed ? "z" : "") + ".pdf"));
      std::vector<TrpReportPage*> list{page.get(), second.get()};
      list.resize(pages);
      exportPages(filter, list);
      EXPECT_EQ(qpdfCheck(filter.FileName), 0) << filter.FileName;
      if (pages == 0) {
        EXPECT_NE(readFile(filter.FileName).find("/Count 0\r\n"), std::string::npos);
      }
    }
  }
  EXPECT_EQ(filesIn(dir), 6u);  // no temporary files left behind
}

// A name as long as a folder entry may be: its temporary file needs a shorter one.
TEST(TrpPDFExportFile, LongestFileNameIsWritten) {
  const fs::path dir = scratchDirectory("long-name");
  const fs::path target = dir / (std::string(251, 'a') + ".pdf");
  TrpPDFExport filter;
  filter.FileName = target;
  exportPages(filter, {});
  EXPECT_EQ(readFile(target).rfind("%PDF-1.7\r\n", 0), 0u);
  EXPECT_EQ(filesIn(dir), 1u);
}

TEST(TrpPDFExportFile, EmptyFileNameWritesNothing) {
  const fs::path dir = scratchDirectory("empty-name");
  TrpPDFExport filter;
  filter.DefaultPath = dir;
  EXPECT_FALSE(filter.Start());
  EXPECT_NO_THROW(filter.Finish());
  EXPECT_EQ(filesIn(dir), 0u);
}

TEST(TrpPDFExportFile, DefaultPathPrefixesABareFileName) {
  const fs::path dir = scratchDirectory("default-path");
  TrpPDFExport filter;
  filter.DefaultPath = dir;
  filter.FileName = "pedido.pdf";
  exportPages(filter, {});
  EXPECT_TRUE(fs::exists(dir / "pedido.pdf"));
}

TEST(TrpPDFExportFile, UncreatableFileRaisesTheSystemMessage) {
  const fs::path dir = scratchDirectory("uncreatable");
  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {dir / "missing" / "out.pdf", "No such file or directory"},
      {dir, "Is a directory"},
      {dir / "loop.pdf", "Too many levels of symbolic links"},
      {dir / "dangling.pdf", "No such file or directory"},  // its target's folder is missing
  };
  fs::create_symlink("loop.pdf", dir / "loop.pdf");
  fs::create_symlink("missing/out.pdf", dir / "dangling.pdf");
  for (const auto& c : cases) {
    TrpPDFExport filter;
    filter.FileName = c.path;
    try {
      filter.Start();
      FAIL() << "no error for " << c.path;
    } catch (const EFileCreateError& e) {
      EXPECT_EQ(e.message(), "Cannot create file \"" + c.path.string() + "\". " + c.reason);
    }
  }
  EXPECT_EQ(filesIn(dir), 2u);  // the two links, as they were
  EXPECT_TRUE(fs::is_symlink(dir / "loop.pdf"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.pdf"));
}

// The target holds the old file until the new one is complete, then the new one whole.
TEST(TrpPDFExportFile, TargetIsReplacedOnlyWhenComplete) {
  const fs::path dir = scratchDirectory("replace");
  const fs::path target = dir / "out.pdf";
  std::ofstream(target) << "old content";
  auto page = pageWithContent();
  // Abandoned without Finish, as when the export dies half way: by the destructor, or by
  // Abandon with pages held open for late objects.
  for (const bool held : {false, true}) {
    {
      TrpPDFExport filter;
      filter.FileName = target;
      ASSERT_TRUE(filter.Start());
      for (int index = 0; index < 2; ++index) {
        filter.StartPage(*page, index);
        if (held) filter.HoldPlace();
        filter.FinishPage(*page, index);
      }
      EXPECT_EQ(readFile(target), "old content");
      EXPECT_EQ(filesIn(dir), 2u);
      if (held) {
        filter.Abandon();
        EXPECT_EQ(filesIn(dir), 1u);
        filter.Finish();  // nothing left to finish
      }
    }
    EXPECT_EQ(readFile(target), "old content") << held;
    EXPECT_EQ(filesIn(dir), 1u);
  }

  TrpPDFExport filter;
  filter.FileName = target;
  exportPages(filter, {page.get()});
  EXPECT_EQ(readFile(target).rfind("%PDF-1.7\r\n", 0), 0u);
  EXPECT_EQ(qpdfCheck(target), 0);
  EXPECT_EQ(filesIn(dir), 1u);
  struct stat info;
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "the file keeps the mode a plain create gives";
}

// A replaced file keeps its mode, and a link stays a link: the file it ends at is written,
// and created when it is missing.
TEST(TrpPDFExportFile, ReplacingKeepsModeAndLinks) {
  const fs::path dir = scratchDirectory("links");
  fs::create_directory(dir / "sub");
  std::ofstream(dir / "real.pdf") << "old content";
  fs::permissions(dir / "real.pdf", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(dir / "real.pdf", dir / "link.pdf");
  fs::create_symlink("../missing.pdf", dir / "sub" / "dangling.pdf");
  fs::create_symlink("sub/dangling.pdf", dir / "chain.pdf");
  const struct {
    fs::path link, target;
  } cases[] = {
      {dir / "link.pdf", dir / "real.pdf"},
      {dir / "sub" / "dangling.pdf", dir / "missing.pdf"},  // created
      {dir / "chain.pdf", dir / "missing.pdf"},             // through the link before
  };
  for (const auto& c : cases) {
    TrpPDFExport filter;
    filter.FileName = c.link;
    exportPages(filter, {});
    EXPECT_TRUE(fs::is_symlink(c.link)) << c.link;
    EXPECT_EQ(readFile(c.target).rfind("%PDF-1.7\r\n", 0), 0u) << c.link;
  }
  EXPECT_EQ(fs::status(dir / "real.pdf").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(filesIn(dir), 5u);  // sub, real.pdf, missing.pdf and two links
  EXPECT_EQ(filesIn(dir / "sub"), 1u);
}

// In a sticky folder writable by all, a link is followed only when it is ours or the folder
// owner's: anyone can plant one there, aimed at a file of ours.
TEST(TrpPDFExportFile, LinkPlantedInASharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
  const fs::path dir = scratchDirectory("shared");
  fs::create_directory(dir / "shared");
  fs::permissions(dir / "shared", fs::perms::all | fs::perms::sticky_bit);
  std::ofstream(dir / "precious") << "old content";
  fs::create_symlink(dir / "precious", dir / "shared" / "planted.pdf");
  fs::create_symlink(dir / "precious", dir / "shared" / "own.pdf");
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(::lchown((dir / "shared" / "planted.pdf").c_str(), kNobody, kNobody), 0);

  TrpPDFExport filter;
  filter.FileName = dir / "shared" / "planted.pdf";
  try {
    filter.Start();
    FAIL() << "the planted link was followed";
  } catch (const EFileCreateError& e) {
    EXPECT_EQ(e.message(), "Cannot create file \"" + filter.FileName + "\". Permission denied");
  }
  EXPECT_EQ(readFile(dir / "precious"), "old content");
  EXPECT_EQ(filesIn(dir / "shared"), 2u);

  // Our own link there is followed as before.
  filter.FileName = dir / "shared" / "own.pdf";
  exportPages(filter, {});
  EXPECT_EQ(readFile(dir / "precious").rfind("%PDF-1.7\r\n", 0), 0u);
}

// A device or a pipe at the path is written in place and stays what it is; a pipe nobody
// reads, or one whose reader has gone, is an error, never a wait or a killed process.
TEST(TrpPDFExportFile, DeviceOrPipeIsWrittenInPlace) {
  const fs::path dir = scratchDirectory("in-place");
  const fs::path pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto page = pageWithContent();
  auto exportThrough = [&](TrpPDFExport& filter) {
    filter.StartPage(*page, 0);
    for (TrpComponent* obj : page->AllObjects()) filter.ExportObject(*obj);
    filter.FinishPage(*page, 0);
    filter.Finish();
  };

  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  TrpPDFExport filter;
  filter.FileName = pipe;
  ASSERT_TRUE(filter.Start());
  ::fcntl(reader, F_SETFL, 0);
  std::string received;
  std::thread drain([&] {
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
  });
  exportThrough(filter);
  drain.join();
  ::close(reader);
  EXPECT_EQ(received.rfind("%PDF-1.7\r\n", 0), 0u);
  EXPECT_NE(received.find("%%EOF\r\n"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo(pipe));

  // No reader: refused at once.
  try {
    TrpPDFExport alone;
    alone.FileName = pipe;
    alone.Start();
    FAIL() << "a pipe nobody reads was opened";
  } catch (const EFileCreateError& e) {
    EXPECT_EQ(e.message(),
              "Cannot create file \"" + pipe.string() + "\". No such device or address");
  }

  // The reader goes away: the write fails.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  const int early = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  TrpPDFExport abandoned;
  abandoned.FileName = pipe;
  ASSERT_TRUE(abandoned.Start());
  ::close(early);
  try {
    exportThrough(abandoned);
    FAIL() << "writing into a closed pipe succeeded";
  } catch (const EFileWriteError& e) {
    EXPECT_EQ(e.message(), "Cannot write file \"" + pipe.string() + "\". Broken pipe");
  }
  std::signal(SIGPIPE, previous);
  EXPECT_TRUE(fs::is_fifo(pipe));

  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  const fs::path null = dir / "null";
  ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  TrpPDFExport discarded;
  discarded.FileName = null;
  exportPages(discarded, {page.get()});
  EXPECT_TRUE(fs::is_character_file(null));
  EXPECT_EQ(filesIn(dir), 2u);
}

// The temporary file is created with the umask in force, which the export never changes: the
// umask is process-wide, so flipping it would race with files other threads create.
TEST(TrpPDFExportFile, NewFilesTakeTheUmaskWithoutChangingIt) {
  const fs::path dir = scratchDirectory("umask");
  const mode_t before = ::umask(027);
  umaskCalls = 0;
  TrpPDFExport filter;
  filter.FileName = dir / "new.pdf";
  exportPages(filter, {});
  EXPECT_EQ(umaskCalls, 0);
  ::umask(before);
  EXPECT_EQ(fs::status(dir / "new.pdf").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace pedido
