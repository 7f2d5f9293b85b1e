#pragma once

#include <memory>
#include <vector>

#include "pdf/TReferenceArray.h"

namespace pedido {

// One reference array per page index (fonts, images, annotations or patterns of each page),
// plus each page's content stream number.
class TPageByPageReferenceArray {
 public:
  TPageByPageReferenceArray();

  // Stores a fresh empty array at `index` (freeing the one there) and returns it.
  TReferenceArray& Reset(int index);
  // The array at `index`, or nullptr when none was set.
  const TReferenceArray* Get(int index) const;
  void SetContents(int index, int objNo);
  // The content stream number of page `index`, 0 when unknown.
  int Contents(int index) const;

 private:
  void Grow(int index);

  std::vector<std::unique_ptr<TReferenceArray>> FData;
  std::vector<int> FContents;
};

}  // namespace pedido
