/*
 * Tests the prepared-page store and the exports that read it. PreparedOrder plays a run by hand,
 * as the engine would: AddPage for each page, then BeforePrint, changes, AddObject and AfterPrint
 * for each band. The store records each band's placed state, which GetPage rebuilds into a page
 * tree and Export hands to a filter one object at a time. LivePageExport writes pages while the
 * run is still going, holding places for memos that need the final page count. PlaceHoldingFilter
 * records those places, and resolvePlaces folds them back so that the live output can be compared
 * with a full export made afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/Utf.h"
#include "report/model/StoredTemplate.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpCustomExportFilter.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/model/TrpShapeView.h"
#include "report/prepared/LivePageExport.h"
#include "report/prepared/PageNumbers.h"
#include "report/prepared/TrpPreviewPages.h"

namespace pedido {
namespace {

// Writes down every call it receives; memos with their text and position on the paper.
class RecordingFilter : public TrpCustomExportFilter {
 public:
  RecordingFilter() { ShowDialog = false; }

  std::vector<std::string> calls;
  bool startAnswer = true;
  std::string failOn;       // ExportObject of this name throws
  std::string terminateOn;  // ExportObject of this name asks to stop

  // Returning startAnswer lets a test make the filter decline, after which the export must send
  // nothing more.
  bool Start() override {
    calls.push_back("Start");
    return startAnswer;
  }
  void StartPage(TrpReportPage& page, int index) override {
    // std::to_string prints six decimals, so a width of 755.906 appears as "755.906000".
    calls.push_back("StartPage " + std::to_string(index) + " " + std::to_string(page.Width()));
  }
  void ExportObject(TrpComponent& obj) override {
    std::string call = "Object " + obj.Name;
    if (obj.Is<TrpCustomMemoView>()) {
      // Only a memo's first line is recorded. at(0) throws if the memo has no lines, so every
      // exported memo here needs text.
      call += " \"" + utf16ToUtf8(static_cast<TrpCustomMemoView&>(obj).Memo.at(0)) + "\"";
    }
    calls.push_back(call);
    // The call is recorded before the throw, so the list shows the object that failed.
    if (obj.Name == failOn) throw Exception("Disk full");
    // Setting Terminated asks the export to stop; TerminationStopsCleanly shows that the current
    // page and the document are still finished.
    if (obj.Name == terminateOn) Terminated = true;
  }
  void FinishPage(TrpReportPage& /*page*/, int index) override {
    calls.push_back("FinishPage " + std::to_string(index));
  }
  void Finish() override { calls.push_back("Finish"); }
};

template <class T>
T* add(TrpComponent& parent, const char* name, double top, double height) {
  // Each object is given a width of 100 and handed to its parent, so the template tree holds it.
  auto* obj = new T();
  obj->Name = name;
  obj->SetBounds(0, top, 100, height);
  obj->SetParent(&parent);
  return obj;
}

