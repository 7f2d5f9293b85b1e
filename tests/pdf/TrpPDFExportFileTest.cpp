#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pdf/PdfErrors.h"
#include "pdf/TrpPDFExport.h"
#include "tests/pdf/PdfExportFixture.h"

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
  };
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
  EXPECT_EQ(filesIn(dir), 0u);
}

// The target holds the old file until the new one is complete, then the new one whole.
TEST(TrpPDFExportFile, TargetIsReplacedOnlyWhenComplete) {
  const fs::path dir = scratchDirectory("replace");
  const fs::path target = dir / "out.pdf";
  std::ofstream(target) << "old content";
  auto page = pageWithContent();
  {
    TrpPDFExport filter;
    filter.FileName = target;
    ASSERT_TRUE(filter.Start());
    filter.StartPage(*page, 0);
    filter.FinishPage(*page, 0);
    EXPECT_EQ(readFile(target), "old content");
    EXPECT_EQ(filesIn(dir), 2u);
  }  // abandoned without Finish, as when the export dies half way
  EXPECT_EQ(readFile(target), "old content");
  EXPECT_EQ(filesIn(dir), 1u);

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

// A replaced file keeps its mode, and a link to it stays a link to the new file.
TEST(TrpPDFExportFile, ReplacingKeepsModeAndLinks) {
  const fs::path dir = scratchDirectory("links");
  const fs::path real = dir / "real.pdf";
  const fs::path link = dir / "link.pdf";
  std::ofstream(real) << "old content";
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(real, link);
  TrpPDFExport filter;
  filter.FileName = link;
  exportPages(filter, {});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(real).rfind("%PDF-1.7\r\n", 0), 0u);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(filesIn(dir), 2u);
}

}  // namespace
}  // namespace pedido
