/*
 * Keeps both ends of the master-detail link in step: setDataSet registers this source with the
 * query, and masterChanged refreshes each open detail listed in details_.
 */
#include "data/TDataSource.h"

#include <algorithm>

#include "data/TZQuery.h"

namespace pedido {

TDataSource::~TDataSource() {
  setDataSet(nullptr);
  // Iterates a copy, since setDataSource(nullptr) calls back into removeDetail, which erases from
  // details_.
  for (TZQuery* detail : std::vector<TZQuery*>(details_)) detail->setDataSource(nullptr);
}

void TDataSource::setDataSet(TZQuery* master) {
  if (dataSet_ == master) return;
  if (dataSet_) dataSet_->removeLink(this);
  dataSet_ = master;
  if (dataSet_) dataSet_->addLink(this);
}

void TDataSource::masterChanged() {
  for (TZQuery* detail : std::vector<TZQuery*>(details_))
    if (detail->active()) detail->refresh();
}

void TDataSource::addDetail(TZQuery* detail) {
  if (std::find(details_.begin(), details_.end(), detail) == details_.end())
    details_.push_back(detail);
}

void TDataSource::removeDetail(TZQuery* detail) {
  details_.erase(std::remove(details_.begin(), details_.end(), detail), details_.end());
}

}  // namespace pedido
