#pragma once

namespace pedido {

class TrpComponent;
class TrpCustomExportFilter;
class TrpReportPage;

// The prepared-page store as the report and the engine see it; the store itself
// (TrpPreviewPages) lives in report/prepared.
class TrpCustomPreviewPages {
 public:
  virtual ~TrpCustomPreviewPages() = default;

  virtual void FreeRebuiltPages() = 0;
  virtual int GetCount() const = 0;
  // The rebuilt page, owned by the store's cache; nullptr for an index outside the store.
  virtual TrpReportPage* GetPage(int index) = 0;
  virtual void Clear() = 0;
  virtual void Initialize() = 0;
  virtual void AddObject(TrpComponent& obj) = 0;
  virtual void AddPage(TrpReportPage& page) = 0;
  virtual void AddSourcePage(TrpReportPage& page) = 0;
  virtual void BeginPass() = 0;
  virtual void ClearFirstPassPages() = 0;
  virtual void Finish() = 0;
  virtual void IncLogicalPageNumber() = 0;
  virtual void ResetLogicalPageNumber() = 0;
  virtual bool BandExists(const TrpComponent& band) const = 0;
  virtual int GetCurPosition() const = 0;
  virtual double GetLastY() = 0;
  virtual int GetLogicalPageNo() const = 0;
  virtual int GetLogicalTotalPages() const = 0;
  virtual int CurPage() const = 0;
  virtual bool Export(TrpCustomExportFilter& filter) = 0;
};

}  // namespace pedido
