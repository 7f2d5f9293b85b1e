#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "report/model/PropertyTable.h"

namespace pedido {

class TrpComponent;
class TrpReport;

// The stored form of a report: an XML document whose elements are the report, its pages,
// bands and views in child order, named by class, with the properties that differ from their
// defaults as attributes (Name first) and line lists as child elements of <Line> items; the
// report also keeps <DataSets> and <ScriptText>.
//
//   <TrpReport Name="rpPedido" ScriptLanguage="PascalScript">
//     <DataSets><Item DataSetName="Cabecera"/></DataSets>
//     <ScriptText><Line>begin</Line><Line>end.</Line></ScriptText>
//     <TrpReportPage Name="Page1" LeftMargin="5" ...>
//       <TrpPageFooter Name="PageFooter1" Top="548.03185" Height="45.35436">
//         <TrpMemoView Name="Memo13" Align="baBottom" ...>
//           <Memo.UTF8W><Line>CORVANTE, S.L.</Line></Memo.UTF8W>
//         </TrpMemoView>

// Writes the report as its stored form.
std::string storeReport(const TrpReport& report);
// Replaces the report's pages and settings with those of the stored form. Data source bindings
// are taken over by name. Throws ETemplateError (with the element and property) on bad input,
// leaving the report as it was.
void loadReport(TrpReport& report, std::string_view xml);

// One component (and its children) in the same form, for tests and tools.
std::string storeComponent(const TrpComponent& obj);
std::unique_ptr<TrpComponent> loadComponent(std::string_view xml);

}  // namespace pedido
