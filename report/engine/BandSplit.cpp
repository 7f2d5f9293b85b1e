#include <algorithm>
#include <cmath>

#include "report/engine/TrpEngine.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpReport.h"
#include "report/prepared/TrpPreviewPages.h"

namespace pedido {

namespace {

constexpr double kTolerance = 0.0001;

TrpStretcheable* asStretchable(TrpComponent* c) {
  return c->Is<TrpStretcheable>() ? static_cast<TrpStretcheable*>(c) : nullptr;
}

bool reachesBottom(const TrpComponent& c, bool partOnly = false) {
  if (!c.Is<TrpStretcheable>()) return false;
  const TrpStretchMode mode = static_cast<const TrpStretcheable&>(c).StretchMode;
  return mode == smPartMaxHeight || (!partOnly && mode == smMaxHeight);
}

TrpAlign alignOf(const TrpComponent& c) {
  return c.Is<TrpView>() ? static_cast<const TrpView&>(c).Align : baNone;
}

void detachChildren(TrpBand& band) {
  const std::vector<TrpComponent*> children = band.Objects();
  for (TrpComponent* child : children) child->SetParent(nullptr);
}

// Moves down by `amount` every object of the list, other than `o` and those already moved in
// this part, that lies below `o` and overlaps it horizontally.
void moveObjectsBelow(std::vector<TrpComponent*>& toPlace, TrpComponent& o, double oBottom,
                      double amount, std::vector<TrpComponent*>& moved) {
  if (reachesBottom(o)) return;  // nothing counts as below a view that reaches the bottom
  const double left = o.Left(), right = o.Left() + o.Width();
  for (TrpComponent* other : toPlace) {
    if (other == &o || std::find(moved.begin(), moved.end(), other) != moved.end()) continue;
    if (other->Top() < oBottom) continue;
    const double otherLeft = other->Left(), otherRight = other->Left() + other->Width();
    if (!(otherLeft < right - kTolerance && left < otherRight - kTolerance)) continue;
    other->SetTop(other->Top() + amount);
    moved.push_back(other);
  }
}

}  // namespace

// A band that does not fit is cut into parts, one per page: each part holds the objects (and
// the lines of the memos) that fit the space left, the rest moves up to the next page.
void TrpEngine::SplitBandAcrossPages(TrpBand& band) {
  if (FFinalPass) band.DisposeFillMemo();
  std::vector<TrpComponent*> saved;
  std::vector<TrpComponent*> toPlace;
  InitializeSplit(band, saved, toPlace);

  // The band gets its children back however the split ends.
  struct Restore {
    TrpBand& band;
    std::vector<TrpComponent*>& saved;
    ~Restore() {
      detachChildren(band);
      for (TrpComponent* child : saved) child->SetParent(&band);
    }
  } restore{band, saved};

  bool afterBreak = false;
  while (!toPlace.empty() && !FReport.Terminated) {
    const double free = FreeSpace();
    std::vector<TrpComponent*> placed;
    SplitObjects(band, toPlace, free, placed);
    if (placed.empty() && afterBreak) {
      // Nothing fits even on a fresh page: place what is left whole, past the page's end,
      // rather than open pages without end.
      for (TrpComponent* o : toPlace) {
        if (TrpStretcheable* s = asStretchable(o)) o->SetHeight(s->FSaveHeight);
        if (o->Is<TrpCustomMemoView>()) {
          auto* memo = static_cast<TrpCustomMemoView*>(o);
          memo->SetText(memo->FPartMemo);
          memo->FPartMemo.clear();
        }
        o->SetParent(&band);
      }
      toPlace.clear();
      double height = 0;
      for (TrpComponent* o : band.Objects()) height = std::max(height, o->Top() + o->Height());
      band.SetHeight(height);
    }
    if (FFinalPass) band.CreateFillMemo();
    band.SetLeft(FCurX);
    band.SetTop(FCurY);
    FPreviewPages.AddObject(band);
    FCurY += band.Height();
    if (FFinalPass) band.DisposeFillMemo();
    const double partHeight = band.Height();
    afterBreak = false;
    if (!toPlace.empty()) {
      NewColumn();
      afterBreak = true;
    }
    FinalizeSplit(band, toPlace, free, partHeight);
  }
}

void TrpEngine::InitializeSplit(TrpBand& band, std::vector<TrpComponent*>& saved,
                                std::vector<TrpComponent*>& toPlace) {
  saved = band.Objects();
  toPlace = saved;
  detachChildren(band);
  for (TrpComponent* o : toPlace) {
    if (TrpStretcheable* s = asStretchable(o)) {
      s->InitPart();
      s->FSaveHeight = s->Height();
    }
  }
}

bool TrpEngine::SplitObjects(TrpBand& band, std::vector<TrpComponent*>& toPlace, double freeHeight,
                             std::vector<TrpComponent*>& placed) {
  const double Free = freeHeight;
  bool result = false;
  std::vector<TrpComponent*> moved;
  const auto place = [&](TrpComponent* o) {
    o->SetParent(&band);
    placed.push_back(o);
  };

  size_t i = 0;
  while (i < toPlace.size()) {
    TrpComponent* o = toPlace[i];
    TrpStretcheable* s = asStretchable(o);
    double h = o->Height();
    bool fits = Free >= o->Top() + h;
    double b = 0;
    if (s != nullptr) {
      s->FSavedTop = s->Top();
      if (Free > s->Top()) {
        s->SetHeight(Free - s->Top());
        b = s->DrawPart();
        h = s->FSaveHeight;
        fits = Free >= s->Top() + s->FSaveHeight;
        if (fits) b = s->GetLastShiftAmount(Free);
      }
    }
    if (fits) {
      o->SetHeight(h);
      place(o);
      toPlace.erase(toPlace.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (s != nullptr && Free > s->Top()) {
      moveObjectsBelow(toPlace, *s, s->Top() + s->FSaveHeight, b, moved);
      if (std::abs(b - s->Height()) < kTolerance) {
        // Not one line fits: the view goes whole to the next part.
        s->SetTop(Free);
        s->SetHeight(s->FSaveHeight);
      } else {
        place(s);
        s->FSaveHeight = s->FSaveHeight - s->Height() + b;
        result = true;
      }
    } else if (s == nullptr) {
      if (o->Height() > GetPageHeight() - FooterHeight()) {
        // It can never fit: it runs past the end of this page.
        place(o);
        toPlace.erase(toPlace.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (Free > o->Top()) {
        moveObjectsBelow(toPlace, *o, o->Top() + o->Height(), Free - o->Top(), moved);
        o->SetTop(Free);
      }
    }
    ++i;
  }

  double height = 0;
  for (TrpComponent* o : placed) height = std::max(height, o->Top() + o->Height());
  band.SetHeight(height);
  if (!toPlace.empty()) {
    for (TrpComponent* o : placed) {
      if (!reachesBottom(*o, true)) continue;
      if (std::find(toPlace.begin(), toPlace.end(), o) == toPlace.end()) {
        asStretchable(o)->FSaveHeight = 0;
        toPlace.push_back(o);
      }
      o->SetHeight(height - o->Top());
    }
  } else {
    for (TrpComponent* o : placed) {
      if (alignOf(*o) == baBottom)
        o->SetTop(height - o->Height());
      else if (reachesBottom(*o))
        o->SetHeight(height - o->Top());
    }
  }
  return result;
}

void TrpEngine::FinalizeSplit(TrpBand& band, std::vector<TrpComponent*>& toPlace,
                              double splitHeight, double partHeight) {
  detachChildren(band);
  for (TrpComponent* o : toPlace) {
    o->SetTop(o->Top() - splitHeight);
    TrpStretcheable* s = asStretchable(o);
    if (s == nullptr) continue;
    if (s->Top() < 0) s->SetTop(0);
    s->SetHeight(s->FSaveHeight);
    if (alignOf(*s) == baBottom) s->SetTop(partHeight - s->Height());
    if (reachesBottom(*s)) s->SetHeight(partHeight - s->Top());
  }
}

}  // namespace pedido
