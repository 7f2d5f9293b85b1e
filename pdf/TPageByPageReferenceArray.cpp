/*
 * Two parallel vectors, indexed by page, hold each page's reference array and its content stream
 * number. The setters grow both vectors together, while the getters return nullptr or 0 for
 * indices past the end.
 */
#include "pdf/TPageByPageReferenceArray.h"

#include <algorithm>
#include <string>

#include "pdf/PdfErrors.h"

namespace pedido {

TPageByPageReferenceArray::TPageByPageReferenceArray() : FData(32), FContents(32, 0) {}

void TPageByPageReferenceArray::Grow(int index) {
  if (index < 0) throw EPdfError("Invalid page index " + std::to_string(index));
  const size_t needed = static_cast<size_t>(index) + 1;
  if (needed <= FData.size()) return;
  // Growth is at least a doubling. For example, index 40 with 32 slots grows both vectors to 64,
  // so they stay the same length.
  const size_t size = std::max(needed, FData.size() * 2);
  FData.resize(size);
  FContents.resize(size, 0);
}

TReferenceArray& TPageByPageReferenceArray::Reset(int index) {
  Grow(index);
  FData[index] = std::make_unique<TReferenceArray>();
  return *FData[index];
}

const TReferenceArray* TPageByPageReferenceArray::Get(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= FData.size()) return nullptr;
  return FData[index].get();
}

void TPageByPageReferenceArray::SetContents(int index, int objNo) {
  Grow(index);
  FContents[index] = objNo;
}

int TPageByPageReferenceArray::Contents(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= FContents.size()) return 0;
  return FContents[index];
}

}  // namespace pedido
