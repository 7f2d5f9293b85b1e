/*
 * Implements the base report object: bounds, font, visibility and an owning tree of children. Each
 * component keeps a raw parent pointer and a vector of the children it owns, and SetParent,
 * InsertChild, the destructor and Clear keep both sides of that link in step. Absolute positions
 * and the report lookup walk up the tree, and name search walks down it. AlignChildren places
 * child views by their Align inside the client area, then recurses into them.
 */
#include "report/model/TrpComponent.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Utf.h"
#include "report/model/ClassDefinition.h"
#include "report/model/PropertyTable.h"
#include "report/model/TrpReport.h"
#include "report/model/TrpView.h"

namespace pedido {

namespace {

// Root table: it extends an empty base, and its statics are built once on first call.
const PropertyTable& componentProperties() {
  using C = TrpComponent;
  // Positions may be negative (a view may stick out of its band), sizes may not.
  static const PropertyInfo own[] = {
      props::offset(props::field<&C::FLeft>("Left", 0.0)),
      props::offset(props::field<&C::FTop>("Top", 0.0)),
      props::extent(props::field<&C::FWidth>("Width", 0.0)),
      props::extent(props::field<&C::FHeight>("Height", 0.0)),
      props::field<&C::FFont, &TrpFont::Name>("Font.Name", "Arial"),
      props::field<&C::FFont, &TrpFont::Height>("Font.Height", -13),
      props::field<&C::FFont, &TrpFont::Style>("Font.Style", TFontStyles{}, TFontStyleNames),
      props::field<&C::FFont, &TrpFont::Color>("Font.Color", clBlack),
      props::field<&C::FFont, &TrpFont::Charset>("Font.Charset", DEFAULT_CHARSET),
      props::field<&C::FParentFont>("ParentFont", true),
      props::field<&C::FVisible>("Visible", true),
      props::field<&C::FDescription>("Description", ""),
      props::field<&C::FRestrictions>("Restrictions", 0),
  };
  static const PropertyTable table = extendTable({}, own);
  return table;
}

// "1" + Left as width 9 with 2 decimals, or "0" + the same of -Left: the order in which
// aligned views are considered (text order, so it is not numeric for negatives).
std::string alignKey(double left) {
  const double magnitude = left >= 0 ? left : -left;
  char digits[64];
  const auto [end, ec] =
      std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, 2);
  std::string number(digits, ec == std::errc() ? end : digits);
  // Spaces sort before digits, so padding puts shorter numbers first: 3 gives "1     3.00" and
  // 12.5 gives "1    12.50".
  if (number.size() < 9) number.insert(0, 9 - number.size(), ' ');
  return (left >= 0 ? "1" : "0") + number;
}

bool overlapVertically(const TrpComponent& a, const TrpComponent& b) {
  // The 0.0001 margin keeps views that only touch from counting as overlapping: with a at top 0,
  // height 10 and b at top 10, the test 10 < 0 + 10 - 0.0001 fails.
  return a.AbsTop() < b.AbsTop() + b.Height() - 0.0001 &&
         b.AbsTop() < a.AbsTop() + a.Height() - 0.0001;
}

}  // namespace

const TrpClassInfo& TrpComponent::StaticClass() {
  static const TrpClassInfo info{
      "TrpComponent", nullptr,
      []() -> std::unique_ptr<TrpComponent> { return std::make_unique<TrpComponent>(); },
      componentProperties};
  return info;
}

TrpComponent::TrpComponent() = default;

