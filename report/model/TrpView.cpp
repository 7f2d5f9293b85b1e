/*
 * Implements the common base of report views: its stored property table, its fill, the colour and
 * brush-style shortcuts that go through that fill, the lookup of its data source, and print-time
 * save and restore. The view owns its fill, starting with a brush fill that is replaced when the
 * fill type changes or another fill is set. Color and BrushStyle reach the fill only while it is a
 * brush fill. Before printing, the view saves its bounds, TagStr and Hyperlink and records its
 * name on the report, and after printing it puts them back.
 */
#include "report/model/TrpView.h"

#include "report/model/ClassDefinition.h"
#include "report/model/CommonProperties.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpReport.h"

namespace pedido {

namespace {

const PropertyTable& viewProperties() {
  using C = TrpView;
  // Built into a vector by a lambda because the frame and fill entries come from helper functions
  // and are placed between the fixed entries, in the order they are appended.
  static const std::vector<PropertyInfo> own = [] {
    std::vector<PropertyInfo> list = {
        props::field<&C::Align>("Align", baNone, TrpAlignNames),
        props::field<&C::AllowVectorExport>("AllowVectorExport", true),
        props::field<&C::AllowMirrorMode>("AllowMirrorMode", false),
        props::field<&C::Anchors>("Anchors", TAnchors{akLeft, akTop}, TAnchorKindNames),
        props::field<&C::Visibility>("Visibility", TrpVisibilityTypes{vsPreview, vsExport, vsPrint},
                                     TrpVisibilityTypeNames),
        props::notStored(props::intAccessor(
            "Printable", PropKind::Boolean, 1,
            [](const TrpComponent& c) -> int64_t { return static_cast<const C&>(c).Printable(); },
            [](TrpComponent& c, int64_t v) { static_cast<C&>(c).SetPrintable(v != 0); })),
        props::field<&C::ShiftMode>("ShiftMode", smAlways, TrpShiftModeNames),
    };
    for (auto& p : props::frameProperties<C, &C::Frame>()) list.push_back(p);
    for (auto& p : props::fillProperties<C>()) list.push_back(p);
    const PropertyInfo rest[] = {
        props::notStored(props::intAccessor(
            "Color", PropKind::Color, clNone,
            [](const TrpComponent& c) -> int64_t { return static_cast<const C&>(c).Color(); },
            [](TrpComponent& c, int64_t v) {
              // The setter goes through SetColor, so loading a Color into a view whose fill is not
              // a brush has no effect.
              static_cast<C&>(c).SetColor(static_cast<TColor>(v));
            })),
        props::notStored(props::intAccessor(
            "BrushStyle", PropKind::Enum, bsSolid,
            [](const TrpComponent& c) -> int64_t { return static_cast<const C&>(c).BrushStyle(); },
            [](TrpComponent& c, int64_t v) {
              static_cast<C&>(c).SetBrushStyle(static_cast<TBrushStyle>(v));
            },
            TBrushStyleNames)),
        props::field<&C::DataSetName>("DataSetName", ""),
        props::field<&C::DataField>("DataField", ""),
        props::field<&C::TagStr>("TagStr", ""),
        props::field<&C::Hint>("Hint", ""),
        props::field<&C::Hyperlink>("Hyperlink", ""),
        props::field<&C::ShowHint>("ShowHint", false),
        props::field<&C::Cursor>("Cursor", 0),
        props::field<&C::GroupIndex>("GroupIndex", 0),
        props::field<&C::Editable>("Editable", 0),
        props::field<&C::ProcessAt>("Processing.ProcessAt", paDefault, TrpProcessAtModeNames),
        props::field<&C::Style>("Style", ""),
        props::field<&C::OnMouseEnter>("OnMouseEnter", ""),
        props::field<&C::OnMouseLeave>("OnMouseLeave", ""),
        props::field<&C::OnMouseDown>("OnMouseDown", ""),
        props::field<&C::OnMouseMove>("OnMouseMove", ""),
        props::field<&C::OnMouseUp>("OnMouseUp", ""),
    };
    list.insert(list.end(), std::begin(rest), std::end(rest));
    return list;
  }();
  // Extends TrpReportComponent's table, so a view also carries the script-event names.
  static const PropertyTable table =
      extendTable(TrpReportComponent::StaticClass().properties(), own);
  return table;
}

const PropertyTable& stretcheableProperties() {
  using C = TrpStretcheable;
  static const PropertyInfo own[] = {
      props::field<&C::StretchMode>("StretchMode", smDontStretch, TrpStretchModeNames),
      props::field<&C::CanShrink>("CanShrink", false),
  };
  // TrpStretcheable derives from TrpStyledView but extends TrpView's table, which is the same
  // table, since styledViewProperties returns TrpView's unchanged.
  static const PropertyTable table = extendTable(TrpView::StaticClass().properties(), own);
  return table;
}

const PropertyTable& styledViewProperties() { return TrpView::StaticClass().properties(); }

}  // namespace

PEDIDO_DEFINE_REPORT_CLASS(TrpView, TrpReportComponent, viewProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpStyledView, TrpView, styledViewProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpStretcheable, TrpStyledView, stretcheableProperties)

TrpView::TrpView() : FFill(std::make_unique<TrpBrushFill>()) {
  FComponentStyle = {csPreviewVisible, csDefaultDiff};
}

TrpView::~TrpView() = default;

void TrpView::SetFillType(TrpFillType type) {
  // A new fill is created only when the type changes; setting the same type keeps the current fill
  // and its settings.
  if (FFill->FillType() != type) FFill = createFill(type);
}

TrpBrushFill* TrpView::BrushFill() {
  // nullptr for any fill that is not a brush, so callers must test the result before writing.
  return FFill->FillType() == ftBrush ? static_cast<TrpBrushFill*>(FFill.get()) : nullptr;
}

// Reuses the non-const lookup by casting away constness; the lookup does not modify the view.
const TrpBrushFill* TrpView::BrushFill() const { return const_cast<TrpView*>(this)->BrushFill(); }

void TrpView::SetFill(const TrpCustomFill& fill) { FFill = fill.Clone(); }

TColor TrpView::Color() const {
  const TrpBrushFill* brush = BrushFill();
  // clNone for a fill that is not a brush, matching the Color property's default.
  return brush != nullptr ? brush->BackColor : clNone;
}

void TrpView::SetColor(TColor value) {
  if (TrpBrushFill* brush = BrushFill()) brush->BackColor = value;
}

TBrushStyle TrpView::BrushStyle() const {
  const TrpBrushFill* brush = BrushFill();
  return brush != nullptr ? brush->Style : bsSolid;
}

void TrpView::SetBrushStyle(TBrushStyle value) {
  if (TrpBrushFill* brush = BrushFill()) brush->Style = value;
}

TrpDataSet* TrpView::DataSet() const {
  // A pointer set through SetDataSet wins; otherwise the name is looked up on the report on each
  // call, so a source bound later with BindDataSet is found without rebinding the view.
  if (FDataSet != nullptr) return FDataSet;
  if (DataSetName.empty()) return nullptr;
  const TrpReport* report = GetReport();
  return report != nullptr ? report->FindDataSet(DataSetName) : nullptr;
}

void TrpView::SetDataSet(TrpDataSet* dataSet) {
  FDataSet = dataSet;
  // Passing nullptr clears both the pointer and the name, so DataSet then returns nullptr.
  DataSetName = dataSet != nullptr ? dataSet->UserName : std::string();
}

void TrpView::BeforePrint() {
  TrpReportComponent::BeforePrint();
  // Saved so that AfterPrint can undo any change made to TagStr or Hyperlink while the view
  // prints.
  FSavedTagStr = TagStr;
  FSavedHyperlink = Hyperlink;
  // Without a report the name is not recorded; AfterPrint never clears FCurObject, so it keeps the
  // name of the last view printed.
  if (TrpReport* report = GetReport()) report->FCurObject = Name;
}

void TrpView::AfterPrint() {
  TrpReportComponent::AfterPrint();
  TagStr = FSavedTagStr;
  Hyperlink = FSavedHyperlink;
}

}  // namespace pedido
