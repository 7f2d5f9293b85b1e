#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "platform/core/Variant.h"

namespace pedido {

class TrpComponent;
class TrpReport;
class TrpReportPage;
class TrpView;

// The interface through which the prepared-page store hands pages and objects to an output
// (the PDF writer derives from it). Call order per export: Start; per page StartPage,
// ExportObject for the background, each band and each of its views, FinishPage; then Finish.
class TrpCustomExportFilter {
 public:
  static constexpr int mrOk = 1;
  static constexpr int mrCancel = 2;

  virtual ~TrpCustomExportFilter() = default;

  virtual void Finish() {}
  virtual void AfterFinish() {}
  virtual void BeforeStart() {}
  // False: nothing is exported (no pages, no Finish).
  virtual bool Start() { return true; }
  virtual bool IsNeedsPictureHash() const { return false; }
  virtual void ClearResources() {}
  virtual std::string GetDescription() const { return {}; }
  virtual int ShowModal() { return mrOk; }
  virtual void ExportObject(TrpComponent& obj) = 0;
  virtual void FinishPage(TrpReportPage& page, int index) = 0;
  virtual void StartPage(TrpReportPage& page, int index) = 0;
  virtual void BeginClip(TrpView& /*obj*/) {}
  virtual void EndClip() {}
  virtual bool IsProcessInternal() const { return false; }

  // Places held for late objects. A filter that can keep a finished page open lets the store
  // hand it pages while the engine is still preparing the next ones: an object that shows the
  // page count is then given only a place, and drawn there once the count is known.
  virtual bool CanHoldPlaces() const { return false; }
  // Holds, in the page being written, the place of the next late object.
  virtual void HoldPlace() {}
  // Draws `objects` in the held places of page `index`, one in each, in order: the page is
  // then complete.
  virtual void FillPlaces(int /*index*/, std::span<TrpComponent* const> /*objects*/) {}
  // What the pages kept open for their places take in memory.
  virtual size_t HeldBytes() const { return 0; }
  // Drops the document being written: nothing of it is kept, and a file it would have
  // replaced stays as it was.
  virtual void Abandon() {}

  // BeforeStart, then Start.
  bool DoStart();
  // Finish, then AfterFinish.
  void DoFinish();

  // Settings read by the export loop.
  bool ShowDialog = true;
  std::string FileName;  // UTF-8 path
  std::string DefaultPath;
  bool DataOnly = false;
  bool CurPage = false;
  std::string PageNumbers;  // "" every page; "2-", "1,3-4"
  bool ShowProgress = true;
  bool SuppressPageHeadersFooters = false;
  bool Terminated = false;
  bool ExportNotPrintable = false;
  bool UseFileCache = true;
  bool OverwritePrompt = false;
  bool OpenAfterExport = false;
  // Set by the export loop.
  DateTime CreationTime;
  TrpReport* Report = nullptr;

  std::function<void(TrpCustomExportFilter&)> OnBeforeExport;
  std::function<void(TrpCustomExportFilter&)> OnBeginExport;
};

}  // namespace pedido
