/*
 * Tests the property table behind report objects: default values, storing a report tree as text
 * and loading it back, copying with Assign, and the compact binary records that hold how one
 * object differs from another. fixtureReport builds a tree in code whose values are hard to keep
 * exactly. storeReport turns it into text, loadReport rebuilds a tree from that text, and
 * expectEqualTrees compares the two trees property by property through the class info. Later tests
 * feed in malformed or out-of-range templates, some written inline and some read from fixture
 * files, and random byte records. Each must be refused with an ETemplateError message, and the
 * report it was loaded into must store exactly as it did before.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "report/model/PropertyTable.h"
#include "report/model/StoredTemplate.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/model/TrpShapeView.h"

namespace pedido {
namespace {

// Every property of the two objects (and of their subtrees, when Recursive) is equal.
void expectEqualTrees(const TrpComponent& a, const TrpComponent& b, bool recursive = true) {
  // Class names are asserted first because the loop below walks only a's property list, which is
  // valid for b only when both objects are of one class. An ASSERT inside a helper returns from
  // this call alone, not from the whole test.
  ASSERT_STREQ(a.ClassName(), b.ClassName());
  EXPECT_EQ(a.Name, b.Name);
  // The streamed "Name.property" names the exact property that differs, which matters because a
  // tree can hold hundreds of properties.
  for (const PropertyInfo* p : a.ClassInfo().properties()) {
    EXPECT_TRUE(propertyEquals(*p, a, b)) << a.Name << "." << p->name;
  }
  // The non-recursive form is used where only an object's own properties were copied, as in the
  // Assign and diff tests below.
  if (!recursive) return;
  // The sizes are asserted before the loop so that indexing b's children cannot run past its end.
  // Children are matched by position, so their order must also survive the round trip.
  ASSERT_EQ(a.Objects().size(), b.Objects().size()) << a.Name;
  for (size_t i = 0; i < a.Objects().size(); ++i) {
    expectEqualTrees(*a.Objects()[i], *b.Objects()[i]);
  }
}

// A report whose values exercise every property kind and the awkward cases of each.
std::unique_ptr<TrpReport> fixtureReport() {
  auto report = std::make_unique<TrpReport>();
  report->Name = "rpPedido";
  // The data sets carry names only, with null pointers; the load test checks that the second name
  // comes back.
  report->DataSets = {{nullptr, "Cabecera"}, {nullptr, "Detalle"}};
  // The empty script line checks that a round trip keeps blank lines.
  report->ScriptText = {u"var Contador: Integer;", u"", u"begin", u"  Contador := 0;", u"end."};
  report->EngineOptions.NewSilentMode = simSilent;
  // A fractional value with many digits; the store must keep every bit for the second store to
  // match the first.
  report->ReportOptions.CreateDate = 45247.3335807639;

  auto* page = new TrpReportPage();
  page->Name = "Page1";
  page->SetPaperWidth(210);
  page->SetPaperHeight(297);
  // PaperSize 9 is set after the custom sides. PageSettersApplyInTheirOwnOrder shows that size 9
  // wins over a custom width on load, whatever order the attributes come in.
  page->SetPaperSize(9);
  page->LeftMargin = 5;
  page->TopMargin = 10;
  page->SetParent(report.get());

  auto* band = new TrpDetailData();
  band->Name = "DetailData1";
  // Positions with long fractions check that bounds are stored without rounding.
  band->SetBounds(0, 461.10266, 755.906, 26.45686866);
  band->DataSetName = "Detalle";
  band->Stretched = true;
  band->OnBeforePrint = "DetailData1OnBeforePrint";
  band->SetParent(page);

  auto* memo = new TrpMemoView();
  memo->Name = "Memo5";
  // 0.1 + 0.2 is not exactly 0.3 in binary, and the load test compares Height with the same
  // expression, so the stored text must give back the identical double.
  memo->SetBounds(689.37044, 0.00017331000000001, 60.4724263, 0.1 + 0.2);
  // The text mixes non-ASCII letters, quotes, markup characters, a blank line, a line of spaces, a
  // tab and a control character. After a round trip it must split into four lines: the first, the
  // empty one, the spaces, and "last…".
  memo->SetText(u" Nº ALBARÁN \"x\" <&>\r\n\r\n   \r\nlast\t\x01");
  memo->HAlign = haRight;
  memo->VAlign = vaCenter;
  memo->StretchMode = smMaxHeight;
  memo->SetWordWrap(false);
  // The first format is all defaults. The second has a format string with a pipe, a semicolon and
  // a backslash, and an empty last field.
  memo->Formats = {TrpFormat{}, TrpFormat{fkNumeric, u"%2.2f|;\\", u",", u""}};
  // FontSizeFromHeight shows that a height of -12 is 9 points.
  memo->Font().Height = -12;
  memo->Font().Style = {fsBold, fsItalic};
  memo->Font().Color = clWindowText;
  memo->SetParentFont(false);
  memo->Frame.Typ = {ftBottom, ftLeft};
  // Setting the frame's colour also sets its lines' colours, as the rebuild test notes. Only the
  // bottom line's width is changed afterwards, so the lines are not all alike.
  memo->Frame.SetColor(2005139);
  memo->Frame.BottomLine.Width = 2.5;
  memo->SetColor(13421772);
  // This is negative zero. The load test checks std::signbit on it, so the stored text must keep
  // the sign.
  memo->GapX = -0.0;
  // Only vsExport is in the set, so vsPrint is absent.
  memo->Visibility = {vsExport};
  memo->SetParent(band);

  auto* shape = new TrpShapeView();
  shape->Name = "Shape3";
  // The shape has a negative left, a tiny top of 1e-300 and a height at kMaxReportUnits, which are
  // edge values for the number format and for the ranges the loader checks.
  shape->SetBounds(-3.77953, 1e-300, 340.15747299, kMaxReportUnits);
  shape->SetFillType(ftGlass);
  // The fill is switched to glass first so that this cast matches the fill's real class. Blend
  // takes the largest finite double, while the damaged-file test shows that a NaN Blend is
  // refused.
  static_cast<TrpGlassFill&>(shape->Fill()).Blend = std::numeric_limits<double>::max();
  shape->Frame.SetWidth(3);
  // Objects made with new are handed to their parent with SetParent and are not deleted here.
  shape->SetParent(band);
  return report;
}

// Each listed class is created through its registered class info, and every property in its table
// must report its default. A constructor that sets a value different from the table's default
// column fails here.
TEST(PropertyTable, NewObjectsHoldTheTableDefaults) {
  for (const char* name :
       {"TrpMemoView", "TrpShapeView", "TrpPictureView", "TrpBand", "TrpMasterData",
        "TrpDetailData", "TrpFooter", "TrpPageHeader", "TrpPageFooter", "TrpHeader", "TrpNullBand",
        "TrpReportPage", "TrpDataPage", "TrpReport"}) {
    const TrpClassInfo* info = findReportClass(name);
    // Asserting non-null stops the test before a name that is not registered would be
    // dereferenced.
    ASSERT_NE(info, nullptr) << name;
    const auto obj = info->create();
    for (const PropertyInfo* p : info->properties()) {
      EXPECT_TRUE(propertyIsDefault(*p, *obj)) << name << "." << p->name;
    }
  }
}

// The tree is stored, loaded into a fresh report and compared. The loaded tree is then stored
// again and must give the same text, so store and load are stable together.
TEST(PropertyTable, StoreThenLoadGivesAnEqualTree) {
  const auto report = fixtureReport();
  const std::string stored = storeReport(*report);

  TrpReport loaded;
  loadReport(loaded, stored);
  expectEqualTrees(*report, loaded);
  EXPECT_EQ(loaded.DataSets.size(), 2u);
  EXPECT_EQ(loaded.DataSets[1].DataSetName, "Detalle");
  EXPECT_EQ(storeReport(loaded), stored);

  // A lower-case name is used on purpose; the Report tests show that FindObject ignores case.
  const auto& memo = static_cast<const TrpMemoView&>(*loaded.FindObject("memo5"));
  EXPECT_TRUE(std::signbit(memo.GapX));
  EXPECT_EQ(memo.Height(), 0.1 + 0.2);
  // The four lines traced in fixtureReport's memo text.
  EXPECT_EQ(memo.Memo.size(), 4u);
}

// For three objects there are two ways to rebuild: a plain Assign, and a diff against a newly
// created object that is then applied to that object.
TEST(PropertyTable, AssignAndDiffRebuildEqualObjects) {
  const auto report = fixtureReport();
  for (const char* name : {"Memo5", "Shape3", "DetailData1"}) {
    const TrpComponent& original = *report->FindObject(name);
    const auto copy = original.ClassInfo().create();
    copy->Assign(original);
    // The name is set by hand before comparing, because expectEqualTrees checks Name as well as
    // the table's properties.
    copy->Name = original.Name;
    expectEqualTrees(original, *copy, false);

    const auto fresh = original.ClassInfo().create();
    std::vector<uint8_t> diff;
    // The record holds what original has that fresh lacks, so applying it to fresh must make the
    // two equal.
    writeDiff(original, *fresh, diff);
    applyDiff(*fresh, diff.data(), diff.size());
    fresh->Name = original.Name;
    expectEqualTrees(original, *fresh, false);
    // Diff gives text listing the properties that differ (see DiffNamesOnlyTheChangedProperties),
    // so an empty string means none differ.
    EXPECT_EQ(fresh->Diff(original), "");
  }
}

// The rebuild that skips what a new object already has gives what the full copy gives, also
// when setters that change other properties come into it from the source or the record.
TEST(PropertyTable, RebuildFromANewObjectEqualsTheFullCopy) {
  const auto report = fixtureReport();
  // Each placement changes a copy of the source before its record is written. The first changes
  // nothing; the others use setters that reach into other properties: bounds, text with
  // visibility, frame colour with fill type and font style, and a frame colour that is partly
  // undone.
  const std::vector<std::function<void(TrpComponent&)>> placements = {
      [](TrpComponent&) {},
      [](TrpComponent& c) { c.SetBounds(1, 2.5, 30, 40); },
      [](TrpComponent& c) {
        if (auto* memo = dynamic_cast<TrpMemoView*>(&c)) memo->SetText(u"2,5");
        c.SetVisible(false);
      },
      [](TrpComponent& c) {
        if (auto* view = dynamic_cast<TrpView*>(&c)) {
          view->Frame.SetColor(255);
          view->SetFillType(ftGradient);
        }
        c.Font().Style = {fsUnderline};
      },
      // The frame's colour sets its lines'; one line then back as it was, so not recorded.
      [](TrpComponent& c) {
        if (auto* view = dynamic_cast<TrpView*>(&c)) {
          const TColor left = view->Frame.LeftLine.Color;
          view->Frame.SetColor(255);
          view->Frame.LeftLine.Color = left;
        }
      },
  };
  TrpMemoView plain;  // its frame as a new one's, so a frame colour from the record stands
  plain.Name = "Plain";
  plain.SetText(u"1");
  const std::vector<const TrpComponent*> bases = {report->FindObject("Memo5"),
                                                  report->FindObject("Shape3"),
                                                  report->FindObject("DetailData1"), &plain};
  for (const TrpComponent* base : bases) {
    const TrpComponent& source = *base;
    const std::string name = source.Name;
    // Computed once per source, the fresh difference tells assignFreshWithDiff what a newly
    // created object already has, so it can skip those properties.
    const FreshDifference fresh = freshDifference(source);
    for (size_t i = 0; i < placements.size(); ++i) {
      const auto placed = source.ClassInfo().create();
      placed->Assign(source);
      placements[i](*placed);
      std::vector<uint8_t> diff;
      // The record holds how the placed copy differs from the source.
      writeDiff(*placed, source, diff);

      const auto full = source.ClassInfo().create();
      // The full path copies the whole source and then applies the record.
      assignWithDiff(*full, source, diff.data(), diff.size());
      const auto sparse = source.ClassInfo().create();
      // The sparse path copies only what differs from a new object and then applies the same
      // record.
      assignFreshWithDiff(*sparse, source, fresh, diff.data(), diff.size());
      SCOPED_TRACE(name + " placement " + std::to_string(i));
      // Both comparisons are needed. The first holds the sparse path to the full one, and the
      // second holds it to the placed object that the record was written from.
      expectEqualTrees(*full, *sparse, false);
      expectEqualTrees(*placed, *sparse, false);
    }
  }
}

TEST(PropertyTable, DiffNamesOnlyTheChangedProperties) {
  TrpMemoView source, placed;
  source.SetText(u"[Detalle.\"CANTIDAD\"]");
  placed.Assign(source);
  placed.SetTop(22.5);
  placed.SetText(u"2,5");
  // Only Top and the text are listed. The text is stored as Memo.UTF8W, with its line break
  // written as character references and a trailing CRLF added.
  EXPECT_EQ(placed.Diff(source), " Top=\"22.5\" Memo.UTF8W=\"2,5&#13;&#10;\"");

  std::vector<uint8_t> diff;
  writeDiff(placed, source, diff);
  // Two changed properties fit in under 30 bytes, which checks that the record is compact.
  EXPECT_LT(diff.size(), 30u);
  // A record cut short by one byte must be refused with ETemplateError.
  EXPECT_THROW(applyDiff(source, diff.data(), diff.size() - 1), ETemplateError);
}

TEST(PropertyTable, FontSizeFromHeight) {
  // The pairs fit points = |Height| × 72 / 96, rounded. For example, -13 gives 9.75, which rounds
  // to 10, and -11 gives 8.25, which rounds to 8.
  const std::pair<int, int> cases[] = {{-9, 7},   {-11, 8},  {-12, 9},
                                       {-13, 10}, {-16, 12}, {-27, 20}};
  for (const auto& [height, points] : cases) {
    TrpFont font;
    font.Height = height;
    EXPECT_EQ(font.Size(), points) << height;
  }
  TrpFont font;
  // The reverse direction: 9 points give a height of -12.
  font.SetSize(9);
  EXPECT_EQ(font.Height, -12);
}

TEST(PropertyTable, RoundingTiesToEvenAndSaturates) {
  // Halves go to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. NaN gives 0.
  // Values past the long long range, infinities and exactly 2^63 saturate at LLONG_MAX or
  // LLONG_MIN instead of overflowing.
  const std::pair<double, long long> cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {793.69, 794},
      {-0.4, 0},
      {std::nan(""), 0},
      {7e70 * rp01cm, LLONG_MAX},
      {-std::numeric_limits<double>::infinity(), LLONG_MIN},
      {9223372036854775808.0, LLONG_MAX},
      {-9223372036854775808.0, LLONG_MIN},
  };
  for (const auto& [value, rounded] : cases) EXPECT_EQ(roundHalfEven(value), rounded) << value;
  // A page given an absurd paper in code (not through a template) still has defined bounds.
  TrpReportPage page;
  page.SetPaperWidth(7e70);
  // A template carrying 7e70 is refused (see paper-width-huge.xml below). A width set in code
  // instead saturates at LLONG_MAX, so the page's width is still a defined number.
  EXPECT_EQ(page.Width(), static_cast<double>(LLONG_MAX));
}

TEST(PropertyTable, ViewColorFollowsTheBrushFill) {
  TrpShapeView shape;
  shape.SetColor(clWhite);
  // With a brush fill, SetColor writes the brush's BackColor.
  EXPECT_EQ(static_cast<const TrpBrushFill&>(shape.Fill()).BackColor, clWhite);
  shape.SetFillType(ftGradient);
  shape.SetColor(clGray);
  // Once the fill is a gradient, Color reads clNone, and the gradient's StartColor stays clWhite
  // rather than taking the clGray just set.
  EXPECT_EQ(shape.Color(), clNone);
  EXPECT_EQ(static_cast<const TrpGradientFill&>(shape.Fill()).StartColor, clWhite);
  shape.SetPrintable(false);
  // SetPrintable(false) takes vsPrint out of Visibility.
  EXPECT_FALSE(shape.Visibility.contains(vsPrint));
}

TEST(StoredTemplate, BadInputIsAClearErrorAndChangesNothing) {
  // The cases cover text that is not well-formed, a wrong root element, an unknown class or
  // property, values that do not parse (a decimal comma, an unknown enum name, "ftNone" in a set,
  // "maybe" for a bool, a height past the int range), children placed where they cannot go, and a
  // TrpDataSet element, which is not a registered class.
  const std::pair<const char*, const char*> cases[] = {
      {"<TrpReport><TrpReportPage", "not well-formed"},
      {"", "not well-formed"},
      {"<TrpReportPage/>", "must start with <TrpReport>"},
      {"<TrpReport><TrpWidget Name=\"W\"/></TrpReport>", "Unknown class <TrpWidget Name=\"W\">"},
      {"<TrpReport><TrpReportPage><TrpMemoView Name=\"M\" "
       "Lefty=\"1\"/></TrpReportPage></TrpReport>",
       "Unknown property Lefty of <TrpMemoView Name=\"M\">"},
      {"<TrpReport><TrpReportPage><TrpMemoView Name=\"M\" "
       "Left=\"1,5\"/></TrpReportPage></TrpReport>",
       "Invalid value \"1,5\" for property Left"},
      {"<TrpReport><TrpReportPage><TrpMemoView HAlign=\"haMiddle\"/></TrpReportPage></TrpReport>",
       "HAlign"},
      {"<TrpReport><TrpReportPage><TrpMemoView Frame.Typ=\"ftLeft,ftNone\"/></TrpReportPage>"
       "</TrpReport>",
       "Frame.Typ"},
      {"<TrpReport><TrpReportPage><TrpMemoView Visible=\"maybe\"/></TrpReportPage></TrpReport>",
       "Visible"},
      {"<TrpReport><TrpReportPage><TrpMemoView Font.Height=\"99999999999\"/></TrpReportPage>"
       "</TrpReport>",
       "Font.Height"},
      {"<TrpReport><TrpMemoView/></TrpReport>", "cannot be placed in <TrpReport>"},
      {"<TrpReport><TrpReportPage><TrpMasterData><TrpFooter/></TrpMasterData></TrpReportPage>"
       "</TrpReport>",
       "cannot be placed"},
      {"<TrpReport><TrpDataSet/></TrpReport>", "Unknown class"},
  };
  // The fixture report is used as the target, so that any partial load would show up as a changed
  // stored form in the final check.
  const auto report = fixtureReport();
  const std::string before = storeReport(*report);
  for (const auto& [xml, expected] : cases) {
    try {
      loadReport(*report, xml);
      // ADD_FAILURE records the failure and lets the loop go on to the remaining cases.
      ADD_FAILURE() << "accepted: " << xml;
    } catch (const ETemplateError& e) {
      // Only a fragment of each message is required to appear, unlike the damaged-file test, which
      // compares the whole message.
      EXPECT_NE(e.message().find(expected), std::string::npos) << e.message();
      EXPECT_EQ(e.className(), "ETemplateError");
    }
  }
  // After every failed load, the target must store exactly as before, so a refused template
  // changes nothing.
  EXPECT_EQ(storeReport(*report), before);
}

TEST(StoredTemplate, PageSettersApplyInTheirOwnOrder) {
  // Attributes in any document order: PaperSize 9 still wins over the custom width.
  TrpReport report;
  // PaperSize comes first in the text, and Frame.LeftLine.Color comes before Frame.Color.
  loadReport(report,
             "<TrpReport><TrpReportPage PaperSize=\"9\" PaperHeight=\"297\" PaperWidth=\"210\""
             " Frame.LeftLine.Color=\"clRed\" Frame.Color=\"clWhite\"/></TrpReport>");
  const auto& page = static_cast<const TrpReportPage&>(*report.GetPages(0));
  EXPECT_EQ(page.PaperSize(), 9);
  // A4 is 210 mm wide, and 210 × 96 / 25.4 = 793.69, which rounds to 794. So the later PaperWidth
  // attribute did not override size 9.
  EXPECT_EQ(page.Width(), 794);
  // The line colour wins over the frame colour that follows it in the text, while the top line,
  // which has no colour of its own, takes clWhite. The frame's colour is therefore applied before
  // the line colours.
  EXPECT_EQ(page.Frame.LeftLine.Color, clRed);
  EXPECT_EQ(page.Frame.TopLine.Color, clWhite);
}

// A page keeps its paper through its stored form (the run saves and reloads the template)
// and through the copy a prepared page is made from: a landscape page used to load with its
// sides swapped, and to swap again on every save and load.
TEST(StoredTemplate, PagesKeepTheirPaperThroughStoreLoadAndCopy) {
  struct Case {
    const char* what;
    TPrinterOrientation orientation;
    int size;  // a standard size, or kCustomPaper with the sides below
    double width, height;
  };
  // Landscape cases give the sides already swapped, wider than high. The custom cases with a 297
  // or 210 width check that a custom paper matching one side of A4 keeps kCustomPaper instead of
  // turning into A4.
  const Case cases[] = {
      {"A4 landscape", poLandscape, 9, 297, 210},
      {"A5 landscape", poLandscape, 11, 210, 148},
      {"custom landscape", poLandscape, TrpReportPage::kCustomPaper, 148, 105},
      {"custom landscape, A4 width", poLandscape, TrpReportPage::kCustomPaper, 297, 100},
      {"custom portrait, A4 width", poPortrait, TrpReportPage::kCustomPaper, 210, 100},
      {"A4 portrait", poPortrait, 9, 210, 297},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrpReport report;
    auto* page = new TrpReportPage();
    page->SetParent(&report);
    // The orientation is set before the paper, so the sides that follow are read as the landscape
    // or portrait sides.
    page->SetOrientation(c.orientation);
    if (c.size == TrpReportPage::kCustomPaper) {
      page->SetPaperWidth(c.width);
      page->SetPaperHeight(c.height);
    } else {
      page->SetPaperSize(c.size);
    }
    const auto expectPaper = [&](const TrpReportPage& p) {
      EXPECT_EQ(p.Orientation(), c.orientation);
      EXPECT_EQ(p.PaperSize(), c.size);
      // The sides are compared exactly, so any swap or rounding in store, load or Assign fails the
      // test.
      EXPECT_EQ(p.PaperWidth(), c.width);
      EXPECT_EQ(p.PaperHeight(), c.height);
    };
    expectPaper(*page);

    const std::string stored = storeReport(report);
    TrpReport loaded;
    loadReport(loaded, stored);
    expectPaper(static_cast<const TrpReportPage&>(*loaded.GetPages(0)));
    // The second store must equal the first, so the sides do not swap again on each save and load.
    EXPECT_EQ(storeReport(loaded), stored);

    TrpReportPage copy;
    // Assign is the copy a prepared page is made from.
    copy.Assign(*page);
    expectPaper(copy);
  }
}

}  // namespace
}  // namespace pedido

namespace pedido {
namespace {

std::string readDamaged(const std::string& name) {
  // The file is read as raw bytes. If it cannot be opened, the result is empty, which the test
  // catches with ASSERT_FALSE before loading.
  std::ifstream in(
      std::string(PEDIDOPDF_SOURCE_DIR) + "/tests/report/model/fixtures/damaged/" + name,
      std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The message a template gives, or "accepted".
std::string loadError(TrpReport& report, const std::string& xml) {
  // Only ETemplateError is caught; any other exception ends the test as an error.
  try {
    loadReport(report, xml);
  } catch (const ETemplateError& e) {
    return e.message();
  }
  return "accepted";
}

// Well-formed templates that the loader must refuse, each with its own message and leaving the
// report as it was. The files stay small so that a fuzzer can start from them.
TEST(StoredTemplate, DamagedTemplatesGiveTheirError) {
  // Whole messages are compared here, including the allowed range and the object named in each.
  // Paper values must lie in 0 to 10000, and positions and sizes in the ranges quoted. Fill.Blend
  // gives no range: the fixture keeps the largest double, so only NaN is refused.
  const std::pair<const char*, const char*> cases[] = {
      // Numbers that would overflow the page arithmetic, or that mean nothing.
      {"paper-width-huge.xml",
       "Invalid value \"7e70\" (not within 0 to 10000) for property PaperWidth of "
       "<TrpReportPage Name=\"Page1\">"},
      {"paper-height-huge.xml",
       "Invalid value \"7e70\" (not within 0 to 10000) for property PaperHeight of "
       "<TrpReportPage Name=\"Page1\">"},
      {"paper-width-nan.xml",
       "Invalid value \"nan\" (not within 0 to 10000) for property PaperWidth of "
       "<TrpReportPage Name=\"Page1\">"},
      {"margin-infinite.xml",
       "Invalid value \"inf\" (not within 0 to 10000) for property LeftMargin of "
       "<TrpReportPage Name=\"Page1\">"},
      {"margin-negative.xml",
       "Invalid value \"-10\" (not within 0 to 10000) for property TopMargin of "
       "<TrpReportPage Name=\"Page1\">"},
      {"view-left-far.xml",
       "Invalid value \"-1e300\" (not within -37795.3 to 37795.3) for property Left of "
       "<TrpMemoView Name=\"Memo1\">"},
      {"view-width-negative.xml",
       "Invalid value \"-1\" (not within 0 to 37795.3) for property Width of "
       "<TrpShapeView Name=\"Shape1\">"},
      {"band-height-infinite.xml",
       "Invalid value \"infinity\" (not within 0 to 37795.3) for property Height of "
       "<TrpMasterData Name=\"MasterData1\">"},
      {"memo-gap-nan.xml",
       "Invalid value \"nan\" (not within -37795.3 to 37795.3) for property GapX of "
       "<TrpMemoView Name=\"Memo1\">"},
      {"frame-width-huge.xml",
       "Invalid value \"1e20\" (not within 0 to 37795.3) for property Frame.Width of "
       "<TrpMemoView Name=\"Memo1\">"},
      {"fill-blend-nan.xml",
       "Invalid value \"nan\" for property Fill.Blend of <TrpShapeView Name=\"Shape1\">"},
      // Classes and places.
      {"unknown-class-in-band.xml", "Unknown class <TrpBarcodeView Name=\"Barcode1\">"},
      {"view-in-view.xml",  // refused before its own attributes are read
       "<TrpMemoView Name=\"Inner\"> cannot be placed in <TrpMemoView Name=\"Outer\">"},
      {"page-in-band.xml",
       "<TrpReportPage Name=\"Page2\"> cannot be placed in <TrpMasterData "
       "Name=\"MasterData1\">"},
      // Required attributes.
      {"dataset-without-name.xml", "Missing attribute DataSetName of <Item> in <DataSets>"},
      {"variable-without-name.xml", "Missing attribute Name of <Variable> in <Variables>"},
      // Nesting.
      {"nested-views.xml", "Stored report nests elements deeper than 32 levels, at <TrpMemoView>"},
  };
  const auto report = fixtureReport();
  const std::string before = storeReport(*report);
  // The same fixture report is the target for every file, so one load that changed it would break
  // the final comparison.
  for (const auto& [file, expected] : cases) {
    const std::string xml = readDamaged(file);
    ASSERT_FALSE(xml.empty()) << file;
    EXPECT_EQ(loadError(*report, xml), expected) << file;
  }
  EXPECT_EQ(storeReport(*report), before);
}

TEST(StoredTemplate, DeepNestingIsRefusedWithoutRecursion) {
  // Builds the given number of memo views nested inside one master band, then closes them all.
  auto nested = [](int levels) {
    std::string xml = "<TrpReport><TrpReportPage><TrpMasterData>";
    for (int i = 0; i < levels; ++i) xml += "<TrpMemoView>";
    for (int i = 0; i < levels; ++i) xml += "</TrpMemoView>";
    return xml + "</TrpMasterData></TrpReportPage></TrpReport>";
  };
  TrpReport report;
  // 200000 levels are refused at the 32-level bound with one message. That depth would be unsafe
  // to parse with a call per level.
  EXPECT_EQ(loadError(report, nested(200000)),
            "Stored report nests elements deeper than 32 levels, at <TrpMemoView>");
  // Within the bound, the first view that holds another is refused.
  EXPECT_EQ(loadError(report, nested(20)), "<TrpMemoView> cannot be placed in <TrpMemoView>");
  // As deep as a template goes is fine.
  EXPECT_EQ(loadError(report, nested(1)), "accepted");
}

// Random prepared-object records either apply or fail with the store's error.
TEST(StoredTemplate, DamagedRecordsFailCleanly) {
  TrpMemoView memo;
  // A fixed seed makes the byte sequence the same on every run.
  uint32_t seed = 12345;
  int applied = 0, refused = 0;
  for (int round = 0; round < 2000; ++round) {
    // Lengths cycle from 1 to 40 bytes: round 0 gives 1, round 39 gives 40, and round 40 gives 1
    // again.
    std::vector<uint8_t> bytes(1 + round % 40);
    for (auto& b : bytes) {
      // This is a linear congruential step. uint32_t arithmetic wraps, which is defined for
      // unsigned types.
      seed = seed * 1103515245 + 12345;
      // Bits 16 to 23 are taken, because the low bits of such a generator repeat in short cycles.
      b = static_cast<uint8_t>(seed >> 16);
    }
    try {
      // The same memo is reused across rounds, so an earlier record may have changed it. The test
      // asks only that each call either applies or throws the one message.
      applyDiff(memo, bytes.data(), bytes.size());
      ++applied;
    } catch (const ETemplateError& e) {
      EXPECT_EQ(e.message(), "Corrupt prepared object record");
      ++refused;
    }
  }
  // Both paths were taken, so the loop tested something.
  EXPECT_GT(applied, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace pedido