TrpComponent::~TrpComponent() {
  for (TrpComponent* child : FObjects) {
    // Clearing the child's parent first stops its destructor from erasing it from FObjects while
    // this loop iterates that vector.
    child->FParent = nullptr;
    delete child;
  }
  FObjects.clear();
  // A component deleted while still attached removes itself from its parent's list, so the parent
  // keeps no pointer to it.
  if (FParent != nullptr) {
    auto& siblings = FParent->FObjects;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
}

void TrpComponent::SetBounds(double left, double top, double width, double height) {
  SetLeft(left);
  SetTop(top);
  SetWidth(width);
  SetHeight(height);
}

double TrpComponent::AbsLeft() const {
  return FParent != nullptr ? FLeft + FParent->AbsLeft() : FLeft;
}

double TrpComponent::AbsTop() const { return FParent != nullptr ? FTop + FParent->AbsTop() : FTop; }

void TrpComponent::SetFont(const TrpFont& font) {
  FFont = font;
  FParentFont = false;
}

void TrpComponent::SetParentFont(bool value) {
  // Turning ParentFont on copies the parent's font at once; turning it off keeps the current font
  // unchanged.
  if (value && FParent != nullptr) FFont = FParent->FFont;
  FParentFont = value;
}

void TrpComponent::SetParent(TrpComponent* parent) {
  // Setting the same parent again returns early, so the component keeps its place instead of
  // moving to the end.
  if (parent == FParent) return;
  if (FParent != nullptr) {
    auto& siblings = FParent->FObjects;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  FParent = parent;
  if (parent != nullptr) parent->FObjects.push_back(this);
}

const std::vector<TrpComponent*>& TrpComponent::AllObjects() {
  // The same member vector is refilled on every call, so a reference from an earlier call sees the
  // new contents.
  FAllObjects.clear();
  auto collect = [this](auto&& self, const TrpComponent& node) -> void {
    for (TrpComponent* child : node.FObjects) {
      FAllObjects.push_back(child);
      self(self, *child);
    }
  };
  collect(collect, *this);
  return FAllObjects;
}

void TrpComponent::InsertChild(size_t index, TrpComponent* child) {
  // Detaching first removes the child from any old parent, this one included, so it is not listed
  // twice; an index past the end appends, and FParent is set directly because SetParent would
  // append.
  child->SetParent(nullptr);
  index = std::min(index, FObjects.size());
  FObjects.insert(FObjects.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->FParent = this;
}

void TrpComponent::Clear() {
  while (!FObjects.empty()) delete FObjects.back();
}

TrpReport* TrpComponent::GetReport() const {
  for (const TrpComponent* c = this; c != nullptr; c = c->FParent) {
    if (c->Is<TrpReport>()) return static_cast<TrpReport*>(const_cast<TrpComponent*>(c));
  }
  return nullptr;
}

void TrpComponent::MirrorContent(TrpMirrorControlModes /*modes*/) {}

void TrpComponent::AlignChildren(bool ignoreInvisible, TrpMirrorControlModes modes) {
  if (FObjects.empty()) return;

  struct Entry {
    TrpView* view;
    std::string key;
  };
  std::vector<Entry> sorted;
  std::vector<TrpView*> taking;
  bool sideways = false;  // a view aligned to a side: only those need the order by Left
  for (TrpComponent* child : FObjects) {
    if (!child->Is<TrpView>()) continue;
    auto* view = static_cast<TrpView*>(child);
    // Views with baHidden, and invisible ones when ignoreInvisible is set, are neither moved nor
    // recursed into.
    if (view->Align == baHidden || (ignoreInvisible && !view->Visible())) continue;
    view->MirrorContent(modes);
    taking.push_back(view);
    sideways =
        sideways || view->Align == baLeft || view->Align == baRight || view->Align == baWidth;
  }
  // When no view aligns to a side, sorted stays empty and the two side passes below do nothing.
  if (sideways) {
    // Most pages have none, and the keys are dear: made only when wanted.
    sorted.reserve(taking.size());
    for (TrpView* view : taking) sorted.push_back({view, alignKey(view->Left())});
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
  }

  const TrpRectF client = GetClientArea();
  const double clientLeft = client.Left, clientTop = client.Top;
  const double clientRight = client.Right, clientBottom = client.Bottom;

  // Left pass in ascending key order: each baLeft or baWidth view takes the right edge of the
  // nearest earlier view that overlaps it vertically (for baWidth, skipping views further right),
  // else the client's left. For example, a view of width 30 at 0 puts the next overlapping one at
  // 30.
  for (size_t i = 0; i < sorted.size(); ++i) {
    TrpView& view = *sorted[i].view;
    if (view.Align != baLeft && view.Align != baWidth) continue;
    const TrpView* candidate = nullptr;
    for (size_t j = i; j-- > 0;) {
      const TrpView& other = *sorted[j].view;
      if (view.Align == baWidth && other.Left() > view.Left()) continue;
      if (overlapVertically(view, other)) {
        candidate = &other;
        break;
      }
    }
    view.SetLeft(candidate != nullptr ? candidate->Left() + candidate->Width() : clientLeft);
  }

  // Right pass in descending order: the nearest later overlapping view's Left gives the edge, else
  // the client's right. baRight moves the view so that its right side meets the edge, and baWidth
  // keeps its Left and stretches Width up to the edge.
  for (size_t i = sorted.size(); i-- > 0;) {
    TrpView& view = *sorted[i].view;
    if (view.Align != baRight && view.Align != baWidth) continue;
    const TrpView* candidate = nullptr;
    for (size_t j = i + 1; j < sorted.size(); ++j) {
      const TrpView& other = *sorted[j].view;
      if (view.Align == baWidth && other.Left() + other.Width() < view.Left() + view.Width()) {
        continue;
      }
      if (overlapVertically(view, other)) {
        candidate = &other;
        break;
      }
    }
    const double edge = candidate != nullptr ? candidate->Left() : clientRight;
    if (view.Align == baRight) {
      view.SetLeft(edge - view.Width());
    } else {
      view.SetWidth(edge - view.Left());
    }
  }

  // These modes use creation order; every taken view, whatever its Align, then aligns its own
  // children.
  for (TrpView* view : taking) {
    switch (view->Align) {
      case baCenter:
        view->SetLeft((clientRight - view->Width()) / 2);
        break;
      case baBottom:
        view->SetTop(clientBottom - view->Height());
        break;
      case baClient:
        view->SetBounds(clientLeft, clientTop, clientRight, clientBottom);
        break;
      default:
        break;
    }
    view->AlignChildren(ignoreInvisible, modes);
  }
}

std::string TrpComponent::Diff(const TrpComponent& other) const { return diffText(*this, other); }

TrpComponent* TrpComponent::FindObject(std::string_view name) const {
  if (name.empty()) return nullptr;
  // Depth first: each child is tested before its own descendants and before later siblings.
  for (TrpComponent* child : FObjects) {
    if (sameTextIgnoreCase(child->Name, name)) return child;
    if (TrpComponent* found = child->FindObject(name)) return found;
  }
  return nullptr;
}

TrpRectF TrpComponent::GetClientArea() const { return TrpRectF(0, 0, FWidth, FHeight); }

bool TrpComponent::ExportInternal(TrpCustomExportFilter& /*filter*/) { return false; }

void TrpComponent::Assign(const TrpComponent& source) { assignProperties(*this, source); }

std::string TrpComponent::BaseName() const {
  // Only the first occurrence of each is removed: "TrpMemoView" gives "MemoView", then "Memo".
  std::string name = ClassName();
  if (const size_t at = name.find("Trp"); at != std::string::npos) name.erase(at, 3);
  if (const size_t at = name.find("View"); at != std::string::npos) name.erase(at, 4);
  return name;
}

}  // namespace pedido
