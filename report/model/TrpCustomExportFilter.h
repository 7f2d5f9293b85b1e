#pragma once

#include <functional>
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
