#include "pdf/TReferenceArray.h"

#include <algorithm>
#include <string>

#include "pdf/PdfOutput.h"

namespace pedido {

int TReferenceArray::Add(int objNo) {
  // Arrays are short (a page's fonts) or appended in rising order (the pages): a number above
  // every one held is new without a scan.
  if (FData.empty() || objNo > FMax) {
    FMax = objNo;
    FData.push_back(objNo);
    return Count() - 1;
  }
  const auto found = std::find(FData.begin(), FData.end(), objNo);
  if (found != FData.end()) return static_cast<int>(found - FData.begin());
  FData.push_back(objNo);
  return Count() - 1;
}

void TReferenceArray::WriteAsArray(PdfOutput& out, std::string_view caption) const {
  if (FData.empty()) return;
  std::string line(caption);
  line += " [";
  for (size_t i = 0; i < FData.size(); ++i) {
    if (i > 0) line += ' ';
    line += std::to_string(FData[i]);
    line += " 0 R";
  }
  line += ']';
  out.writeLine(line);
}

}  // namespace pedido