// A template with a page header, a detail band of two memos and a page footer whose memo
// carries the page count macro; the run is played by hand as the engine would.
class PreparedOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    report.EngineOptions.NewSilentMode = simSilent;
    page = add<TrpReportPage>(report, "Page1", 0, 0);
    page->LeftMargin = page->RightMargin = 5;
    page->TopMargin = page->BottomMargin = 10;
    header = add<TrpPageHeader>(*page, "PageHeader1", 0, 30);
    add<TrpShapeView>(*header, "Shape1", 0, 30);
    title = add<TrpMemoView>(*header, "Title", 0, 20);
    title->SetText(u"PEDIDO");
    detail = add<TrpDetailData>(*page, "DetailData1", 100, 26);
    reference = add<TrpMemoView>(*detail, "Memo4", 0, 22);
    description = add<TrpMemoView>(*detail, "Memo7", 0, 22);
    footer = add<TrpPageFooter>(*page, "PageFooter1", 500, 45.35436);
    pageNumber = add<TrpMemoView>(*footer, "Memo15", 0, 18.89765);
    bottom = add<TrpMemoView>(*footer, "Memo13", 0, 22.67718);
    // A bottom-aligned memo in the footer. The rebuilt page shows its Top as the footer height
    // minus its own: 45.35436 - 22.67718 = 22.67718.
    bottom->Align = baBottom;
    bottom->SetText(u"CORVANTE");

    // Of gives the store that belongs to this report. The source page is registered and a first
    // pass begun before any page is added.
    store = &TrpPreviewPages::Of(report);
    store->AddSourcePage(*page);
    store->BeginPass();
  }

  void placeHeader(double y) {
    header->SetTop(y);
    store->AddObject(*header);
  }
  void placeRow(double y, const char16_t* ref, const char16_t* text, bool refVisible = true) {
    // The calls follow the engine's order: BeforePrint from the band inward, then the changes,
    // then AddObject, then AfterPrint from the inside out.
    detail->BeforePrint();
    reference->BeforePrint();
    description->BeforePrint();
    reference->SetText(ref);
    reference->SetVisible(refVisible);
    description->SetText(text);
    detail->SetTop(y);
    // The height stands for a stretched band, larger than the template's 26.
    detail->SetHeight(40);  // stretched
    store->AddObject(*detail);
    description->AfterPrint();
    reference->AfterPrint();
    detail->AfterPrint();
    // The visibility is reset so that the next row starts with the reference shown.
    reference->SetVisible(true);
  }
  void placeFooter(int pageNo, const char16_t* macro) {
    pageNumber->BeforePrint();
    // The macro is left unresolved here; it is replaced only once the total page count is known.
    pageNumber->SetText(u"Página: " + utf8ToUtf16(std::to_string(pageNo)) + u" / " + macro);
    footer->SetTop(1000);
    store->AddObject(*footer);
    pageNumber->AfterPrint();
  }
  void prepareTwoPages() {
    store->AddPage(*page);
    placeHeader(0);
    placeRow(30, u"R1", u"first");
    // The second row hides its reference, so Memo4 is missing from that row in the export.
    placeRow(70, u"R2", u"second", false);
    placeFooter(1, u"[TotalPages#]");
    store->AddPage(*page);
    placeHeader(0);
    placeRow(30, u"R3", u"third");
    // The macro is spelt with different case on each page to show that replacement ignores case.
    placeFooter(2, u"[totalPAGES#]");
  }

  TrpReport report;
  TrpReportPage* page;
  TrpPageHeader* header;
  TrpMemoView* title;
  TrpDetailData* detail;
  TrpMemoView* reference;
  TrpMemoView* description;
  TrpPageFooter* footer;
  TrpMemoView* pageNumber;
  TrpMemoView* bottom;
  TrpPreviewPages* store;
};

TEST_F(PreparedOrder, ExportHandsTheFilterEveryObjectInOrder) {
  prepareTwoPages();
  RecordingFilter filter;
  ASSERT_TRUE(report.Export(filter));
  // Each page opens with a "_pagebackground" object. Each band is followed by its children, and
  // both page numbers read "/ 2", resolved from the two prepared pages.
  const std::vector<std::string> expected = {
      "Start",
      "StartPage 0 755.906000",
      "Object _pagebackground",
      "Object PageHeader1",
      "Object Shape1",
      "Object Title \"PEDIDO\"",
      "Object DetailData1",
      "Object Memo4 \"R1\"",
      "Object Memo7 \"first\"",
      "Object DetailData1",
      "Object Memo7 \"second\"",
      "Object PageFooter1",
      "Object Memo15 \"Página: 1 / 2\"",
      "Object Memo13 \"CORVANTE\"",
      "FinishPage 0",
      "StartPage 1 755.906000",
      "Object _pagebackground",
      "Object PageHeader1",
      "Object Shape1",
      "Object Title \"PEDIDO\"",
      "Object DetailData1",
      "Object Memo4 \"R3\"",
      "Object Memo7 \"third\"",
      "Object PageFooter1",
      "Object Memo15 \"Página: 2 / 2\"",
      "Object Memo13 \"CORVANTE\"",
      "FinishPage 1",
      "Finish",
  };
  EXPECT_EQ(filter.calls, expected);
  // Export sets the filter's Report to the report being exported.
  EXPECT_EQ(filter.Report, &report);
  EXPECT_TRUE(report.Errors.Empty());
}

