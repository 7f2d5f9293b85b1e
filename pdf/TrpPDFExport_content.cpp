// Page content: which objects are written, and how memos and shapes are painted.
#include "pdf/PageContent.h"
#include "pdf/PdfErrors.h"
#include "pdf/TrpPDFExport.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpShapeView.h"

namespace pedido {

namespace {

ViewBounds boundsOf(const TrpView& view) {
  return {view.AbsLeft(), view.AbsTop(), view.Width(), view.Height()};
}

}  // namespace

bool TrpPDFExport::ShouldExport(const TrpView& view) const {
  return view.Visibility.contains(vsExport) || (ExportNotPrintable && !view.Printable());
}

void TrpPDFExport::ExportObject(TrpComponent& obj) {
  if (!FPageOpen) throw EPdfError("ExportObject outside a page");
  // Bands and other non-views draw nothing of their own.
  if (!obj.Is<TrpView>()) return;
  auto& view = static_cast<TrpView&>(obj);
  if (!ShouldExport(view)) return;
  if (view.Is<TrpCustomMemoView>()) {
    // Every memo takes the plain-text way, also one the order layouts never have: its fill,
    // clip and frame are right, but its text is drawn unrotated, without extra character
    // spacing and with any tags as text (README, "What the PDF writer does not draw").
    WriteMemo(static_cast<TrpCustomMemoView&>(view));
  } else if (view.Is<TrpShapeView>()) {
    WriteShape(static_cast<TrpShapeView&>(view));
  }
  // Other views (the page background picture among them) carry nothing this writer paints.
}

void TrpPDFExport::WriteMemo(TrpCustomMemoView& memo) {
  const ViewBounds bounds = boundsOf(memo);
  FRectangle.clear();
  appendRectangle(FRectangle, FGeometry.FillRect(bounds, memo.Frame));
  if (const TrpBrushFill* fill = memo.BrushFill()) {
    writeBrushFill(OutStream, fill->BackColor, fill->Style, FRectangle);
  }
  writeClip(OutStream, FRectangle);
  // A memo without a single line has nothing to lay out (an empty line still does: it is
  // written as a space).
  if (!memo.Memo.empty()) WriteMemoText(memo);
  OutStream += "Q\r\n";
  writeFrame(OutStream, memo.Frame, FGeometry.ViewRect(bounds, memo.Frame));
}

void TrpPDFExport::WriteShape(TrpShapeView& shape) {
  // Only rectangles are drawn: the other kinds exist in the model and no layout uses them.
  if (shape.Shape != skRectangle) return;
  FRectangle.clear();
  appendRectangle(FRectangle, FGeometry.FillRect(boundsOf(shape), shape.Frame));
  if (const TrpBrushFill* fill = shape.BrushFill()) {
    writeBrushFill(OutStream, fill->BackColor, fill->Style, FRectangle);
  }
  writeShapeOutline(OutStream, shape.Frame, FRectangle);
}

void TrpPDFExport::BeginClip(TrpView& obj) {
  FRectangle.clear();
  appendRectangle(FRectangle, FGeometry.ClipRect(boundsOf(obj), obj.Frame));
  writeClip(OutStream, FRectangle);
}

void TrpPDFExport::EndClip() { OutStream += "Q\r\n"; }

}  // namespace pedido
