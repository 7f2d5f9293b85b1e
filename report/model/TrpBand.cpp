/*
 * Builds the property tables for the band classes, registers every band class with its base and
 * table, and implements band fills, the background fill memo and data-source lookup. Each table is
 * a function-local static built once by extending the base class's table. Classes that add no
 * properties share their parent's table. While a band prints, BeforePrint saves its bounds and
 * AfterPrint restores them. CreateFillMemo may run repeatedly, reusing one child memo until
 * DisposeFillMemo deletes it.
 */
#include "report/model/TrpBand.h"

#include "report/model/ClassDefinition.h"
#include "report/model/CommonProperties.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpReport.h"

namespace pedido {

namespace {

// Loading applies attributes in this table's order, so where each group sits decides which setter
// runs first. Fill entries precede FillGap, the frame and ShiftEngine.
const PropertyTable& bandProperties() {
  using C = TrpBand;
  static const std::vector<PropertyInfo> own = [] {
    std::vector<PropertyInfo> list = {
        props::field<&C::Stretched>("Stretched", false),
        props::field<&C::StartNewPage>("StartNewPage", false),
        props::field<&C::AllowSplit>("AllowSplit", false),
        props::field<&C::Child>("Child", ""),
        props::field<&C::KeepChild>("KeepChild", false),
        props::field<&C::PrintChildIfInvisible>("PrintChildIfInvisible", false),
        props::field<&C::OutlineText>("OutlineText", ""),
        props::field<&C::Vertical>("Vertical", false),
    };
    for (auto& p : props::fillProperties<C>()) list.push_back(p);
    const PropertyInfo gaps[] = {
        props::field<&C::FillGap, &TrpFillGaps::Top>("FillGap.Top", 0),
        props::field<&C::FillGap, &TrpFillGaps::Left>("FillGap.Left", 0),
        props::field<&C::FillGap, &TrpFillGaps::Bottom>("FillGap.Bottom", 0),
        props::field<&C::FillGap, &TrpFillGaps::Right>("FillGap.Right", 0),
    };
    list.insert(list.end(), std::begin(gaps), std::end(gaps));
    for (auto& p : props::frameProperties<C, &C::Frame>()) list.push_back(p);
    list.push_back(props::field<&C::ShiftEngine>("ShiftEngine", seTree, TrpShiftEngineNames));
    list.push_back(props::field<&C::OnAfterCalcHeight>("OnAfterCalcHeight", ""));
    list.push_back(props::field<&C::AllowMirrorMode>("AllowMirrorMode", false));
    return list;
  }();
  static const PropertyTable table =
      extendTable(TrpReportComponent::StaticClass().properties(), own);
  return table;
}

// Entries are appended after every TrpBand property, so band-wide setters run before data-band
// ones.
const PropertyTable& dataBandProperties() {
  using C = TrpDataBand;
  static const PropertyInfo own[] = {
      props::field<&C::DataSetName>("DataSetName", ""),
      props::field<&C::RowCount>("RowCount", 0),
      props::field<&C::FooterAfterEach>("FooterAfterEach", false),
      props::field<&C::KeepFooter>("KeepFooter", false),
      props::field<&C::KeepHeader>("KeepHeader", false),
      props::field<&C::KeepTogether>("KeepTogether", false),
      props::field<&C::PrintIfDetailEmpty>("PrintIfDetailEmpty", false),
      props::field<&C::Filter>("Filter", ""),
      props::field<&C::Columns>("Columns", 0),
      props::extent(props::field<&C::ColumnWidth>("ColumnWidth", 0.0)),
      props::offset(props::field<&C::ColumnGap>("ColumnGap", 0.0)),
      props::field<&C::OnMasterDetail>("OnMasterDetail", ""),
  };
  static const PropertyTable table = extendTable(TrpBand::StaticClass().properties(), own);
  return table;
}

// These serve classes that add no properties, which then store and load exactly as their base
// does.
const PropertyTable& plainBandProperties() { return TrpBand::StaticClass().properties(); }
const PropertyTable& plainDataBandProperties() { return TrpDataBand::StaticClass().properties(); }

const PropertyTable& pageHeaderProperties() {
  static const PropertyInfo own[] = {
      props::field<&TrpPageHeader::PrintOnFirstPage>("PrintOnFirstPage", true),
  };
  static const PropertyTable table = extendTable(TrpBand::StaticClass().properties(), own);
  return table;
}

const PropertyTable& pageFooterProperties() {
  using C = TrpPageFooter;
  static const PropertyInfo own[] = {
      props::field<&C::PrintOnFirstPage>("PrintOnFirstPage", true),
      props::field<&C::PrintOnLastPage>("PrintOnLastPage", true),
      props::field<&C::PrintOnSinglePage>("PrintOnSinglePage", false),
  };
  static const PropertyTable table = extendTable(TrpBand::StaticClass().properties(), own);
  return table;
}

const PropertyTable& headerProperties() {
  static const PropertyInfo own[] = {
      props::field<&TrpHeader::ReprintOnNewPage>("ReprintOnNewPage", false),
  };
  static const PropertyTable table = extendTable(TrpBand::StaticClass().properties(), own);
  return table;
}

}  // namespace

// The registry lets a template's element name create the matching class through findReportClass.
PEDIDO_DEFINE_REPORT_CLASS(TrpBand, TrpReportComponent, bandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpDataBand, TrpBand, dataBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpReportTitle, TrpBand, plainBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpReportSummary, TrpBand, plainBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpPageHeader, TrpBand, pageHeaderProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpPageFooter, TrpBand, pageFooterProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpHeader, TrpBand, headerProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpFooter, TrpBand, plainBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpMasterData, TrpDataBand, plainDataBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpDetailData, TrpDataBand, plainDataBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpSubdetailData, TrpDataBand, plainDataBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpDataBand4, TrpDataBand, plainDataBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpDataBand5, TrpDataBand, plainDataBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpDataBand6, TrpDataBand, plainDataBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpGroupHeader, TrpBand, plainBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpGroupFooter, TrpBand, plainBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpChild, TrpBand, plainBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpColumnHeader, TrpBand, plainBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpColumnFooter, TrpBand, plainBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpOverlay, TrpBand, plainBandProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpNullBand, TrpBand, plainBandProperties)

TrpBand::TrpBand() : FFill(std::make_unique<TrpBrushFill>()) {
  // A new band starts with a brush fill, so FFill is never null.
  FComponentStyle = {csPreviewVisible, csAcceptsRpComponents};
}

TrpBand::~TrpBand() = default;

void TrpBand::SetFillType(TrpFillType type) {
  // Setting the current type again keeps the fill's settings. A different type gets a new fill
  // from createFill.
  if (FFill->FillType() != type) FFill = createFill(type);
}

// The band keeps its own copy, unaffected by later changes to the argument.
void TrpBand::SetFill(const TrpCustomFill& fill) { FFill = fill.Clone(); }

bool TrpBand::IsDataBand() const { return Is<TrpDataBand>(); }

bool TrpBand::NeedsFillMemo() const {
  if (Is<TrpNullBand>()) return false;
  // Only a brush can be the plain default. Any other fill type always needs a memo.
  if (FFill->FillType() == ftBrush) {
    const auto& brush = static_cast<const TrpBrushFill&>(*FFill);
    // Transparent background, black foreground, solid style and no frame sides make a band that
    // draws nothing of its own.
    if (brush.BackColor == clNone && brush.ForeColor == clBlack && brush.Style == bsSolid &&
        Frame.Typ.empty()) {
      return false;
    }
  }
  return true;
}

void TrpBand::BeforePrint() {
  TrpReportComponent::BeforePrint();
  // These saved bounds are what AfterPrint puts back.
  FSavedLeft = Left();
  FSavedTop = Top();
  FSavedWidth = Width();
  FSavedHeight = Height();
}

void TrpBand::AfterPrint() { SetBounds(FSavedLeft, FSavedTop, FSavedWidth, FSavedHeight); }

void TrpBand::CreateFillMemo() {
  if (!NeedsFillMemo()) return;
  // The memo is created once and inserted at index 0. Later calls only refresh its fill, frame and
  // bounds.
  if (FFillMemo == nullptr) {
    FFillMemo = new TrpMemoView();
    InsertChild(0, FFillMemo);
  }
  FFillMemo->Align = baHidden;
  FFillMemo->SetFill(*FFill);
  FFillMemo->Frame = Frame;
  // Inset by the gaps: for a band 200 wide with FillGap.Left and FillGap.Right of 5, the memo sits
  // at x 5 and is 190 wide.
  FFillMemo->SetBounds(FillGap.Left, FillGap.Top, Width() - FillGap.Left - FillGap.Right,
                       Height() - FillGap.Top - FillGap.Bottom);
}

void TrpBand::DisposeFillMemo() {
  // Clearing the pointer lets a later CreateFillMemo build a new memo.
  delete FFillMemo;
  FFillMemo = nullptr;
}

TrpDataSet* TrpDataBand::DataSet() const {
  // A source set directly takes precedence over the name.
  if (FDataSet != nullptr) return FDataSet;
  if (DataSetName.empty()) return nullptr;
  const TrpReport* report = GetReport();
  // Lookup goes through the owning report, so a band without one resolves to nullptr.
  return report != nullptr ? report->FindDataSet(DataSetName) : nullptr;
}

void TrpDataBand::SetDataSet(TrpDataSet* dataSet) {
  FDataSet = dataSet;
  // The name follows the source's UserName, and nullptr clears both.
  DataSetName = dataSet != nullptr ? dataSet->UserName : std::string();
}

}  // namespace pedido