TEST_F(PreparedOrder, RebuiltPageHoldsThePlacedStateRealigned) {
  prepareTwoPages();
  TrpReportPage* rebuilt = store->GetPage(0);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->Width(), 755.906);
  // The rebuilt page holds the placed bands, not the template's child list.
  ASSERT_EQ(rebuilt->Objects().size(), 4u);  // header, two rows, footer
  const TrpComponent& row2 = *rebuilt->Objects()[2];
  EXPECT_EQ(row2.Name, "DetailData1");
  EXPECT_EQ(row2.Top(), 70);
  EXPECT_EQ(row2.Height(), 40);
  // The band was placed with a width of 100 but is rebuilt at the page's width of 755.906.
  EXPECT_EQ(row2.Width(), 755.906);
  ASSERT_EQ(row2.Objects().size(), 1u);  // Memo4 was hidden on this row
  EXPECT_EQ(row2.Objects()[0]->Name, "Memo7");

  // The footer's baBottom memo sits at the bottom of the band's height, in float precision.
  const TrpComponent& footerCopy = *rebuilt->Objects()[3];
  // 22.67718 kept in float precision, as the comment above says.
  EXPECT_EQ(footerCopy.Objects()[1]->Top(), 22.677178673095703);
  // The rebuilt page keeps the macro unresolved; only the export replaces it.
  EXPECT_EQ(static_cast<const TrpMemoView&>(*footerCopy.Objects()[0]).Text(),
            u"Página: 1 / [TotalPages#]\r\n");

  // A change after placing is not recorded; the template object is not the source copy.
  description->SetText(u"changed later");
  // The template band points to a source copy, whose own FOriginalComponent points back to the
  // template object.
  EXPECT_EQ(detail->FOriginalComponent->FOriginalComponent, detail);
  // Alias names differ per object, and begin with 'm' for memos and 'b' for bands.
  EXPECT_NE(description->FAliasName, reference->FAliasName);
  EXPECT_EQ(description->FAliasName[0], 'm');
  EXPECT_EQ(detail->FAliasName[0], 'b');

  const std::string firstBuild = storeComponent(*rebuilt);
  store->FreeRebuiltPages();
  TrpReportPage* again = store->GetPage(0);
  // After the rebuilt pages are freed, a second rebuild must store exactly like the first.
  EXPECT_EQ(storeComponent(*again), firstBuild);
  EXPECT_EQ(static_cast<const TrpMemoView&>(*again->Objects()[1]->Objects()[1]).Text(),
            u"first\r\n");
  // An index past the last page or below zero gives null.
  EXPECT_EQ(store->GetPage(2), nullptr);
  EXPECT_EQ(store->GetPage(-1), nullptr);
}

TEST_F(PreparedOrder, PageNumberListSelectsPages) {
  prepareTwoPages();
  RecordingFilter filter;
  // "2-" is one-based and open-ended, so only the page at index 1 is exported.
  filter.PageNumbers = "2-";
  ASSERT_TRUE(report.Export(filter));
  EXPECT_EQ(filter.calls[1], "StartPage 1 755.906000");
  EXPECT_EQ(std::count(filter.calls.begin(), filter.calls.end(), "FinishPage 0"), 0);
  // The macro still counts every prepared page.
  EXPECT_NE(std::find(filter.calls.begin(), filter.calls.end(), "Object Memo15 \"Página: 2 / 2\""),
            filter.calls.end());
}

TEST_F(PreparedOrder, FilterThatDoesNotStartReceivesNothingElse) {
  prepareTwoPages();
  RecordingFilter filter;
  filter.startAnswer = false;
  // A filter that declines Start still counts as a successful export.
  EXPECT_TRUE(report.Export(filter));
  EXPECT_EQ(filter.calls, std::vector<std::string>{"Start"});
}

TEST_F(PreparedOrder, ErrorFinishesThePageAndTheDocumentAndIsReported) {
  prepareTwoPages();
  RecordingFilter filter;
  filter.failOn = "Memo7";
  // On failure, Export returns false, finishes the current page and the document, and adds the
  // exception's message to the report's errors.
  EXPECT_FALSE(report.Export(filter));
  const std::vector<std::string> tail(filter.calls.end() - 3, filter.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Object Memo7 \"first\"", "FinishPage 0", "Finish"}));
  EXPECT_EQ(report.Errors.Text(), "Disk full\r\n");

  report.EngineOptions.NewSilentMode = simReThrow;
  RecordingFilter again;
  again.failOn = "Memo7";
  // With simReThrow, the same failure is raised out of Export instead of being collected.
  EXPECT_THROW(report.Export(again), Exception);
}

TEST_F(PreparedOrder, TerminationStopsCleanly) {
  prepareTwoPages();
  RecordingFilter filter;
  filter.terminateOn = "Memo4";
  // Stopping is not a failure, so Export returns true, and the Terminated flag is cleared again
  // afterwards.
  EXPECT_TRUE(report.Export(filter));
  const std::vector<std::string> tail(filter.calls.end() - 3, filter.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Object Memo4 \"R1\"", "FinishPage 0", "Finish"}));
  EXPECT_FALSE(filter.Terminated);
}

