/*
 * Implements the report object: its stored property table, lookups among its pages, data sources
 * and variables, the forwarding of print events to host handlers and script procedures, and the
 * saving and reloading of its template around a run. Print events reach DoNotifyEvent, which calls
 * a script procedure only through ScriptProcedureCaller and only while EngineRunning, unless asked
 * to run always. SaveTemplate must come before RestoreTemplate, and a restore uses up the saved
 * text while keeping the collected Errors across the reload. The prepared-page store is owned
 * here, and Export goes through it.
 */
#include "report/model/TrpReport.h"

#include <iostream>

#include "platform/core/Utf.h"
#include "report/model/ClassDefinition.h"
#include "report/model/ErrorReport.h"
#include "report/model/StoredTemplate.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReportComponent.h"

namespace pedido {

namespace {

// Built once, on the first call, and shared by every report; the entries below are added to
// TrpComponent's inherited table. A dotted key such as "EngineOptions.MaxMemSize" addresses a
// field of a nested options struct. Each default matches the member's initializer in the header,
// for example Printer "Default" and Zoom 1.0.
const PropertyTable& reportProperties() {
  using C = TrpReport;
  using E = TrpEngineOptions;
  static const PropertyInfo own[] = {
      props::field<&C::Version>("Version", "2024.2.8"),
      props::field<&C::ScriptLanguage>("ScriptLanguage", "PascalScript"),
      props::field<&C::ScriptText>("ScriptText", 0),
      props::field<&C::ShowProgress>("ShowProgress", true),
      props::field<&C::StoreInDFM>("StoreInDFM", true),
      props::field<&C::IniFile>("IniFile", ""),
      props::field<&C::DotMatrixReport>("DotMatrixReport", false),
      props::field<&C::EngineOptions, &E::ConvertNulls>("EngineOptions.ConvertNulls", true),
      props::field<&C::EngineOptions, &E::DoublePass>("EngineOptions.DoublePass", false),
      props::field<&C::EngineOptions, &E::MaxMemSize>("EngineOptions.MaxMemSize", 10),
      props::field<&C::EngineOptions, &E::PrintIfEmpty>("EngineOptions.PrintIfEmpty", true),
      props::field<&C::EngineOptions, &E::NewSilentMode>("EngineOptions.NewSilentMode",
                                                         simMessageBoxes, TrpSilentModeNames),
      props::field<&C::EngineOptions, &E::TempDir>("EngineOptions.TempDir", ""),
      props::field<&C::EngineOptions, &E::UseFileCache>("EngineOptions.UseFileCache", false),
      props::field<&C::EngineOptions, &E::IgnoreDevByZero>("EngineOptions.IgnoreDevByZero", false),
      props::field<&C::EngineOptions, &E::IgnoreExprError>("EngineOptions.IgnoreExprError", false),
      props::field<&C::EngineOptions, &E::ContentScaleMaxIterations>(
          "EngineOptions.ContentScaleMaxIterations", 10),
      props::field<&C::EngineOptions, &E::EnableThreadSafe>("EngineOptions.EnableThreadSafe",
                                                            false),
      props::field<&C::ReportOptions, &TrpReportOptions::CreateDate>("ReportOptions.CreateDate",
                                                                     0.0),
      props::field<&C::ReportOptions, &TrpReportOptions::LastChange>("ReportOptions.LastChange",
                                                                     0.0),
      props::field<&C::ReportOptions, &TrpReportOptions::Name>("ReportOptions.Name", ""),
      props::field<&C::ReportOptions, &TrpReportOptions::Author>("ReportOptions.Author", ""),
      props::field<&C::ReportOptions, &TrpReportOptions::Description>("ReportOptions.Description",
                                                                      ""),
      props::field<&C::PrintOptions, &TrpPrintOptions::Printer>("PrintOptions.Printer", "Default"),
      props::field<&C::PrintOptions, &TrpPrintOptions::PrintOnSheet>("PrintOptions.PrintOnSheet",
                                                                     0),
      props::field<&C::PrintOptions, &TrpPrintOptions::ShowDialog>("PrintOptions.ShowDialog", true),
      props::field<&C::PreviewOptions, &TrpPreviewOptions::Zoom>("PreviewOptions.Zoom", 1.0),
      props::field<&C::PreviewOptions, &TrpPreviewOptions::Buttons>("PreviewOptions.Buttons", 0),
      props::field<&C::OnStartReport>("OnStartReport", ""),
      props::field<&C::OnStopReport>("OnStopReport", ""),
      props::field<&C::OnRunDialogs>("OnRunDialogs", ""),
  };
  // Unlike the other tables in these files, this one also passes the inherited Left, Top, Width
  // and Height names to extendTable as an extra list.
  static const PropertyTable table = extendTable(TrpComponent::StaticClass().properties(), own,
                                                 {"Left", "Top", "Width", "Height"});
  return table;
}

}  // namespace

PEDIDO_DEFINE_REPORT_CLASS(TrpReport, TrpComponent, reportProperties)

TrpReport::TrpReport() = default;

TrpReport::~TrpReport() {
  // The store links its source copies to template objects; it goes before the pages do.
  FPreviewPages.reset();
}

TrpPage* TrpReport::GetPages(int index) const {
  if (index < 0 || index >= PagesCount()) return nullptr;
  // PagesCount counts every child, so a child that is not a TrpPage also gives nullptr here; the
  // result must be checked even for an index inside the range.
  TrpComponent* page = Objects()[static_cast<size_t>(index)];
  return page->Is<TrpPage>() ? static_cast<TrpPage*>(page) : nullptr;
}

TrpDataSet* TrpReport::FindDataSet(std::string_view name) const {
  for (const TrpReportDataSet& item : DataSets) {
    // An entry not yet bound by BindDataSet is skipped even when its name matches.
    if (item.DataSet == nullptr) continue;
    // Matches the entry's DataSetName, the source's UserName or the source's Name, ignoring case;
    // the first entry in list order that matches any of the three wins.
    if (sameTextIgnoreCase(item.DataSetName, name) ||
        sameTextIgnoreCase(item.DataSet->UserName, name) ||
        sameTextIgnoreCase(item.DataSet->Name, name)) {
      return item.DataSet;
    }
  }
  return nullptr;
}

void TrpReport::BindDataSet(TrpDataSet& dataSet) {
  // Does not stop at the first match: every entry with that name is rebound, replacing any source
  // bound before it, and with no match nothing changes.
  for (TrpReportDataSet& item : DataSets) {
    if (sameTextIgnoreCase(item.DataSetName, dataSet.UserName)) item.DataSet = &dataSet;
  }
}

const TrpVariable* TrpReport::FindVariable(std::u16string_view name) const {
  // When names repeat, the first variable wins; the returned pointer points into Variables and can
  // be invalidated when that vector reallocates.
  for (const TrpVariable& v : Variables) {
    if (sameTextIgnoreCase(v.Name, name)) return &v;
  }
  return nullptr;
}

void TrpReport::SetPreviewPages(std::unique_ptr<TrpCustomPreviewPages> pages) {
  FPreviewPages = std::move(pages);
}

void TrpReport::DoNotifyEvent(TrpComponent& obj, const std::string& eventName, bool runAlways) {
  // Any one of three cases makes the event do nothing: an empty procedure name, an engine that is
  // not running (unless runAlways is set), or no installed caller.
  if (eventName.empty() || !(runAlways || EngineRunning) || !ScriptProcedureCaller) return;
  ScriptProcedureCaller(eventName, obj);
}

void TrpReport::DoBeforePrint(TrpReportComponent& obj) {
  // The host handler runs first and the component's script procedure second, both with the same
  // component.
  if (OnBeforePrint) OnBeforePrint(obj);
  DoNotifyEvent(obj, obj.OnBeforePrint);
}

void TrpReport::DoAfterPrint(TrpReportComponent& obj) {
  if (OnAfterPrint) OnAfterPrint(obj);
  DoNotifyEvent(obj, obj.OnAfterPrint);
}

void TrpReport::SaveTemplate() { FSavedTemplate = storeReport(*this); }

void TrpReport::RestoreTemplate() {
  // Without an earlier SaveTemplate, or once a restore has used it up, this returns and leaves the
  // report unchanged.
  if (FSavedTemplate.empty()) return;
  // The list itself is kept: taken apart into lines and sorted again, a message of several
  // lines (a database error quoting its statement) would come back scrambled.
  TrpErrorList errors = std::move(Errors);
  std::string saved = std::move(FSavedTemplate);
  // A moved-from string is valid but not surely empty; clearing it makes HasSavedTemplate false,
  // so each save serves one restore.
  FSavedTemplate.clear();
  loadReport(*this, saved);
  Errors = std::move(errors);
}

void TrpReport::ShowErrors() { reportErrors(Errors, EngineOptions.NewSilentMode, std::cerr); }

bool TrpReport::Export(TrpCustomExportFilter& filter) {
  // With no store the filter is never called and the result is false.
  return FPreviewPages != nullptr && FPreviewPages->Export(filter);
}

}  // namespace pedido
