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

// Dash, width, cap and colour of a side, the part of its lines that comes before the segment.
void appendLineStyle(std::string& out, const TrpFrameLine& line) {
  // Other styles than solid exist in the model; the tool's layouts draw only solid lines.
  out += "[] 0 d\r\n";
  appendFixed2(out, line.Width * kPointsPerUnit);
  out += " w\r\n2 J\r\n";
  appendFrameColor(out, line.Color);
  out += " RG\r\n";
}

void appendSegment(std::string& out, std::string_view x1, std::string_view y1, std::string_view x2,
                   std::string_view y2) {
  out += x1;
  out += ' ';
  out += y1;
  out += " m\r\n";
  out += x2;
  out += ' ';
  out += y2;
  out += " l\r\nS\r\n";
}

bool isDrawn(const TrpFrameLine& line) {
  return line.Color != clNone && !(line.Width < kThinnestLine);
}

}  // namespace

void writeBrushFill(std::string& out, TColor backColor, TBrushStyle style,
                    std::string_view rectangle) {
  if (backColor == clNone && (style == bsSolid || style == bsClear)) return;
  out += "q\r\n";
  // Hatched brushes would add their lines here; the tool's layouts use none.
  if (backColor != clNone) {
    appendPdfColor(out, backColor);
    out += " rg\r\n";
    out += rectangle;
    out += "\r\nf\r\n";
  }
  out += "Q\r\n";
}

void writeShapeOutline(std::string& out, const TrpFrame& frame, std::string_view rectangle) {
  if (frame.Color() == clNone) return;
  out += "[] 0 d\r\n";
  appendPdfColor(out, frame.Color());
  out += " RG\r\n";
  appendPdfNumber(out, frame.Width() * kPointsPerUnit, 2, PdfNumberStyle::Trimmed);
  out += " w\r\n";
  out += rectangle;
  out += "\r\nS\r\n";
}

void writeFrame(std::string& out, const TrpFrame& frame, const TrpRectF& rect) {
  if (frame.IsEmpty()) return;
  out += "q\r\n";
  // A drop shadow would be painted here; the tool's layouts have none.
  // Each edge and each line style is formatted once, however many sides share it.
  std::string left, top, right, bottom;
  appendFixed2(left, rect.Left);
  appendFixed2(top, rect.Top);
  appendFixed2(right, rect.Right);
  appendFixed2(bottom, rect.Bottom);
  std::string style;
  const TrpFrameLine* styled = nullptr;
  const auto side = [&](TrpFrameType type, std::string_view x1, std::string_view y1,
                        std::string_view x2, std::string_view y2) {
    const TrpFrameLine& line = frameSide(frame, type);
    if (!frame.Typ.contains(type) || !isDrawn(line)) return;
    if (!styled || !(*styled == line)) {
      style.clear();
      appendLineStyle(style, line);
      styled = &line;
    }
    out += style;
    appendSegment(out, x1, y1, x2, y2);
  };
  side(ftBottom, left, bottom, right, bottom);
  side(ftLeft, left, bottom, left, top);
  side(ftTop, left, top, right, top);
  side(ftRight, right, bottom, right, top);
  out += "Q\r\n";
}

void writeClip(std::string& out, std::string_view rectangle) {
  out += "q\r\n";
  out += rectangle;
  out += "\r\nW\r\nn\r\n";
}

}  // namespace pedido