TEST_F(PreparedOrder, BandExistsAndLogicalNumbers) {
  store->AddPage(*page);
  placeHeader(0);
  // Only bands placed on the current page exist for BandExists.
  EXPECT_TRUE(store->BandExists(*header));
  EXPECT_FALSE(store->BandExists(*detail));
  EXPECT_FALSE(store->BandExists(*footer));
  TrpPageFooter otherFooter;  // any page footer counts, by class
  placeFooter(1, u"");
  // A page footer counts by class, so a footer object that was never placed still matches once any
  // page footer is placed.
  EXPECT_TRUE(store->BandExists(otherFooter));
  EXPECT_EQ(store->GetCurPosition(), 2);
  // Two objects have been placed. The last Y is the footer's top plus its height: 1000 + 45.35436.
  EXPECT_EQ(store->GetLastY(), 1000 + 45.35436);

  store->AddPage(*page);
  EXPECT_EQ(store->GetLogicalPageNo(), 2);
  store->ResetLogicalPageNumber();
  // After ResetLogicalPageNumber, the logical total is the two pages numbered so far.
  EXPECT_EQ(store->GetLogicalTotalPages(), 2);
}

TEST_F(PreparedOrder, SecondPassReplacesTheFirst) {
  store->AddPage(*page);
  placeHeader(0);
  store->AddPage(*page);
  placeHeader(0);
  store->BeginPass();
  store->ClearFirstPassPages();
  // Two pages remain after ClearFirstPassPages.
  EXPECT_EQ(store->GetCount(), 2);

  store->Clear();
  EXPECT_EQ(store->GetCount(), 0);
  // Clear empties the store and unlinks the template objects from their source copies.
  EXPECT_EQ(header->FOriginalComponent, nullptr);
}

// A finished page kept packed (past the budget of unpacked pages); a second pass that starts on
// it again writes after what it held, and the page rebuilds with both.
TEST_F(PreparedOrder, PageWrittenAgainInASecondPassKeepsWhatItHeld) {
  // A budget of zero makes every finished page packed at once.
  store->PackAfterBytes = 0;
  store->AddPage(*page);
  placeHeader(0);
  store->BeginPass();
  placeRow(30, u"R1", u"first pass");
  store->AddPage(*page);
  placeHeader(0);
  store->ClearFirstPassPages();
  // Only the page that was open when the second pass began remains.
  ASSERT_EQ(store->GetCount(), 1);
  placeRow(30, u"R2", u"second pass");
  store->AddPage(*page);  // the first page is complete again
  placeHeader(0);

  const TrpReportPage* rebuilt = store->GetPage(0);
  ASSERT_NE(rebuilt, nullptr);
  // The rebuilt page holds the header written before BeginPass and one row, whose text is the
  // second pass's.
  ASSERT_EQ(rebuilt->Objects().size(), 2u);
  EXPECT_EQ(rebuilt->Objects()[0]->Name, "PageHeader1");
  const TrpComponent& row = *rebuilt->Objects()[1];
  ASSERT_EQ(row.Objects().size(), 2u);
  EXPECT_EQ(static_cast<const TrpMemoView&>(*row.Objects()[1]).Text(), u"second pass\r\n");
}

TEST_F(PreparedOrder, ObjectWithoutSourceCopyIsStoredByClass) {
  store->AddPage(*page);
  TrpNullBand nullBand;
  nullBand.SetBounds(0, 0, 755.906, 1046.92981);
  // This memo is not part of the template, so the store has no source copy for it or its band.
  auto* free = new TrpMemoView();
  free->SetText(u"free object");
  free->SetParent(&nullBand);
  store->AddObject(nullBand);
  TrpReportPage* rebuilt = store->GetPage(0);
  ASSERT_EQ(rebuilt->Objects().size(), 1u);
  EXPECT_TRUE(rebuilt->Objects()[0]->Is<TrpNullBand>());
  // The height of 1046.92981 set on the null band survives the rebuild.
  EXPECT_DOUBLE_EQ(rebuilt->Objects()[0]->Height(), 1046.92981);
  EXPECT_EQ(static_cast<TrpMemoView&>(*rebuilt->Objects()[0]->Objects()[0]).Text(),
            u"free object\r\n");
}

