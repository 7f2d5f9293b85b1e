/*
 * Shared fixture for the report engine tests. It loads the stored order template from the source
 * tree and binds two in-memory datasets, a header and its lines, joined on PEDIDO. Tests fill the
 * datasets with order() and line() rows and run the report. They then read the prepared pages back
 * through bands, bandNames, memoText and child.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Utf.h"
#include "report/model/StoredTemplate.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/prepared/TrpPreviewPages.h"
#include "tests/report/engine/MemoryDataSet.h"

namespace pedido::testing {

// The path is built from the source directory given at build time. A file that cannot be opened
// yields an empty string, not an error.
inline std::string readEngineFixture(const char* name) {
  std::ifstream in(std::string(PEDIDOPDF_SOURCE_DIR) + "/tests/report/engine/fixtures/" + name,
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A band as it was stored on a prepared page.
struct PlacedBand {
  std::string name;
  double top;
  double height;
  const TrpComponent* band;
};

// The cut-down order template over an order header and its lines, in memory.
class EngineFixture : public ::testing::Test {
 public:
  using Row = MemoryDataSet::Row;

  void SetUp() override {
    loadReport(report, readEngineFixture("Order.xml"));
    report.EngineOptions.NewSilentMode = simSilent;
    // Joins the lines to the header on the PEDIDO column, which both datasets declare first.
    lines.FollowMaster(header, u"PEDIDO");
    report.BindDataSet(header);
    report.BindDataSet(lines);
  }

  static Row order(int number, Variant remarks = Variant()) {
    // Values follow the header's columns, PEDIDO then OBSERVACIONES; remarks default to a
    // default-constructed Variant.
    return {Variant(int32_t{number}), std::move(remarks)};
  }
  static Row line(int order, const char16_t* ref, const char16_t* article,
                  std::u16string description, double quantity = 1) {
    return {Variant(int32_t{order}), Variant(ref), Variant(article),
            Variant(std::move(description)), Variant(quantity)};
  }

  template <class T = TrpComponent>
  T& find(const char* name) {
    TrpComponent* c = report.FindObject(name);
    EXPECT_NE(c, nullptr) << name;
    return static_cast<T&>(*c);
  }

  TrpPreviewPages& store() { return TrpPreviewPages::Of(report); }
  int pageCount() { return store().GetCount(); }

  // The bands of a prepared page, in the order they were stored; the null band is left out.
  std::vector<PlacedBand> bands(int page) {
    std::vector<PlacedBand> out;
    TrpReportPage* p = store().GetPage(page);
    // A page that GetPage does not return gives an empty list.
    if (p == nullptr) return out;
    for (const TrpComponent* c : p->Objects()) {
      if (c->Is<TrpNullBand>()) continue;
      out.push_back({c->Name, c->Top(), c->Height(), c});
    }
    return out;
  }
  std::vector<std::string> bandNames(int page) {
    std::vector<std::string> names;
    for (const PlacedBand& b : bands(page)) names.push_back(b.name);
    return names;
  }
  // The text of a memo of a stored band, without the final line break; "-" when absent.
  static std::string memoText(const PlacedBand& band, const char* memo) {
    for (const TrpComponent* c : band.band->Objects()) {
      if (c->Name == memo) {
        std::string text = utf16ToUtf8(static_cast<const TrpCustomMemoView*>(c)->Text());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
      }
    }
    // "-" lets a test tell a missing memo from one whose text is empty.
    return "-";
  }
  static const TrpComponent* child(const PlacedBand& band, const char* name) {
    for (const TrpComponent* c : band.band->Objects()) {
      if (c->Name == name) return c;
    }
    // Null when the stored band has no object with that name.
    return nullptr;
  }

  TrpReport report;
  // These column lists fix the value order that order() and line() build their rows in.
  MemoryDataSet header{"Cabecera", {u"PEDIDO", u"OBSERVACIONES"}};
  MemoryDataSet lines{
      "Detalle", {u"PEDIDO", u"REFERENCIA", u"ARTICULO", u"ARTICULODESCPROVEEDOR", u"CANTIDAD"}};
};

}  // namespace pedido::testing
