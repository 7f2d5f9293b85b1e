/*
 * Moves report views down when views above them grow. PrepareShiftTree builds a graph of shift
 * records for each container, once, from the design positions. The graph has a root record placed
 * just above the container, then a record for each view, linked below the views above it that
 * share horizontal space with nothing in between. InitShiftAmount stores each view's growth on its
 * record. ShiftObjects then walks the graph from the root, moving each child by its parent's shift
 * and growth. FContainers owns every record, and views point back to theirs through FShiftObject
 * until ClearContainer or Clear unlinks them.
 */
#include "report/engine/TrpShiftEngine.h"

#include <algorithm>
#include <cmath>

#include "report/model/TrpBand.h"
#include "report/model/TrpView.h"

namespace pedido::engine {

namespace {

// Edges within this distance count as touching, not overlapping, and shift amounts this close
// count as equal.
constexpr double kTolerance = 0.0001;

struct Rect {
  double left, top, right, bottom;
  double height() const { return bottom - top; }
};

Rect absRect(const TrpComponent& c) {
  const double left = c.AbsLeft();
  const double top = c.AbsTop();
  return {left, top, left + c.Width(), top + c.Height()};
}

bool overlapV(const Rect& a, const Rect& b) {
  // A rect ending at 20 and another starting at 20 do not overlap, so the second can hang below
  // the first.
  return a.top < b.bottom - kTolerance && b.top < a.bottom - kTolerance;
}

bool overlapH(const Rect& a, const Rect& b) {
  return a.left < b.right - kTolerance && b.left < a.right - kTolerance;
}

TrpReportComponent* asReportComponent(TrpComponent* c) {
  return c != nullptr && c->Is<TrpReportComponent>() ? static_cast<TrpReportComponent*>(c)
                                                     : nullptr;
}

TrpShiftMode shiftModeOf(const TrpComponent& c) {
  // Components that are not TrpView always shift.
  return c.Is<TrpView>() ? static_cast<const TrpView&>(c).ShiftMode : smAlways;
}

}  // namespace

struct TrpShiftEngine::Structure {
  std::vector<std::unique_ptr<TrpShiftItem>> items;  // the root first, when there is one
  TrpShiftRootItem* root = nullptr;
};

TrpShiftEngine::TrpShiftEngine() = default;
// Unlinks every view first, so no view keeps a pointer to a freed record.
TrpShiftEngine::~TrpShiftEngine() { Clear(); }

bool TrpShiftEngine::HasStructure(const TrpComponent& container) const {
  // Also true for the rootless structures of seDontShift and seLinear, so these are never rebuilt.
  return FContainers.count(&container) != 0;
}

void TrpShiftEngine::PrepareShiftTree(TrpComponent& container) {
  if (HasStructure(container)) return;
  const bool isBand = container.Is<TrpBand>();
  // Containers other than bands always get the tree form.
  const auto mode = isBand ? static_cast<TrpBand&>(container).ShiftEngine : seTree;
  auto structure = std::make_unique<Structure>();
  if (mode == seDontShift) {
    FContainers.emplace(&container, std::move(structure));
    return;
  }

  // Candidates: the children whose horizontal extent touches the container's width, in the
  // order of their tops rounded to hundredths.
  const double W = container.Width();
  std::vector<TrpReportComponent*> candidates;
  if (W > 0) {
    for (TrpComponent* child : container.Objects()) {
      TrpReportComponent* view = asReportComponent(child);
      if (view == nullptr) continue;
      const double l = view->Left(), r = view->Left() + view->Width();
      // With W = 100, a view at left -10 and width 50 (right edge 40) is kept, while one at left
      // -10 and width 200 has neither edge inside and is left out.
      if ((0 <= l && l <= W) || (0 <= r && r <= W)) candidates.push_back(view);
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const auto* a, const auto* b) {
    // Tops of 10.001 and 10.004 both round to 1000, so the stable sort keeps their order in
    // Objects.
    return std::nearbyint(a->Top() * 100) < std::nearbyint(b->Top() * 100);
  });
  if (mode == seLinear) {
    // The linear form is not used by any template: nothing shifts.
    FContainers.emplace(&container, std::move(structure));
    return;
  }

  // The root stands just above the container, as wide as it and one unit high, so that every
  // view of the container can hang below it.
  const double absLeft = container.AbsLeft();
  const double absTop = container.AbsTop();
  std::vector<Rect> rects;
  auto root = std::make_unique<TrpShiftRootItem>();
  root->FReportObject = &container;
  structure->root = root.get();
  structure->items.push_back(std::move(root));
  // A container at absLeft 10, absTop 50 and W 100 gives {10, 49, 111, 50}; a view whose absolute
  // top is 50 or more clears it vertically.
  rects.push_back({absLeft, absTop - 1, absLeft + W + 1, absTop});
  for (TrpReportComponent* view : candidates) {
    auto item = std::make_unique<TrpShiftItem>();
    item->FReportObject = view;
    structure->items.push_back(std::move(item));
    rects.push_back(absRect(*view));
  }

  auto& items = structure->items;
  const size_t n = items.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      // The parents of item i all come earlier and are done, so a zero count here is final. Such
      // an item gains no children, so erasing it later leaves no pointer to it.
      if (i != 0 && items[i]->FRefCount == 0) break;
      const Rect& a = rects[i];
      const Rect& b = rects[j];
      // Item j goes below item i only if it starts strictly lower, is clear of i vertically and
      // shares some horizontal space with it.
      if (overlapV(a, b) || !(b.top > a.top) || !overlapH(a, b)) continue;
      const Rect span{std::max(a.left, b.left), 0, std::min(a.right, b.right), 0};
      bool blocked = false;
      for (size_t k = i + 1; k < j && !blocked; ++k) {
        const Rect& c = rects[k];
        // A view c that lies between them in sort order, is clear of both vertically and sits
        // inside their shared span, stands between them. When c or b has zero height, c blocks
        // only if b starts more than the tolerance below c.
        blocked = !overlapV(c, a) && !overlapV(c, b) && overlapH(c, span) &&
                  ((c.height() > 0 && b.height() > 0) || b.top > c.top + kTolerance);
      }
      if (blocked) continue;
      items[i]->FShiftChildren.push_back(items[j].get());
      items[j]->FShiftParents.push_back(items[i].get());
      // The parent count decides which items the break above and the erase below drop.
      ++items[j]->FRefCount;
    }
  }

  // A view left without a parent never shifts; the others link to their records.
  std::erase_if(items, [&](const std::unique_ptr<TrpShiftItem>& item) {
    return item.get() != structure->root && item->FRefCount == 0;
  });
  for (auto& item : items) {
    if (item.get() == structure->root) continue;
    // The cast holds because every non-root item was made from a candidate TrpReportComponent.
    static_cast<TrpReportComponent*>(item->FReportObject)->FShiftObject = item.get();
  }
  FContainers.emplace(&container, std::move(structure));
}