// Holds places for late objects, and writes memos down with where they stand on the paper.
class PlaceHoldingFilter : public RecordingFilter {
 public:
  size_t held = 0;  // a thousand bytes a place
  bool CanHoldPlaces() const override { return true; }
  // Each place holds 1000 bytes, which LiveExportPastItsBudgetGoesOnAfterTheRun measures against
  // its budget.
  void HoldPlace() override {
    calls.push_back("Place");
    held += 1000;
  }
  size_t HeldBytes() const override { return held; }
  void FillPlaces(int index, std::span<TrpComponent* const> objects) override {
    // Filling a place frees its 1000 bytes; the objects are then exported as ordinary calls under
    // a "Fill index" marker.
    held -= 1000 * objects.size();
    calls.push_back("Fill " + std::to_string(index));
    for (TrpComponent* obj : objects) ExportObject(*obj);
  }
  void Abandon() override { calls.push_back("Abandon"); }

  void ExportObject(TrpComponent& obj) override {
    RecordingFilter::ExportObject(obj);
    if (!obj.Is<TrpCustomMemoView>()) return;
    // Memos also record their absolute position and size, so a memo drawn late in a place must
    // stand exactly where it would in a full export.
    calls.back() += " at " + std::to_string(obj.AbsLeft()) + "," + std::to_string(obj.AbsTop()) +
                    " " + std::to_string(obj.Width()) + "x" + std::to_string(obj.Height());
  }
};

// The calls with every held place replaced by what was drawn in it at the end.
std::vector<std::string> resolvePlaces(const std::vector<std::string>& calls) {
  // The first pass collects, for each page, the calls that follow its "Fill n" marker, up to the
  // next StartPage or Finish.
  std::map<int, std::vector<std::string>> filled;
  int page = -1;
  for (const std::string& call : calls) {
    if (call.starts_with("Fill ")) {
      page = std::stoi(call.substr(5));
    } else if (call.starts_with("StartPage") || call == "Finish") {
      page = -1;
    } else if (page >= 0) {
      filled[page].push_back(call);
    }
  }
  std::vector<std::string> out;
  std::map<int, size_t> used;
  for (const std::string& call : calls) {
    // The second pass tracks the current page, replaces each "Place" with the next filled call for
    // that page, and drops the Fill markers and the objects under them. For example, "StartPage 0
    // …", "Place", …, "Fill 0", "Object Memo15 …" becomes "StartPage 0 …", "Object Memo15 …", ….
    if (call.starts_with("StartPage ")) page = std::stoi(call.substr(10));
    if (call.starts_with("Fill ")) {
      page = -1;
    } else if (call == "Place") {
      // at() throws if a page has more places than filled objects, so the comparison cannot pass
      // silently.
      out.push_back(filled[page].at(used[page]++));
    } else if (page >= 0 || !call.starts_with("Object")) {
      out.push_back(call);
    }
  }
  return out;
}

// The index of the first call that is `call`.
std::ptrdiff_t indexOf(const std::vector<std::string>& calls, const std::string& call) {
  // Gives calls.size() when the call is absent.
  return std::find(calls.begin(), calls.end(), call) - calls.begin();
}

TEST_F(PreparedOrder, LiveExportGivesTheFilterWhatTheExportAfterwardsGives) {
  PlaceHoldingFilter live;
  {
    // The exporter is made before the run, so it sees each page as the store finishes it.
    LivePageExport exporter(report, live);
    ASSERT_TRUE(exporter.Active());
    prepareTwoPages();
    ASSERT_TRUE(exporter.End());
  }
  PlaceHoldingFilter after;
  ASSERT_TRUE(report.Export(after));
  // After resolving the places, the live calls must equal a full export made afterwards.
  EXPECT_EQ(resolvePlaces(live.calls), after.calls);
  // The page count is drawn last, in the places the pages held for it, whether a page was
  // written before the run ended or after.
  const std::vector<std::string> tail(live.calls.end() - 6, live.calls.end());
  EXPECT_EQ(tail[0], "FinishPage 1");
  EXPECT_EQ(tail[1], "Fill 0");
  // 18.897 fits the left margin of 5 mm at 96 / 25.4 units per millimetre: 5 × 96 / 25.4 =
  // 18.8976.
  EXPECT_TRUE(tail[2].starts_with("Object Memo15 \"Página: 1 / 2\" at 18.897"));
  EXPECT_EQ(tail[3], "Fill 1");
  EXPECT_TRUE(tail[4].starts_with("Object Memo15 \"Página: 2 / 2\""));
  EXPECT_EQ(tail[5], "Finish");
  EXPECT_EQ(live.Report, &report);
}

