/*
 * Tests the report tree outside a run: finding objects and data sets by name, saving and restoring
 * the template around a run, the error list and how it is shown in each silent mode, band kind
 * numbers, a band's background memo, macro replacement and splitting text into lines. OrderReport
 * builds a page holding one master band with one memo. EmptyDataSet is a data set with no fields
 * or records that can be bound by name.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "report/model/ErrorReport.h"
#include "report/model/StoredTemplate.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/model/TrpShapeView.h"

namespace pedido {
namespace {

// Eof is true at once, and there are no records or fields, so a band bound to it has nothing to
// print.
class EmptyDataSet : public TrpDataSet {
 public:
  void First() override {}
  void Next() override {}
  void Prior() override {}
  bool Eof() const override { return true; }
  int RecordCount() override { return 0; }
  Variant GetValue(std::u16string_view) override { return {}; }
  std::u16string GetDisplayText(std::u16string_view) override { return {}; }
  bool HasField(std::u16string_view) override { return false; }
  bool IsBlobField(std::u16string_view) override { return false; }
  TrpFieldType GetFieldType(std::u16string_view) override { return fftNumeric; }
  int FieldsCount() override { return 0; }
  std::vector<std::u16string> GetFieldList() override { return {}; }
};

struct OrderReport {
  TrpReport report;
  TrpMasterData* master;
  TrpMemoView* memo;

  OrderReport() {
    // The data set is listed by name with a null pointer, so the master band's DataSetName
    // resolves only after a data set with that UserName is bound.
    report.DataSets = {{nullptr, "Cabecera"}};
    auto* page = new TrpReportPage();
    page->Name = "Page1";
    page->SetParent(&report);
    master = new TrpMasterData();
    master->Name = "MasterData1";
    master->DataSetName = "Cabecera";
    master->SetParent(page);
    memo = new TrpMemoView();
    memo->Name = "Memo7";
    // The text names the Detalle data set, which is never bound; nothing here evaluates it.
    memo->SetText(u"[Detalle.\"ARTICULODESCPROVEEDOR\"]");
    memo->SetParent(master);
  }
};

TEST(Report, FindObjectIgnoresCaseAndDataSourcesResolveByName) {
  OrderReport order;
  // Lookup ignores case, an unknown name gives null, and so does the empty name.
  EXPECT_EQ(order.report.FindObject("memo7"), order.memo);
  EXPECT_EQ(order.report.FindObject("MEMO7"), order.memo);
  EXPECT_EQ(order.report.FindObject("Memo8"), nullptr);
  EXPECT_EQ(order.report.FindObject(""), nullptr);
  EXPECT_EQ(order.memo->GetReport(), &order.report);

  EmptyDataSet cabecera;
  cabecera.UserName = "Cabecera";
  // Before binding, the band finds no data set. BindDataSet matches on UserName, and FindDataSet
  // ignores case as well.
  EXPECT_EQ(order.master->DataSet(), nullptr);
  order.report.BindDataSet(cabecera);
  EXPECT_EQ(order.master->DataSet(), &cabecera);
  EXPECT_EQ(order.report.FindDataSet("cabecera"), &cabecera);
}

TEST(Report, RestoreTemplateUndoesTheRunAndKeepsBindingsAndErrors) {
  OrderReport order;
  EmptyDataSet cabecera;
  cabecera.UserName = "Cabecera";
  order.report.BindDataSet(cabecera);
  // The template is saved before the changes a run would make, so RestoreTemplate has something to
  // return to.
  order.report.SaveTemplate();

  order.memo->SetText(u"changed by a script");
  order.memo->SetVisible(false);
  order.master->SetTop(99);
  order.report.Errors.Add("Memo7: Field not found: Detalle.\"X\"");
  // A database message of several lines stays one error, its lines in their order.
  const std::string lost =
      "Error SQL: connection shutdown \r\nCódigo: 335544856 SQL: SELECT *\nFROM PEDIDOS";
  order.report.Errors.Add(lost);

  order.report.RestoreTemplate();
  const auto& memo = static_cast<const TrpMemoView&>(*order.report.FindObject("Memo7"));
  // Text comes back with a trailing CRLF after the single line.
  EXPECT_EQ(memo.Text(), u"[Detalle.\"ARTICULODESCPROVEEDOR\"]\r\n");
  EXPECT_TRUE(memo.Visible());
  // The Top of 99 set during the run goes back to the template's 0.
  EXPECT_EQ(order.report.FindObject("MasterData1")->Top(), 0);
  EXPECT_EQ(order.report.FindDataSet("Cabecera"), &cabecera);
  // The binding and the collected errors outlast the restore. The errors are sorted, so "Error
  // SQL…" comes before "Memo7…", and the message of several lines stays one entry.
  EXPECT_EQ(order.report.Errors.Lines(),
            (std::vector<std::string>{lost, "Memo7: Field not found: Detalle.\"X\""}));
  // The restore uses up the saved template.
  EXPECT_FALSE(order.report.HasSavedTemplate());
}

TEST(Report, ErrorsAreSortedWithoutDuplicatesAndReportedByMode) {
  TrpErrorList errors;
  errors.Add("b error");
  errors.Add("A error");
  errors.Add("B ERROR");
  // "B ERROR" matches "b error" ignoring case and is dropped, keeping the first spelling. Sorting
  // also ignores case, so "A error" comes before "b error". Text ends each entry with CRLF.
  EXPECT_EQ(errors.Text(), "A error\r\nb error\r\n");

  std::ostringstream out;
  reportErrors(errors, simMessageBoxes, out);
  // The message-box mode writes a title, a header and the errors, each on its own line.
  EXPECT_EQ(out.str(), "Error\nThe following error(s) have occured:\nA error\nb error\n");

  std::ostringstream silent;
  reportErrors(errors, simSilent, silent);
  // The silent mode writes nothing.
  EXPECT_EQ(silent.str(), "");

  try {
    reportErrors(errors, simReThrow, silent);
    ADD_FAILURE();
  } catch (const Exception& e) {
    // The rethrow mode raises an Exception whose message joins the header and the errors with
    // CRLF.
    EXPECT_EQ(e.message(), "The following error(s) have occured:\r\nA error\r\nb error\r\n");
  }
  reportErrors(TrpErrorList(), simReThrow, silent);  // nothing collected, nothing raised
}

TEST(Report, BandKindNumbers) {
  const std::pair<const char*, int> kinds[] = {
      {"TrpReportTitle", 0},   {"TrpReportSummary", 1}, {"TrpPageHeader", 2},
      {"TrpPageFooter", 3},    {"TrpHeader", 4},        {"TrpFooter", 5},
      {"TrpMasterData", 6},    {"TrpDetailData", 7},    {"TrpSubdetailData", 8},
      {"TrpDataBand4", 9},     {"TrpDataBand5", 10},    {"TrpDataBand6", 11},
      {"TrpGroupHeader", 12},  {"TrpGroupFooter", 13},  {"TrpChild", 14},
      {"TrpColumnHeader", 15}, {"TrpColumnFooter", 16}, {"TrpOverlay", 17},
  };
  for (const auto& [name, kind] : kinds) {
    // The kinds run from 0 to 17 in the order listed. The registered class is used without a null
    // check, so every name here must be registered.
    const auto band = findReportClass(name)->create();
    EXPECT_EQ(static_cast<TrpBand&>(*band).BandNumber(), kind) << name;
  }
  // Is does not treat a detail band as a master band.
  EXPECT_FALSE(TrpDetailData().Is<TrpMasterData>());
}

TEST(Report, BandBackgroundMemo) {
  TrpMasterData plain;
  plain.CreateFillMemo();
  // A band with no background to draw gets no fill memo.
  EXPECT_EQ(plain.FFillMemo, nullptr);

  TrpMasterData band;
  band.SetBounds(0, 100, 700, 40);
  // The memo is inset by FillGap. The expectations below show the order top, left, bottom, right:
  // Left is 3, Top is 2, Width is 700 - 3 - 5 = 692 and Height is 40 - 2 - 4 = 34.
  band.FillGap = {2, 3, 4, 5};
  auto* view = new TrpMemoView();
  view->SetParent(&band);
  static_cast<TrpBrushFill&>(band.Fill()).BackColor = clGray;
  band.CreateFillMemo();
  ASSERT_NE(band.FFillMemo, nullptr);
  // The fill memo goes first among the children, so it is drawn under the existing view.
  EXPECT_EQ(band.Objects().front(), band.FFillMemo);
  EXPECT_EQ(band.FFillMemo->Align, baHidden);
  EXPECT_EQ(band.FFillMemo->Color(), clGray);
  EXPECT_EQ(band.FFillMemo->Left(), 3);
  EXPECT_EQ(band.FFillMemo->Top(), 2);
  EXPECT_EQ(band.FFillMemo->Width(), 700 - 3 - 5);
  EXPECT_EQ(band.FFillMemo->Height(), 40 - 2 - 4);
  band.DisposeFillMemo();
  // Disposing removes the fill memo and leaves the one view.
  EXPECT_EQ(band.Objects().size(), 1u);

  TrpNullBand nullBand;
  nullBand.Frame.Typ = {ftLeft};
  nullBand.CreateFillMemo();
  // A frame alone does not make a null band create a fill memo.
  EXPECT_EQ(nullBand.FFillMemo, nullptr);
}

TEST(Report, MacrosAreReplacedIgnoringCase) {
  TrpReport report;
  report.Variables = {{u"CopyName1", Variant(u"Original")}};
  auto* page = new TrpReportPage();
  page->SetParent(&report);
  auto* memo = new TrpMemoView();
  memo->SetParent(page);
  // Both spellings of the macro are replaced. With FCopyNo 1, [CopyName#] takes the value of the
  // CopyName1 variable.
  memo->SetText(u"Página: 2 / [TotalPages#] [totalpages#]\r\n[CopyName#]");
  memo->FTotalPages = 3;
  memo->FCopyNo = 1;
  memo->ExtractMacros();
  EXPECT_EQ(memo->Text(), u"Página: 2 / 3 3\r\nOriginal\r\n");

  memo->SetText(u"[TotalPages#]");
  // With expressions turned off, the macro stays as written.
  memo->SetAllowExpressions(false);
  memo->ExtractMacros();
  EXPECT_EQ(memo->Text(), u"[TotalPages#]\r\n");
}

TEST(Report, TextSplitsAtEveryLineBreak) {
  TrpMemoView memo;
  // Breaks are CRLF, LF or a lone CR. A final break does not start an empty line, so "\r\n" gives
  // one empty line and empty text gives none.
  const std::pair<std::u16string, std::vector<std::u16string>> cases[] = {
      {u"", {}},
      {u"\r\n", {u""}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\nb\rc\r\n", {u"a", u"b", u"c"}},
      {u"a\r\n\r\n", {u"a", u""}},
  };
  for (const auto& [text, lines] : cases) {
    memo.SetText(text);
    EXPECT_EQ(memo.Memo, lines);
  }
}

}  // namespace
}  // namespace pedido
