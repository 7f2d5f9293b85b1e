// The two stored purchase-order templates as the program loads them.
#include "templates/OrderTemplates.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "platform/core/Utf.h"
#include "report/model/PropertyTable.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/model/TrpShapeView.h"
#include "templates/EmbeddedFile.h"

namespace pedido {
namespace {

// Looks the property up by name in the object's class table and returns its stored text form; a
// class without that property yields "<no NAME>", which lets a test expect "<no DataSetName>" for
// bands that are not data bands.
std::string text(const TrpComponent& obj, const char* property) {
  const PropertyInfo* p = findProperty(obj, property);
  return p ? propertyToText(*p, obj) : "<no " + std::string(property) + ">";
}

// Throws instead of returning null, so a misspelled or missing name fails the current test with a
// message rather than dereferencing a null pointer.
const TrpComponent& find(const TrpReport& report, const char* name) {
  const TrpComponent* obj = report.FindObject(name);
  if (obj == nullptr) throw std::runtime_error(std::string("no object ") + name);
  return *obj;
}

// Every object of the report below it, in stored order.
void collect(const TrpComponent& obj, std::vector<const TrpComponent*>& out) {
  // Pre-order walk: each child is appended before its own children, and `obj` itself is not added.
  // Starting from a report, the list therefore runs page, band, the band's views, next band, and
  // so on.
  for (const TrpComponent* child : obj.Objects()) {
    out.push_back(child);
    collect(*child, out);
  }
}

// gtest builds a new fixture for each test, so both templates are loaded fresh every time and a
// test that changes a report, such as the alignment test, cannot affect another.
class OrderTemplatesTest : public ::testing::Test {
 protected:
  OrderTemplatesTest() {
    loadOrderTemplate(byNumber, OrderTemplate::ByNumber);
    loadOrderTemplate(byDate, OrderTemplate::ByDate);
  }
  TrpReport byNumber, byDate;
};

TEST_F(OrderTemplatesTest, ReportSettingsAndScripts) {
  const struct {
    const TrpReport& report;
    const char* name;
    const char* script;
    std::vector<std::string> dataSets;
  } cases[] = {
      {byNumber, "rpPedido", "PedidoNumero.pas", {"Cabecera", "Detalle"}},
      {byDate, "rpPedidoFecha", "PedidoFecha.pas", {"CabeceraFecha", "DetalleFecha"}},
  };
  // Both templates must agree on everything below except the name, script and data sets given in
  // each case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.report.Name, c.name);
    EXPECT_EQ(c.report.ScriptLanguage, "PascalScript");
    EXPECT_EQ(c.report.Version, "2024.2.8");
    // The stored script must match the embedded script file line for line, once that file is
    // decoded from UTF-8 to UTF-16 and split into lines.
    EXPECT_EQ(c.report.ScriptText, splitTextLines(utf8ToUtf16(*embeddedFile(c.script))));
    std::vector<std::string> names;
    for (const auto& item : c.report.DataSets) names.push_back(item.DataSetName);
    EXPECT_EQ(names, c.dataSets);
    // Both dates are compared exactly as doubles, so the stored text must parse to exactly this
    // value.
    EXPECT_EQ(c.report.ReportOptions.CreateDate, 45247.3335807639);
    EXPECT_EQ(c.report.ReportOptions.LastChange, 45247.3335807639);
    EXPECT_FALSE(c.report.PrintOptions.ShowDialog);
    // Engine options all default: one pass, nulls converted, a page even without data.
    EXPECT_FALSE(c.report.EngineOptions.DoublePass);
    EXPECT_TRUE(c.report.EngineOptions.ConvertNulls);
    EXPECT_TRUE(c.report.EngineOptions.PrintIfEmpty);
    EXPECT_EQ(c.report.EngineOptions.NewSilentMode, simMessageBoxes);
    EXPECT_TRUE(c.report.Errors.Empty());

    // Page 0 is the data page and page 1 is the printable page. The count assert stops the test
    // before `GetPages(1)` could be out of range.
    ASSERT_EQ(c.report.PagesCount(), 2);
    EXPECT_TRUE(c.report.GetPages(0)->Is<TrpDataPage>());
    const auto* page = static_cast<const TrpReportPage*>(c.report.GetPages(1));
    ASSERT_TRUE(page->Is<TrpReportPage>());
    EXPECT_EQ(page->Name, "Page1");
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_EQ(page->Orientation(), poPortrait);
    EXPECT_EQ(page->PaperWidth(), 210);
    EXPECT_EQ(page->PaperHeight(), 297);
    // Compared as a pair so that a failure shows the width and height together.
    EXPECT_EQ(std::make_pair(page->Width(), page->Height()), std::make_pair(794.0, 1123.0));
    EXPECT_EQ(page->LeftMargin, 5);
    EXPECT_EQ(page->RightMargin, 5);
    EXPECT_EQ(page->TopMargin, 10);
    EXPECT_EQ(page->BottomMargin, 10);
    EXPECT_TRUE(page->Frame.Typ.empty());
    EXPECT_EQ(page->Columns, 0);
  }
}

TEST_F(OrderTemplatesTest, BandsInOrder) {
  const struct {
    const char* name;
    const char* cls;
    double top, height;
    const char* dataSet;
    const char* other;  // the stored settings that are not defaults, besides the above
  } bands[] = {
      {"PageHeader1", "TrpPageHeader", 18.89765, 260.78755535, "", ""},
      {"MasterData1", "TrpMasterData", 340.1577, 18.89765, "Cabecera", "Stretched StartNewPage"},
      {"Footer1", "TrpFooter", 381.73253, 56.69295, "", ""},
      {"DetailData1", "TrpDetailData", 461.10266, 26.45686866, "Detalle",
       "OnBeforePrint=DetailData1OnBeforePrint Stretched"},
      {"PageFooter1", "TrpPageFooter", 548.03185, 45.35436, "", ""},
  };
  // The printable page's direct children are the bands in stored order. The size assert keeps the
  // indexing below within the table.
  const TrpComponent* page = byNumber.GetPages(1);
  ASSERT_EQ(page->Objects().size(), std::size(bands));
  for (size_t i = 0; i < std::size(bands); ++i) {
    const auto& want = bands[i];
    const auto& band = *static_cast<const TrpBand*>(page->Objects()[i]);
    SCOPED_TRACE(want.name);
    EXPECT_EQ(band.Name, want.name);
    EXPECT_STREQ(band.ClassName(), want.cls);
    EXPECT_EQ(band.Left(), 0);
    EXPECT_EQ(band.Top(), want.top);
    EXPECT_EQ(band.Width(), 755.906);
    EXPECT_EQ(band.Height(), want.height);
    // Only data bands have a DataSetName property; for any other band, `text` returns the "<no
    // DataSetName>" marker.
    EXPECT_EQ(text(band, "DataSetName"),
              band.Is<TrpDataBand>() ? want.dataSet : "<no DataSetName>");
    // Every other band setting keeps its default: no fill, no frame, no fill gaps.
    std::string other;
    // Builds the list of stored, non-default settings not already checked, in property-table
    // order. A boolean that is True appears by name alone and anything else as name=value;
    // MasterData1, for example, yields "Stretched StartNewPage".
    for (const PropertyInfo* p : band.ClassInfo().properties()) {
      const std::string name = p->name;
      if (!p->stored || propertyIsDefault(*p, band) || name == "Top" || name == "Width" ||
          name == "Height" || name == "DataSetName")
        continue;
      if (!other.empty()) other += " ";
      other += p->kind == PropKind::Boolean && text(band, p->name) == "True"
                   ? name
                   : name + "=" + text(band, p->name);
    }
    EXPECT_EQ(other, want.other);
  }
}

TEST_F(OrderTemplatesTest, Views) {
  // Drawing order within each band, the bounds with every stored digit, the font (height and
  // style), alignment, and the text's first line.
  const struct {
    const char* band;
    const char* name;
    double left, top, width, height;
    int fontHeight;
    const char* style;
    const char* align;  // HAlign VAlign, or Align for shapes
    const char* firstLine;
  } views[] = {
      {"PageHeader1", "Shape3", 405.48868693, 114.3859, 340.15747299, 113.38582677, 0, "", "", ""},
      {"PageHeader1", "Shape11", 424.38609772, 106.82684, 302.36217299, 128.50394677, 0, "", "",
       ""},
      {"PageHeader1", "Shape10", 394.14985772, 133.28355, 355.27559299, 71.81099677, 0, "", "", ""},
      {"PageHeader1", "Memo2", 7.55905512, 191.62207409, 366.61436118, 26.45671, -11, "fsBold",
       "haLeft vaCenter", " FECHA: [Cabecera.\"FECHA\"]"},
      {"PageHeader1", "Memo3", 7.55905512, 165.72442409, 366.61417323, 26.45671, -11, "fsBold",
       "haLeft vaCenter", " Nº ALBARÁN ENTREGA: [Cabecera.\"PEDIDO\"]"},
      {"PageHeader1", "Memo10", 4.55121772, 238.11021669, 90.70864921, 22.67716535, -9, "fsBold",
       "haCenter vaCenter", "ARTÍCULO"},
      {"PageHeader1", "Memo14", 690.44917772, 238.11039, 60.4724263, 22.67716535, -9, "fsBold",
       "haCenter vaCenter", "CANTIDAD"},
      {"PageHeader1", "Memo59", 621.41763772, 238.11039, 64.2519563, 22.67716535, -9, "fsBold",
       "haCenter vaCenter", "FORMATO"},
      {"PageHeader1", "Memo61", 105.25993772, 238.11039, 510.23655, 22.67716535, -9, "fsBold",
       "haCenter vaCenter", "DESCRIPCIÓN"},
      {"PageHeader1", "Memo45", 393.07112, 0, 359.05535, 22.67718, -16, "fsBold",
       "haCenter vaCenter", "CORVANTE, S.L."},
      {"PageHeader1", "DatosEmpresa", 394.85065, 24.81107, 355.27582, 83.14966, -12, "",
       "haCenter vaTop", nullptr},
      {"PageHeader1", "Memo12", 427.08689, 114.3859, 302.36232921, 83.14964535, -27, "",
       "haCenter vaCenter", "[Cabecera.\"ALMACEN_NOMBRE\"]"},
      {"PageHeader1", "Shape1", 7.55929921, 15.11812, 340.15747299, 128.50394677, 0, "", "", ""},
      {"PageHeader1", "Shape2", 26.45671, 7.55906, 302.36217299, 143.62206677, 0, "", "", ""},
      {"PageHeader1", "Shape4", -3.77953, 34.01577, 355.27559299, 86.92911677, 0, "", "", ""},
      {"PageHeader1", "DireccionProveedor", 17.00765921, 22.0, 325.79525606, 94.4881963, -13, "",
       "haLeft vaTop", "Calculado en el BeforePrint"},
      {"PageHeader1", "Memo38", 17.00765921, 120.94496, 321.26005, 18.89765, -13, "",
       "haLeft vaTop", "C.I.F.:[Cabecera.\"NIF\"]"},
      {"PageHeader1", "Memo1", 427.08689, 202.09462, 302.3624, 18.89765, -13, "", "haCenter vaTop",
       "CP: [Cabecera.\"ALMACEN_CP\"]    [Cabecera.\"ALMACEN_DIRECCION\"]"},
      {"MasterData1", "Memo8", 151.1812, 0, 396.85065, 15.11810535, -13, "fsItalic",
       "haLeft vaCenter", "[Cabecera.\"OBSERVACIONES\"]"},
      {"Footer1", "Memo17", 0, 19.0, 752.12647, 18.89765, -13, "fsBold,fsItalic", "haLeft vaCenter",
       "Total productos solicitados: [Contador]"},
      {"DetailData1", "Memo4", 6.47248, 0, 86.92911921, 22.67716535, -12, "", "haLeft vaCenter",
       "[Detalle.\"REFERENCIA\"]"},
      {"DetailData1", "Memo5", 689.37044, 0.00017331000000001, 60.4724263, 22.67716535, -12, "",
       "haRight vaCenter", "[Detalle.\"CANTIDAD\"]"},
      {"DetailData1", "Memo6", 623.3389, 0.00017331000000001, 60.4724263, 22.67716535, -12, "",
       "haCenter vaCenter", "[Detalle.\"UNIDADCOMPRA\"]"},
      {"DetailData1", "Memo7", 106.1812, 0.00017331000000001, 506.45702, 22.67716535, -12, "",
       "haLeft vaCenter", "[Detalle.\"ARTICULODESCPROVEEDOR\"]"},
      {"PageFooter1", "Memo13", 0, 22.6771786730957, 755.906, 22.67718, -11, "fsItalic",
       "haCenter vaCenter", "CORVANTE, S.L."},
      {"PageFooter1", "Memo15", 548.031855859375, 0, 207.87415, 18.89765, -11, "fsItalic",
       "haRight vaCenter", "Página: [Page] / [TotalPages#]"},
  };
  // Collects each band's view names in table order. After the per-view checks, these lists are
  // compared with each band's stored children, so the table order must be the drawing order.
  std::map<std::string, std::vector<std::string>> order;
  for (const auto& want : views) {
    SCOPED_TRACE(want.name);
    order[want.band].push_back(want.name);
    // Looked up by name anywhere in the report. The parent check then ties each view to the band
    // its row names.
    const TrpComponent& view = find(byNumber, want.name);
    ASSERT_NE(view.Parent(), nullptr);
    EXPECT_EQ(view.Parent()->Name, want.band);
    EXPECT_EQ(view.Left(), want.left);
    EXPECT_EQ(view.Top(), want.top);
    EXPECT_EQ(view.Width(), want.width);
    EXPECT_EQ(view.Height(), want.height);
    EXPECT_TRUE(static_cast<const TrpView&>(view).AllowVectorExport);
    // For shapes, only the rectangle kind and the empty frame are checked. The memo checks below
    // are skipped for them.
    if (view.Is<TrpShapeView>()) {
      EXPECT_EQ(static_cast<const TrpShapeView&>(view).Shape, skRectangle);
      EXPECT_TRUE(static_cast<const TrpView&>(view).Frame.Typ.empty());
      continue;
    }
    ASSERT_TRUE(view.Is<TrpMemoView>());
    const auto& memo = static_cast<const TrpMemoView&>(view);
    EXPECT_FALSE(memo.ParentFont());
    EXPECT_EQ(memo.Font().Name, "Arial");
    EXPECT_EQ(memo.Font().Charset, DEFAULT_CHARSET);
    EXPECT_EQ(memo.Font().Height, want.fontHeight);
    EXPECT_EQ(text(memo, "Font.Style"), want.style);
    EXPECT_EQ(text(memo, "HAlign") + " " + text(memo, "VAlign"), want.align);
    // The memo defaults hold: expressions in "[,]", wrapping, clipping, the gaps. The
    // supplier's address is data put together by its handler: no expressions in it.
    EXPECT_EQ(memo.Flag(mfAllowExpressions), want.name != std::string("DireccionProveedor"));
    EXPECT_TRUE(memo.Flag(mfWordWrap));
    EXPECT_TRUE(memo.Flag(mfClipped));
    EXPECT_EQ(memo.ExpressionDelimiters, u"[,]");
    EXPECT_EQ(memo.GapX, 2);
    EXPECT_EQ(memo.GapY, 1);
    EXPECT_EQ(memo.LineSpacing, 2);
    // DatosEmpresa has no first line here because CompanyBlock checks its five lines. Comparing
    // against a one-element vector also checks that each other memo holds exactly one line.
    if (want.firstLine) {
      EXPECT_EQ(memo.Memo, std::vector<std::u16string>{utf8ToUtf16(want.firstLine)});
    }
  }
  // The std::map visits bands alphabetically, which does not matter. Each band's stored children
  // must equal the table's names exactly, so a view missing from the table also fails.
  for (const auto& [band, names] : order) {
    std::vector<std::string> stored;
    for (const TrpComponent* child : find(byNumber, band.c_str()).Objects())
      stored.push_back(child->Name);
    EXPECT_EQ(stored, names) << band;
  }
}

TEST_F(OrderTemplatesTest, AppearanceBeyondFontAndAlignment) {
  // Every stored setting of each view that the Views table does not already cover, in the
  // order the property tables give.
  const std::map<std::string, std::string> want = {
      {"Shape3", "Frame.Color=2005139 Frame.Width=3 Frame.ShadowColor=2005139"},
      {"Shape11", "Frame.Color=clWhite Fill.BackColor=clWhite"},
      {"Shape10", "Frame.Color=clWhite Fill.BackColor=clWhite"},
      {"Shape1", "Frame.Color=clGray"},
      {"Shape2", "Frame.Color=clWhite Fill.BackColor=clWhite"},
      {"Shape4", "Frame.Color=clWhite Fill.BackColor=clWhite"},
      {"Memo2", "Frame.Typ=ftLeft,ftRight,ftTop,ftBottom"},
      {"Memo3", "Frame.Typ=ftLeft,ftRight,ftTop,ftBottom"},
      {"Memo10", "Fill.BackColor=13421772"},
      {"Memo14", "Fill.BackColor=13421772"},
      {"Memo59", "Fill.BackColor=13421772"},
      {"Memo61", "Fill.BackColor=13421772"},
      {"Memo45", ""},
      {"DatosEmpresa", ""},
      {"Memo12", ""},
      {"DireccionProveedor",
       "OnBeforePrint=DireccionProveedorOnBeforePrint Frame.Typ=ftLeft,ftRight,ftTop,ftBottom "
       "Frame.Color=clNone AllowExpressions=False"},
      {"Memo38", "DataSetName=Cabecera"},
      {"Memo1", "Font.Color=clWindowText Formats=fkText|||;fkText|||"},
      {"Memo8", "StretchMode=smMaxHeight"},
      {"Memo17", "Align=baLeft"},
      {"Memo4", "OnBeforePrint=Memo4OnBeforePrint Frame.Typ=ftBottom"},
      {"Memo5", "Frame.Typ=ftBottom"},
      {"Memo6", "Frame.Typ=ftBottom"},
      {"Memo7", "OnBeforePrint=Memo7OnBeforePrint Frame.Typ=ftBottom StretchMode=smMaxHeight"},
      {"Memo13", "Align=baBottom"},
      {"Memo15", "Align=baRight Formats=fkText|||;fkText|||"},
  };
  // These are the properties the Views test already checks. Excluding them means each setting is
  // asserted in only one place.
  const std::set<std::string> covered = {"Left",       "Top",         "Width",      "Height",
                                         "Font.Name",  "Font.Height", "Font.Style", "Font.Charset",
                                         "ParentFont", "HAlign",      "VAlign",     "Memo.UTF8W"};
  std::vector<const TrpComponent*> all;
  collect(byNumber, all);
  size_t views = 0;
  // Every view in the report is checked, shapes included. The report, its pages and the bands are
  // skipped.
  for (const TrpComponent* obj : all) {
    if (!obj->Is<TrpView>()) continue;
    ++views;
    std::string stored;
    for (const PropertyInfo* p : obj->ClassInfo().properties()) {
      // Same filter as for bands, but every setting is written as name=value, booleans too, as in
      // "AllowExpressions=False".
      if (!p->stored || propertyIsDefault(*p, *obj) || covered.count(p->name)) continue;
      if (!stored.empty()) stored += " ";
      stored += std::string(p->name) + "=" + propertyToText(*p, *obj);
    }
    // Stops on a view that the table lacks, since `want.at` would otherwise throw.
    ASSERT_TRUE(want.count(obj->Name)) << obj->Name;
    EXPECT_EQ(stored, want.at(obj->Name)) << obj->Name;
  }
  // Because each checked view had an entry, equal counts mean the table names no view that the
  // report lacks.
  EXPECT_EQ(views, want.size());
}

TEST_F(OrderTemplatesTest, CompanyBlock) {
  const auto& memo = static_cast<const TrpMemoView&>(find(byNumber, "DatosEmpresa"));
  // Exactly five lines: company name, a line containing the town, telephone, email and tax number.
  ASSERT_EQ(memo.Memo.size(), 5u);
  EXPECT_FALSE(memo.Memo[0].empty());
  EXPECT_NE(memo.Memo[1].find(u"Palma"), std::u16string::npos);
  // `rfind(prefix, 0) == 0` is a starts-with test: the search begins at index 0 only.
  EXPECT_EQ(memo.Memo[2].rfind(u"Tel.: ", 0), 0u);
  EXPECT_EQ(memo.Memo[3].rfind(u"Email: ", 0), 0u);
  EXPECT_EQ(memo.Memo[4].rfind(u"C.I.F.: ", 0), 0u);
  // The tax number is a company's: a letter, seven digits and a check digit that fits them.
  const std::u16string cif = memo.Memo[4].substr(8);
  ASSERT_EQ(cif.size(), 9u);
  EXPECT_EQ(cif[0], u'B');
  int sum = 0;
  // Digits at odd positions (1, 3, 5, 7) are doubled and the two digits of the product are added;
  // even positions are added as they are. For the digits 1234567 this gives 2+2+6+4+1+6+5 = 26, so
  // the check digit is (10 - 6) % 10 = 4. A sum ending in 0 gives 0.
  for (int i = 1; i <= 7; ++i) {
    // Assumes ASCII digits. Any other character gives a value outside 0-9, and the final
    // comparison then fails.
    const int d = cif[i] - u'0';
    sum += i % 2 == 1 ? (2 * d) / 10 + (2 * d) % 10 : d;
  }
  EXPECT_EQ(cif[8] - u'0', (10 - sum % 10) % 10);
}

TEST_F(OrderTemplatesTest, StoredPositionsAreTheAlignedOnes) {
  // Alignment runs on every page before it is printed; it must leave the template as stored.
  std::vector<const TrpComponent*> before;
  // Bounds are recorded in collect order, so index i refers to the same object before and after
  // alignment.
  collect(byNumber, before);
  std::vector<std::array<double, 4>> bounds;
  for (const TrpComponent* obj : before)
    bounds.push_back({obj->Left(), obj->Top(), obj->Width(), obj->Height()});
  // Aligns the printable page's children in place. The fixture reloads the templates for the next
  // test.
  byNumber.GetPages(1)->AlignChildren();
  for (size_t i = 0; i < before.size(); ++i) {
    // Pages are left out of the comparison; only bands and views must keep their stored bounds.
    if (before[i]->Is<TrpPage>()) continue;
    const std::array<double, 4> now = {before[i]->Left(), before[i]->Top(), before[i]->Width(),
                                       before[i]->Height()};
    // Memo13's stored top keeps 15 significant digits of the 32-bit-float alignment result.
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(now[k], bounds[i][k], 1e-12) << before[i]->Name;
  }
}

TEST_F(OrderTemplatesTest, ByDateDiffersOnlyAsListed) {
  std::vector<const TrpComponent*> number, date;
  collect(byNumber, number);
  collect(byDate, date);
  // Both trees must have the same size and shape so that index i pairs the same object in each.
  ASSERT_EQ(number.size(), date.size());
  // Data source names are the template's own; with them put back, what else differs.
  auto ownNames = [](std::string value) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"CabeceraFecha", "Cabecera"},
                                   {"DetalleFecha", "Detalle"}}) {
      for (size_t at; (at = value.find(from)) != std::string::npos;)
        value.replace(at, from.size(), to);
    }
    return value;
  };
  std::set<std::string> differences;
  size_t renamed = 0;
  // Matching name and class mean both objects share one property table, so each property can be
  // read from both.
  for (size_t i = 0; i < number.size(); ++i) {
    ASSERT_EQ(number[i]->Name, date[i]->Name);
    ASSERT_STREQ(number[i]->ClassName(), date[i]->ClassName());
    for (const PropertyInfo* p : number[i]->ClassInfo().properties()) {
      if (!p->stored) continue;
      const std::string a = propertyToText(*p, *number[i]);
      const std::string b = propertyToText(*p, *date[i]);
      // `renamed` counts every stored property whose text differs, the three real differences
      // included: 10 memo texts, 3 DataSetName settings and those three make 16.
      if (a != b) ++renamed;
      // Only properties that still differ after the names are mapped back are recorded, as
      // byDate's value.
      if (a != ownNames(b)) differences.insert(number[i]->Name + "." + p->name + "=" + b);
      // Every data-source reference must be fully renamed in byDate and absent from byNumber.
      // "CabeceraFecha.\"" does not contain "Cabecera.\"", so the renamed form passes these
      // checks.
      EXPECT_EQ(a.find("Fecha\""), std::string::npos);
      EXPECT_EQ(b.find("Cabecera.\""), std::string::npos) << number[i]->Name;
      EXPECT_EQ(b.find("Detalle.\""), std::string::npos) << number[i]->Name;
    }
  }
  // The only real differences are an extra handler and footer option on MasterData1 and splitting
  // allowed on Footer1.
  EXPECT_EQ(differences,
            (std::set<std::string>{"MasterData1.OnBeforePrint=MasterData1OnBeforePrint",
                                   "MasterData1.FooterAfterEach=True", "Footer1.AllowSplit=True"}));
  // 10 memo texts and 3 DataSetName settings name a data source, plus the three above.
  EXPECT_EQ(renamed, 16u);
}

}  // namespace
}  // namespace pedido
