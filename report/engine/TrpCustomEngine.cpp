/*
 * Holds the engine state that every engine kind shares and answers the report's system values from
 * it. SystemValue reads page numbers from the prepared-page store and line numbers from FCurLine
 * and FCurLineThrough, which the band loop sets. It also reports the run's start date and time.
 * StopReport only raises the report's Terminated flag, which the loops check between rows and
 * pages.
 */
#include "report/engine/TrpCustomEngine.h"

#include "report/model/TrpReport.h"
#include "report/prepared/TrpPreviewPages.h"

namespace pedido {

TrpCustomEngine::TrpCustomEngine(TrpReport& report, TrpPreviewPages& previewPages)
    : FPreviewPages(previewPages), FReport(report) {}

TrpCustomEngine::~TrpCustomEngine() = default;

void TrpCustomEngine::StopReport() { FReport.Terminated = true; }

Variant TrpCustomEngine::SystemValue(SystemVariable variable) const {
  switch (variable) {
    case SystemVariable::Date:
      return FStartDate;
    case SystemVariable::Time:
      return FStartTime;
    case SystemVariable::Page:
      return int32_t{FPreviewPages.GetLogicalPageNo()};
    case SystemVariable::PageN:
      // CurPage counts from zero, while PageN counts from one, so the first page reads 1.
      return int32_t{FPreviewPages.CurPage() + 1};
    case SystemVariable::TotalPages:
      return int32_t{FPreviewPages.GetLogicalTotalPages()};
    case SystemVariable::TotalPagesN:
      // FTotalPages is set from the first pass of a double-pass run; in any other run it stays 0.
      return int32_t{FTotalPages};
    case SystemVariable::Line:
      return int32_t{FCurLine};
    case SystemVariable::LineN:
      return int32_t{FCurLineThrough};
    case SystemVariable::CopyNameN: {
      const TrpVariable* copyName = FReport.FindVariable(u"CopyName0");
      return copyName != nullptr ? copyName->Value : Variant(std::u16string());
    }
    case SystemVariable::TableRow:
    case SystemVariable::TableColumn:
      // Table rows and columns fall through to the default of 0.
      break;
  }
  return int32_t{0};
}

}  // namespace pedido
