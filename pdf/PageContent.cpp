#include "pdf/PageContent.h"

#include "pdf/PageGeometry.h"
#include "pdf/PdfColor.h"
#include "pdf/PdfNumber.h"
#include "report/model/TrpFrame.h"

namespace pedido {

namespace {

constexpr double kThinnestLine = 0.01;

void appendFixed2(std::string& out, double value) {
  appendPdfNumber(out, value, 2, PdfNumberStyle::Fixed);
}

void appendPoint(std::string& out, double x, double y, const char* op) {
  appendFixed2(out, x);
  out += ' ';
  appendFixed2(out, y);
  out += op;
}

// One side: dash, width, cap, colour, the segment.
void writeFrameLine(std::string& out, const TrpFrameLine& line, double x1, double y1, double x2,
                    double y2) {
  // Other styles than solid exist in the model; the tool's layouts draw only solid lines.
  out += "[] 0 d\r\n";
  appendFixed2(out, line.Width * kPointsPerUnit);
  out += " w\r\n2 J\r\n";
  appendFrameColor(out, line.Color);
  out += " RG\r\n";
  appendPoint(out, x1, y1, " m\r\n");
  appendPoint(out, x2, y2, " l\r\nS\r\n");
}

bool isDrawn(const TrpFrameLine& line) {
  return line.Color != clNone && !(line.Width < kThinnestLine);
}

}  // namespace

void writeBrushFill(std::string& out, TColor backColor, TBrushStyle style,
                    const TrpRectF& fillRect) {
  if (backColor == clNone && (style == bsSolid || style == bsClear)) return;
  out += "q\r\n";
  // Hatched brushes would add their lines here; the tool's layouts use none.
  if (backColor != clNone) {
    appendPdfColor(out, backColor);
    out += " rg\r\n";
    appendRectangle(out, fillRect);
    out += "\r\nf\r\n";
  }
  out += "Q\r\n";
}

void writeShapeOutline(std::string& out, const TrpFrame& frame, const TrpRectF& fillRect) {
  if (frame.Color() == clNone) return;
  out += "[] 0 d\r\n";
  appendPdfColor(out, frame.Color());
  out += " RG\r\n";
  appendPdfNumber(out, frame.Width() * kPointsPerUnit, 2, PdfNumberStyle::Trimmed);
  out += " w\r\n";
  appendRectangle(out, fillRect);
  out += "\r\nS\r\n";
}

void writeFrame(std::string& out, const TrpFrame& frame, const TrpRectF& rect) {
  if (frame.IsEmpty()) return;
  const double left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
  out += "q\r\n";
  // A drop shadow would be painted here; the tool's layouts have none.
  const auto side = [&](TrpFrameType type, double x1, double y1, double x2, double y2) {
    const TrpFrameLine& line = frameSide(frame, type);
    if (frame.Typ.contains(type) && isDrawn(line)) writeFrameLine(out, line, x1, y1, x2, y2);
  };
  side(ftBottom, left, bottom, right, bottom);
  side(ftLeft, left, bottom, left, top);
  side(ftTop, left, top, right, top);
  side(ftRight, right, bottom, right, top);
  out += "Q\r\n";
}

void writeClip(std::string& out, const TrpRectF& rect) {
  out += "q\r\n";
  appendRectangle(out, rect);
  out += "\r\nW\r\nn\r\n";
}

}  // namespace pedido