// Past the budget of held bytes the export waits for the run's end: the held places are filled
// (so their pages can be written) before the next page, which then shows the count in place.
TEST_F(PreparedOrder, LiveExportPastItsBudgetGoesOnAfterTheRun) {
  PlaceHoldingFilter live;
  {
    // With a budget of 500 bytes, the first held place of 1000 is already over it. The export then
    // waits for the end of the run before writing the next page.
    LivePageExport exporter(report, live, 500);
    prepareTwoPages();
    // A third page, whose footer is written after the run's count is known.
    store->AddPage(*page);  // the second page is complete, and waits for the end all the same
    placeHeader(0);
    placeFooter(3, u"[TotalPages#]");
    ASSERT_TRUE(exporter.End());
  }
  PlaceHoldingFilter after;
  ASSERT_TRUE(report.Export(after));
  EXPECT_EQ(resolvePlaces(live.calls), after.calls);
  // Place 0 is filled before page 1 starts, so the later pages show the count directly.
  EXPECT_LT(indexOf(live.calls, "Fill 0"), indexOf(live.calls, "StartPage 1 755.906000"));
  // Only one place was held, the one on the first page.
  EXPECT_EQ(std::count(live.calls.begin(), live.calls.end(), "Place"), 1);
  // Every held place has been filled and its bytes released.
  EXPECT_EQ(live.held, 0u);
}

TEST_F(PreparedOrder, LiveExportFailureFinishesWhatWasWrittenAndIsReported) {
  PlaceHoldingFilter filter;
  filter.failOn = "Memo13";  // after the page count's place on the first page
  LivePageExport exporter(report, filter);
  prepareTwoPages();
  // End returns false, and the message goes into the report's errors.
  EXPECT_FALSE(exporter.End());
  // The place held before the failure is still filled, with the count of prepared pages.
  const std::vector<std::string> tail(filter.calls.end() - 5, filter.calls.end());
  EXPECT_EQ(tail[0], "Object Memo13 \"CORVANTE\"");
  EXPECT_EQ(tail[1], "FinishPage 0");
  EXPECT_EQ(tail[2], "Fill 0");
  EXPECT_TRUE(tail[3].starts_with("Object Memo15 \"Página: 1 / 2\""));
  EXPECT_EQ(tail[4], "Finish");
  EXPECT_EQ(report.Errors.Text(), "Disk full\r\n");
}

TEST_F(PreparedOrder, LiveExportNotEndedIsAbandoned) {
  PlaceHoldingFilter filter;
  {
    LivePageExport exporter(report, filter);
    prepareTwoPages();
  }
  // An exporter destroyed without End abandons the output and never finishes it.
  EXPECT_EQ(filter.calls.back(), "Abandon");
  EXPECT_EQ(std::count(filter.calls.begin(), filter.calls.end(), "Finish"), 0);
}

TEST_F(PreparedOrder, LiveExportOnlyWhereNothingNeedsTheWholeRunFirst) {
  RecordingFilter cannotHold;
  // Live export stays inactive when the filter cannot hold places, when a page list is given, or
  // when the report runs two passes. An inactive exporter makes no filter calls.
  EXPECT_FALSE(LivePageExport(report, cannotHold).Active());
  PlaceHoldingFilter filter;
  filter.PageNumbers = "2";
  EXPECT_FALSE(LivePageExport(report, filter).Active());
  filter.PageNumbers.clear();
  report.EngineOptions.DoublePass = true;
  EXPECT_FALSE(LivePageExport(report, filter).Active());
  EXPECT_TRUE(filter.calls.empty());
}

TEST(PageNumbers, ListsAndRanges) {
  struct Case {
    const char* text;
    bool all;
    std::vector<int> pages;
    int pageCount = 5;
  };
  const Case cases[] = {
      {"", true, {}},
      {"2-", false, {2, 3, 4, 5}},
      {"1,3-4", false, {1, 3, 4}},
      {" 4 , 1 ; x", false, {1, 4}},
      {"1;2", false, {12}, 12},  // other characters are dropped: the digits join up
      {"1;2", false, {}},        // page 12 of 5
      {"-2", false, {1, 2}},
      {"5-2", false, {}},
      {"7", false, {}},
      {"3,3,2-3", false, {2, 3}},
      {"99999999999999999999-", false, {}},
  };
  for (const Case& c : cases) {
    const PageSelection s = parsePageNumbers(c.text, c.pageCount);
    EXPECT_EQ(s.all, c.all) << c.text;
    EXPECT_EQ(s.pages, c.pages) << c.text << " of " << c.pageCount;
  }
}

}  // namespace
}  // namespace pedido
