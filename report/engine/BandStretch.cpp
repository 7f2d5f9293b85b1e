#include <algorithm>
#include <cmath>

#include "report/engine/TrpEngine.h"
#include "report/expr/ReportExpressions.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpReport.h"

namespace pedido {

namespace {

constexpr double kTolerance = 0.0001;

bool reachesBottom(const TrpComponent& c) {
  if (!c.Is<TrpStretcheable>()) return false;
  const TrpStretchMode mode = static_cast<const TrpStretcheable&>(c).StretchMode;
  return mode == smMaxHeight || mode == smPartMaxHeight;
}

}  // namespace

void TrpEngine::PrepareShiftTree(TrpComponent& container) {
  FShiftEngine.PrepareShiftTree(container);
}

// Runs the band's and its views' print events and expressions for the current row, lets every
// stretchable view take the height its content needs, moves the views below the ones that
// grew, and gives a Stretched band the height of its content.
void TrpEngine::Stretch(TrpComponent& container, bool skipGetData) {
  auto& component = static_cast<TrpReportComponent&>(container);
  const bool isBand = container.Is<TrpBand>();
  if (isBand) FCurBand = static_cast<TrpBand*>(&container);
  PrepareShiftTree(container);
  component.BeforePrint();
  FReport.DoBeforePrint(component);

  bool changed = false;
  // Handlers may not add or remove views; a copy keeps the walk safe if one does.
  const std::vector<TrpComponent*> children = container.Objects();
  for (TrpComponent* child : children) {
    if (!child->Is<TrpReportComponent>()) continue;
    auto& view = static_cast<TrpReportComponent&>(*child);
    view.BeforePrint();
    if (container.Visible()) {
      FReport.DoBeforePrint(view);
      const bool processNow =
          !view.Is<TrpView>() || static_cast<TrpView&>(view).ProcessAt == paDefault;
      if (view.Visible() && processNow && !skipGetData) {
        if (view.Is<TrpCustomMemoView>() && FExpressions != nullptr)
          FExpressions->ExpandMemo(static_cast<TrpCustomMemoView&>(view));
        else
          view.GetData();
        FReport.DoNotifyEvent(view, view.OnAfterData);
      }
    }
    engine::TrpShiftEngine::InitShiftAmount(view, 0);

    if (!container.Visible() || !view.Visible() || !view.Is<TrpStretcheable>()) continue;
    auto& stretchable = static_cast<TrpStretcheable&>(view);
    if (stretchable.StretchMode == smDontStretch && !stretchable.CanShrink) continue;
    const double h0 = stretchable.Height();
    const double h1 = stretchable.CalcHeight();
    const bool grows = stretchable.StretchMode != smDontStretch && h1 > h0;
    const bool shrinks = stretchable.CanShrink && h0 > h1;
    if (grows || shrinks) {
      engine::TrpShiftEngine::InitShiftAmount(stretchable, h1 - h0);
      if (std::abs(h1 - stretchable.Height()) > kTolerance) stretchable.SetHeight(h1);
      changed = true;
    }
  }
  if (!container.Visible()) return;
  if (changed) FShiftEngine.ShiftObjects(container);

  double bottom = 0;
  for (TrpComponent* child : container.Objects())
    bottom = std::max(bottom, child->Top() + child->Height());
  if (!isBand || static_cast<TrpBand&>(container).Stretched) container.SetHeight(bottom);
  if (isBand) FReport.DoNotifyEvent(container, static_cast<TrpBand&>(container).OnAfterCalcHeight);
  for (TrpComponent* child : container.Objects()) {
    if (reachesBottom(*child)) child->SetHeight(bottom - child->Top());
  }
}

// The after-print events, then every view and the band get their design state back.
void TrpEngine::UnStretch(TrpComponent& container) {
  auto& component = static_cast<TrpReportComponent&>(container);
  const std::vector<TrpComponent*> children = container.Objects();
  if (container.Visible()) {
    for (TrpComponent* child : children) {
      if (child->Is<TrpReportComponent>())
        FReport.DoAfterPrint(static_cast<TrpReportComponent&>(*child));
    }
  }
  for (TrpComponent* child : children) {
    if (child->Is<TrpReportComponent>()) static_cast<TrpReportComponent&>(*child).AfterPrint();
  }
  FReport.DoAfterPrint(component);
  component.AfterPrint();
  if (FFinalPass && container.Is<TrpBand>()) static_cast<TrpBand&>(container).DisposeFillMemo();
}

}  // namespace pedido