void TrpShiftEngine::InitShiftAmount(TrpComponent& view, double shiftAmount) {
  TrpReportComponent* component = asReportComponent(&view);
  // A view without a record, whether outside any tree or left without a parent, has its growth
  // ignored.
  if (component == nullptr || component->FShiftObject == nullptr) return;
  TrpShiftItem& item = *component->FShiftObject;
  item.FShiftAmount = shiftAmount;
  item.FShiftedTo = 0;
  item.FMinDist = 0;
  item.FShifted = false;
}

void TrpShiftEngine::ShiftObjects(TrpComponent& container) {
  const auto it = FContainers.find(&container);
  // A rootless structure (seDontShift or seLinear) moves nothing.
  if (it == FContainers.end() || it->second->root == nullptr) return;
  Shift(*it->second->root, 0);
}

// A view moves by the growth of the views above it in its chain; below several, it follows
// the one that now ends lowest.
void TrpShiftEngine::Shift(TrpShiftItem& node, double x) {
  node.FShifted = true;
  node.FShiftedTo = x;
  const TrpComponent& nodeView = *node.FReportObject;
  const bool hasParents = !node.FShiftParents.empty();
  // The node's bottom in its container, already moved by its own shift.
  const double B = nodeView.Top() + nodeView.Height();
  for (TrpShiftItem* c : node.FShiftChildren) {
    TrpComponent& view = *c->FReportObject;
    const double prev = c->FShiftedTo;
    // The child is skipped if another parent that ends at least this low has already shifted it.
    if (hasParents && c->FMinDist > 0 &&
        (B < c->FMinDist || std::abs(c->FMinDist - B) < kTolerance)) {
      continue;  // another parent already took it at least that far
    }
    if ((hasParents && c->FMinDist > 0 && B > c->FMinDist && prev > 0) || (prev != 0 && x != 0))
      view.SetTop(view.Top() - (prev - c->FShiftAmount));
    double s = 0;
    const TrpShiftMode mode = shiftModeOf(view);
    if (mode == smAlways || x < 0) {
      view.SetTop(view.Top() + x);
      // If the root calls with 0 and view A grew 10, then s is 10. A's smAlways child C moves down
      // 10 and passes on 10 plus its own growth.
      s = x + c->FShiftAmount;
    } else if (mode == smWhenOverlapped) {
      if (!nodeView.Is<TrpBand>() && B > view.Top()) {
        // With B at 30 and the child's top at 25, the child moves to 30 and passes on 5 plus its
        // growth. Below a band it stays put and passes on prev.
        s = B - view.Top();
        view.SetTop(B);
        s += c->FShiftAmount;
      } else {
        s = prev;
      }
    } else {
      // In other modes the view does not move and passes on only its own growth.
      s = c->FShiftAmount;
    }
    if (hasParents) c->FMinDist = std::max(c->FMinDist, B);
    // The walk stops where a child already shifted by this same amount, which also ends repeated
    // visits through several parents.
    if (!(c->FShifted && std::abs(c->FShiftedTo - s) < kTolerance)) Shift(*c, s);
  }
}

void TrpShiftEngine::ClearContainer(TrpComponent& container) {
  const auto it = FContainers.find(&container);
  if (it == FContainers.end()) return;
  for (auto& item : it->second->items) {
    if (item.get() == it->second->root) continue;
    TrpReportComponent* view = asReportComponent(item->FReportObject);
    // Only clears the back pointer if it still points to a record of this structure.
    if (view != nullptr && view->FShiftObject == item.get()) view->FShiftObject = nullptr;
  }
  FContainers.erase(it);
}

void TrpShiftEngine::Clear() {
  while (!FContainers.empty()) {
    // The keys are const pointers. Each call erases one entry, so the loop ends.
    ClearContainer(*const_cast<TrpComponent*>(FContainers.begin()->first));
  }
}

}  // namespace pedido::engine
