#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "report/model/TrpComponent.h"
#include "report/model/TrpCustomPreviewPages.h"
#include "report/model/TrpEngineOptions.h"
#include "report/model/TrpErrorList.h"

namespace pedido {

class TrpCustomEngine;
class TrpCustomExportFilter;
class TrpDataSet;
class TrpPage;
class TrpReportComponent;
class TrpReportPage;

// One entry of the report's data source list: the source (bound by the host) and its name.
struct TrpReportDataSet {
  TrpDataSet* DataSet = nullptr;
  std::string DataSetName;
};

struct TrpVariable {
  std::u16string Name;
  Variant Value;
};

struct TrpReportOptions {
  double CreateDate = 0;
  double LastChange = 0;
  std::u16string Name, Author, Description;
};

struct TrpPrintOptions {
  std::string Printer = "Default";
  int PrintOnSheet = 0;
  bool ShowDialog = true;
};

struct TrpPreviewOptions {
  double Zoom = 1;
  int Buttons = 0;
};

// The report: pages (its children), data sources, script, options and, at run time, the
// prepared-page store and the error list.
class TrpReport : public TrpComponent {
  PEDIDO_REPORT_CLASS(TrpReport)
 public:
  TrpReport();
  ~TrpReport() override;

  std::string Version = "2024.2.8";
  std::vector<TrpReportDataSet> DataSets;
  TrpEngineOptions EngineOptions;
  std::string ScriptLanguage = "PascalScript";
  std::vector<std::u16string> ScriptText;
  std::vector<TrpVariable> Variables;
  bool ShowProgress = true;
  bool StoreInDFM = true;
  std::string IniFile;
  bool DotMatrixReport = false;
  TrpReportOptions ReportOptions;
  TrpPrintOptions PrintOptions;
  TrpPreviewOptions PreviewOptions;
  std::string OnStartReport, OnStopReport, OnRunDialogs;  // script procedures

  // Host-side events.
  std::function<void()> OnBeginDoc;
  std::function<void()> OnEndDoc;
  std::function<void(TrpReportComponent&)> OnBeforePrint;
  std::function<void(TrpReportComponent&)> OnAfterPrint;
  std::function<void(TrpPage&)> OnManualBuild;
  std::function<void()> OnAfterScriptCompile;
  // Calls a script procedure with one argument; installed by the script interpreter.
  std::function<void(const std::string& procedure, TrpComponent& sender)> ScriptProcedureCaller;

  // Run-time state.
  TrpErrorList Errors;
  bool Terminated = false;
  std::string FCurObject;             // name of the object being processed
  TrpCustomEngine* Engine = nullptr;  // set by the engine that runs this report; not owned
  bool EngineRunning = false;         // script events fire only while True
  bool FPreparing = false;            // a PrepareReport call is under way

  // Pages are the report's children.
  int PagesCount() const { return static_cast<int>(Objects().size()); }
  TrpPage* GetPages(int index) const;

  TrpReport* GetReport() const override { return const_cast<TrpReport*>(this); }

  // The data source whose user name equals Name (ignoring case) in DataSets.
  TrpDataSet* FindDataSet(std::string_view name) const;
  // Sets the source of every DataSets item named like the source's UserName.
  void BindDataSet(TrpDataSet& dataSet);
  // The report variable of that name (ignoring case), or nullptr.
  const TrpVariable* FindVariable(std::u16string_view name) const;

  TrpCustomPreviewPages* PreviewPages() const { return FPreviewPages.get(); }
  void SetPreviewPages(std::unique_ptr<TrpCustomPreviewPages> pages);

  // Script events: calls procedure Name with Obj when the name is set and the engine runs (or
  // RunAlways).
  void DoNotifyEvent(TrpComponent& obj, const std::string& eventName, bool runAlways = false);
  void DoBeforePrint(TrpReportComponent& obj);
  void DoAfterPrint(TrpReportComponent& obj);

  // Saving and restoring the template around a run: the stored form is kept in memory and
  // reloaded into this report (pages, bands, views and settings), keeping the bound data
  // sources, the host-side events and the run-time state.
  void SaveTemplate();
  void RestoreTemplate();
  bool HasSavedTemplate() const { return !FSavedTemplate.empty(); }

  // Reports "The following error(s) have occured:" and the error lines as NewSilentMode says:
  // a block on standard error captioned "Error", nothing, or an exception. Nothing when Errors
  // is empty.
  void ShowErrors();

  // Export of the prepared pages through the filter (the store's Export); False without a store.
  bool Export(TrpCustomExportFilter& filter);

  // Runs the template over its data sources into the prepared-page store (cleared first with
  // ClearLastReport). Errors are collected in Errors and shown as NewSilentMode says; the
  // result is True when pages were prepared and no error was recorded. Defined by the engine
  // (report/engine), which every caller links through the `report` library.
  bool PrepareReport(bool ClearLastReport = true);

 private:
  std::unique_ptr<TrpCustomPreviewPages> FPreviewPages;
  std::string FSavedTemplate;
};

}  // namespace pedido
