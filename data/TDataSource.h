#pragma once

#include <string>
#include <vector>

namespace pedido {

class TZQuery;

// The master link: the queries that name this data source as theirs take their parameters
// from the current row of its data set, and run again whenever that row changes.
class TDataSource {
 public:
  explicit TDataSource(std::u16string name = u"") : name_(std::move(name)) {}
  ~TDataSource();
  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  const std::u16string& name() const { return name_; }
  TZQuery* dataSet() const { return dataSet_; }
  void setDataSet(TZQuery* master);

  // Called by the master when it opened or its current row changed; re-runs every open
  // detail query.
  void masterChanged();

  // Book-keeping of the queries on either side; they call these themselves.
  void addDetail(TZQuery* detail);
  void removeDetail(TZQuery* detail);
  void masterDestroyed() { dataSet_ = nullptr; }

 private:
  std::u16string name_;
  TZQuery* dataSet_ = nullptr;
  std::vector<TZQuery*> details_;
};

}  // namespace pedido
