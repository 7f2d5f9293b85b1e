/*
 * Holds the run-time class descriptions of the report model. It answers whether one class derives
 * from another by following parent links, and which description carries a given name by a linear
 * scan of a list. The list starts with the model's own classes and grows through
 * registerReportClass; it lives in a function-local static, so it is built on first use.
 */
#include "report/model/TrpClassInfo.h"

#include <cstring>
#include <vector>

#include "report/model/TrpBand.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/model/TrpShapeView.h"

namespace pedido {

bool TrpClassInfo::inheritsFrom(const TrpClassInfo& other) const {
  // The walk starts at this class itself, so every class inherits from itself; it stops at a root
  // whose parent is nullptr.
  for (const TrpClassInfo* c = this; c != nullptr; c = c->parent) {
    if (c == &other) return true;
  }
  return false;
}

namespace {

std::vector<const TrpClassInfo*>& registry() {
  static std::vector<const TrpClassInfo*> classes = {
      &TrpComponent::StaticClass(),
      &TrpReportComponent::StaticClass(),
      &TrpView::StaticClass(),
      &TrpStyledView::StaticClass(),
      &TrpStretcheable::StaticClass(),
      &TrpCustomMemoView::StaticClass(),
      &TrpMemoView::StaticClass(),
      &TrpShapeView::StaticClass(),
      &TrpPictureView::StaticClass(),
      &TrpBand::StaticClass(),
      &TrpDataBand::StaticClass(),
      &TrpReportTitle::StaticClass(),
      &TrpReportSummary::StaticClass(),
      &TrpPageHeader::StaticClass(),
      &TrpPageFooter::StaticClass(),
      &TrpHeader::StaticClass(),
      &TrpFooter::StaticClass(),
      &TrpMasterData::StaticClass(),
      &TrpDetailData::StaticClass(),
      &TrpSubdetailData::StaticClass(),
      &TrpDataBand4::StaticClass(),
      &TrpDataBand5::StaticClass(),
      &TrpDataBand6::StaticClass(),
      &TrpGroupHeader::StaticClass(),
      &TrpGroupFooter::StaticClass(),
      &TrpChild::StaticClass(),
      &TrpColumnHeader::StaticClass(),
      &TrpColumnFooter::StaticClass(),
      &TrpOverlay::StaticClass(),
      &TrpNullBand::StaticClass(),
      &TrpPage::StaticClass(),
      &TrpReportPage::StaticClass(),
      &TrpDataPage::StaticClass(),
      &TrpReport::StaticClass(),
      &TrpDialogComponent::StaticClass(),
      &TrpDataSet::StaticClass(),
  };
  return classes;
}

}  // namespace

const TrpClassInfo* findReportClass(std::string_view name) {
  // The comparison is exact and case-sensitive; the first class listed under a name wins.
  for (const TrpClassInfo* c : registry()) {
    if (name == c->name) return c;
  }
  return nullptr;
}

void registerReportClass(const TrpClassInfo& info) {
  // Only the address is kept, so the description must outlive every lookup; a name already present
  // is ignored and the earlier entry stays.
  if (findReportClass(info.name) == nullptr) registry().push_back(&info);
}

}  // namespace pedido
