#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pdf/DocumentStamp.h"
#include "pdf/PdfOutput.h"
#include "pdf/TrpPDFExport.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpShapeView.h"

namespace pedido::testing {

// 8 November 2024, 06:55:19, one hour ahead of universal time, and a fixed GUID.
inline DocumentStamp fixedStamp() {
  DocumentStamp stamp;
  stamp.year = 2024, stamp.month = 11, stamp.day = 8;
  stamp.hour = 6, stamp.minute = 55, stamp.second = 19;
  stamp.utcOffsetMinutes = 60;
  stamp.guidText = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
  return stamp;
}

// A filter in the readable form: uncompressed streams and a fixed identity.
inline std::unique_ptr<TrpPDFExport> debugFilter() {
  auto filter = std::make_unique<TrpPDFExport>();
  filter->Compressed = false;
  filter->StampSource = fixedStamp;
  return filter;
}

// An A4 page with margins of 5 mm left and right and 10 mm top and bottom.
inline std::unique_ptr<TrpReportPage> a4Page() {
  auto page = std::make_unique<TrpReportPage>();
  page->LeftMargin = page->RightMargin = 5;
  page->TopMargin = page->BottomMargin = 10;
  return page;
}

template <class View>
View& addView(TrpReportPage& page, double left, double top, double width, double height) {
  auto* view = new View();
  view->SetParent(&page);
  view->SetBounds(left, top, width, height);
  return *view;
}

// Runs the calls of an export over `pages` (every object of each page, in order).
inline void exportPages(TrpPDFExport& filter, const std::vector<TrpReportPage*>& pages) {
  if (!filter.Start()) return;
  for (size_t i = 0; i < pages.size(); ++i) {
    filter.StartPage(*pages[i], static_cast<int>(i));
    for (TrpComponent* obj : pages[i]->AllObjects()) filter.ExportObject(*obj);
    filter.FinishPage(*pages[i], static_cast<int>(i));
  }
  filter.Finish();
}

// The structure check of an independent reader; 0 means no errors and no warnings.
inline int qpdfCheck(const std::filesystem::path& file) {
  const std::string command = "qpdf --check '" + file.string() + "' >/dev/null 2>&1";
  return std::system(command.c_str());
}

// Checks a document written to memory as a file.
inline void expectValidPdf(const std::string& bytes) {
  const auto file = std::filesystem::path(PEDIDOPDF_BINARY_DIR) / "test-output" / "pdf" /
                    ("memory-" + std::to_string(::getpid()) + ".pdf");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
  EXPECT_EQ(qpdfCheck(file), 0) << "written to memory:\n" << bytes.substr(0, 2000);
  std::filesystem::remove(file);
}

// Exports into memory; the finished document must pass the independent check.
inline std::string exportToMemory(TrpPDFExport& filter, const std::vector<TrpReportPage*>& pages) {
  PdfOutput out;
  filter.SetTargetStream(&out);
  exportPages(filter, pages);
  filter.SetTargetStream(nullptr);
  expectValidPdf(out.bytes());
  return out.bytes();
}

// A fresh directory for files written by one test.
inline std::filesystem::path scratchDirectory(const std::string& name) {
  const auto dir = std::filesystem::path(PEDIDOPDF_BINARY_DIR) / "test-output" / "pdf" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace pedido::testing
