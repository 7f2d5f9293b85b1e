/*
 * Registers the page classes with their property tables, and keeps a report page's paper sides,
 * paper size, orientation and report-unit size consistent. Each paper setter updates the
 * millimetre sides and then recomputes Width and Height through UpdateDimensions; turning the page
 * swaps the sides. When printing, SetMarginOffset moves the page by its margins and
 * ClearMarginOffset moves it back. AlignChildren sizes the page to its printable area before
 * aligning views and bands. The data page is a fixed-size container.
 */
#include "report/model/TrpPage.h"

#include <cmath>
#include <utility>

#include "report/model/ClassDefinition.h"
#include "report/model/CommonProperties.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpReport.h"

namespace pedido {

namespace {

// Searched by SetPaperSize. An id that is not listed leaves the current sides unchanged.
struct PaperEntry {
  int id;
  double width, height;  // millimetres, portrait
};
constexpr PaperEntry kPaperTable[] = {
    {1, 215.9, 279.4}, {3, 279.4, 431.8}, {5, 215.9, 355.6}, {8, 297, 420},  {9, 210, 297},
    {11, 148, 210},    {12, 250, 354},    {13, 182, 257},    {70, 105, 148},
};

// The base page uses TrpComponent's table without the four bound properties, plus its guides.
const PropertyTable& pageProperties() {
  using C = TrpPage;
  static const PropertyInfo own[] = {
      props::field<&C::HGuides>("HGuides", 0),
      props::field<&C::VGuides>("VGuides", 0),
  };
  // A page's bounds follow from its paper and margins, so they are not stored.
  static const PropertyTable table = extendTable(TrpComponent::StaticClass().properties(), own,
                                                 {"Left", "Top", "Width", "Height"});
  return table;
}

// Paper sizes, margins and column widths: millimetres within the largest paper; a negative one
// means nothing.
PropertyInfo millimetres(PropertyInfo info) { return props::within(info, 0, kMaxPaperMillimetres); }

// A side of the paper, at its default when it is the side of A4 turned as the page is.
PropertyInfo paperSide(PropertyInfo info, bool (*isDefault)(const TrpComponent&)) {
  // Replaces the plain default test with one that depends on orientation, because the A4 side a
  // value is compared with changes when the page is turned.
  info.isDefault = isDefault;
  return info;
}

const PropertyTable& reportPageProperties() {
  using C = TrpReportPage;
  static const std::vector<PropertyInfo> own = [] {
    // Orientation first: turning the page swaps its sides, and the stored sides (already
    // turned) then replace them; a side is stored only where it differs from the turned A4
    // side, so a page loads, and is copied onto a prepared page, as it was. Paper size after
    // width and height: a standard size replaces them, turned for landscape.
    std::vector<PropertyInfo> list = {
        props::intAccessor(
            "Orientation", PropKind::Enum, poPortrait,
            [](const TrpComponent& c) -> int64_t { return static_cast<const C&>(c).Orientation(); },
            [](TrpComponent& c, int64_t v) {
              static_cast<C&>(c).SetOrientation(static_cast<TPrinterOrientation>(v));
            },
            TPrinterOrientationNames),
        paperSide(millimetres(props::doubleAccessor(
                      "PaperWidth", 210,
                      [](const TrpComponent& c) { return static_cast<const C&>(c).PaperWidth(); },
                      [](TrpComponent& c, double v) { static_cast<C&>(c).SetPaperWidth(v); })),
                  [](const TrpComponent& c) {
                    const auto& page = static_cast<const C&>(c);
                    // A landscape A4 page has PaperWidth 297, which counts as default and is not
                    // written. A portrait page with 297 would be written.
                    return page.PaperWidth() == (page.Orientation() == poLandscape ? 297 : 210);
                  }),
        paperSide(millimetres(props::doubleAccessor(
                      "PaperHeight", 297,
                      [](const TrpComponent& c) { return static_cast<const C&>(c).PaperHeight(); },
                      [](TrpComponent& c, double v) { static_cast<C&>(c).SetPaperHeight(v); })),
                  [](const TrpComponent& c) {
                    const auto& page = static_cast<const C&>(c);
                    return page.PaperHeight() == (page.Orientation() == poLandscape ? 210 : 297);
                  }),
        props::intAccessor(
            "PaperSize", PropKind::Integer, 9,
            [](const TrpComponent& c) -> int64_t { return static_cast<const C&>(c).PaperSize(); },
            [](TrpComponent& c, int64_t v) {
              // Loaded after the sides. A standard id then overwrites the sides read before it,
              // while 256 keeps them, even though setting a side has already switched the size to
              // custom.
              static_cast<C&>(c).SetPaperSize(static_cast<int>(v));
            }),
        millimetres(props::field<&C::LeftMargin>("LeftMargin", 0.0)),
        millimetres(props::field<&C::RightMargin>("RightMargin", 0.0)),
        millimetres(props::field<&C::TopMargin>("TopMargin", 0.0)),
        millimetres(props::field<&C::BottomMargin>("BottomMargin", 0.0)),
        props::field<&C::MirrorMargins>("MirrorMargins", false),
        props::field<&C::Columns>("Columns", 0),
        millimetres(props::field<&C::ColumnWidth>("ColumnWidth", 0.0)),
        props::field<&C::ColumnPositions>("ColumnPositions", 0),
        props::field<&C::DataSetName>("DataSetName", ""),
        props::field<&C::PageCount>("PageCount", 1),
        props::field<&C::PrintIfEmpty>("PrintIfEmpty", true),
        props::field<&C::TitleBeforeHeader>("TitleBeforeHeader", true),
        props::field<&C::PrintOnPreviousPage>("PrintOnPreviousPage", false),
        props::field<&C::ResetPageNumbers>("ResetPageNumbers", false),
        props::field<&C::ShowTitleOnPreviousPage>("ShowTitleOnPreviousPage", true),
        props::field<&C::EndlessHeight>("EndlessHeight", false),
        props::field<&C::EndlessWidth>("EndlessWidth", false),
        props::field<&C::LargeDesignHeight>("LargeDesignHeight", false),
        props::field<&C::Duplex>("Duplex", dmNone, TDuplexModeNames),
        props::field<&C::Bin>("Bin", 7),
        props::field<&C::BinOtherPages>("BinOtherPages", 7),
    };
    // The frame's properties go between the paper and layout fields and the remaining page fields,
    // keeping the stored order.
    for (auto& p : props::frameProperties<C, &C::Frame>()) list.push_back(p);
    const PropertyInfo rest[] = {
        props::field<&C::Color>("Color", clNone),
        props::field<&C::BackPictureVisible>("BackPictureVisible", true),
        props::field<&C::BackPicturePrintable>("BackPicturePrintable", true),
        props::field<&C::BackPictureStretched>("BackPictureStretched", true),
        props::field<&C::MirrorMode>("MirrorMode", TrpMirrorControlModes{},
                                     TrpMirrorControlModeNames),
        props::field<&C::OutlineText>("OutlineText", ""),
        props::field<&C::OnBeforePrint>("OnBeforePrint", ""),
        props::field<&C::OnAfterPrint>("OnAfterPrint", ""),
        props::field<&C::OnManualBuild>("OnManualBuild", ""),
    };
    list.insert(list.end(), std::begin(rest), std::end(rest));
    return list;
  }();
  // Extends TrpPage's table, so a report page also omits the stored bounds.
  static const PropertyTable table = extendTable(TrpPage::StaticClass().properties(), own);
  return table;
}

// A data page has no properties beyond the base page's.
const PropertyTable& dataPageProperties() { return TrpPage::StaticClass().properties(); }

}  // namespace

PEDIDO_DEFINE_REPORT_CLASS(TrpPage, TrpComponent, pageProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpReportPage, TrpPage, reportPageProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpDataPage, TrpPage, dataPageProperties)

TrpReportPage::TrpReportPage() {
  // A report page starts with no frame sides. Width and Height are computed at once so they match
  // the default A4 sides before any setter runs.
  Frame.Typ = {};
  UpdateDimensions();
}

TrpReportPage::~TrpReportPage() = default;

void TrpReportPage::UpdateDimensions() {
  // Rounds half to even into whole report units. Width and Height can therefore differ slightly
  // from PrintableWidth and PrintableHeight, which are not rounded.
  FWidth = static_cast<double>(roundHalfEven(FPaperWidth * rp01cm));
  FHeight = static_cast<double>(roundHalfEven(FPaperHeight * rp01cm));
}

void TrpReportPage::SetPaperWidth(double mm) {
  // Rounding to 1e-8 mm removes small floating-point noise, so 210.000000004 is stored as 210 and
  // still matches the default test.
  FPaperWidth = std::round(mm * 1e8) / 1e8;
  FPaperSize = kCustomPaper;
  UpdateDimensions();
}

void TrpReportPage::SetPaperHeight(double mm) {
  FPaperHeight = std::round(mm * 1e8) / 1e8;
  FPaperSize = kCustomPaper;
  UpdateDimensions();
}

void TrpReportPage::SetPaperSize(int size) {
  FPaperSize = size;
  // Only ids below 256 are looked up. An unknown id is still stored as the paper size but leaves
  // the sides as they were. In landscape, A4 becomes 297 by 210.
  if (size < kCustomPaper) {
    for (const PaperEntry& paper : kPaperTable) {
      if (paper.id != size) continue;
      FPaperWidth = paper.width;
      FPaperHeight = paper.height;
      if (FOrientation == poLandscape) std::swap(FPaperWidth, FPaperHeight);
    }
  }
  UpdateDimensions();
}

void TrpReportPage::SetOrientation(TPrinterOrientation value) {
  // Without this check, setting the same orientation again would swap the sides a second time.
  if (value == FOrientation) return;
  FOrientation = value;
  std::swap(FPaperWidth, FPaperHeight);
  UpdateDimensions();
}

TrpDataSet* TrpReportPage::DataSet() const {
  // An empty name, a page with no report, and an unknown name all give nullptr.
  if (DataSetName.empty()) return nullptr;
  const TrpReport* report = GetReport();
  return report != nullptr ? report->FindDataSet(DataSetName) : nullptr;
}

double TrpReportPage::PrintableWidth() const {
  // Margins are subtracted in millimetres before converting. For example, A4 with left and right
  // margins of 10 gives 190 mm times rp01cm.
  return (FPaperWidth - LeftMargin - RightMargin) * rp01cm;
}

double TrpReportPage::PrintableHeight() const {
  return (FPaperHeight - TopMargin - BottomMargin) * rp01cm;
}

void TrpReportPage::SetMarginOffset(int pageIndex) {
  // Only odd indexes are mirrored. A negative index gives a remainder of -1 and is never mirrored.
  const bool mirrored = MirrorMargins && pageIndex % 2 == 1;
  SetLeft((mirrored ? RightMargin : LeftMargin) * rp01cm);
  SetTop(TopMargin * rp01cm);
}

void TrpReportPage::ClearMarginOffset() {
  SetLeft(0);
  SetTop(0);
}

TrpBand* TrpReportPage::FindBand(const TrpClassInfo& bandClass) const {
  for (TrpComponent* child : Objects()) {
    // Returns the first match in Objects order.
    if (child->InheritsFrom(bandClass) && child->Is<TrpBand>()) return static_cast<TrpBand*>(child);
  }
  return nullptr;
}

void TrpReportPage::AlignChildren(bool ignoreInvisible, TrpMirrorControlModes modes) {
  // The page takes its printable size before the base alignment, so views align against the
  // printable area rather than the whole paper.
  SetWidth(PrintableWidth());
  SetHeight(PrintableHeight());
  TrpComponent::AlignChildren(ignoreInvisible, modes);
  for (TrpComponent* child : Objects()) {
    if (!child->Is<TrpBand>()) continue;
    // Each band is stretched from its own Left to the page's right edge, then mirrored, and only
    // then aligns its own views.
    child->SetWidth(Width() - child->Left());
    child->MirrorContent(modes);
    child->AlignChildren(ignoreInvisible, modes);
  }
}

// The bounds are fixed at 1000 by 1000; this page is never printed.
TrpDataPage::TrpDataPage() { SetBounds(0, 0, 1000, 1000); }

}  // namespace pedido
