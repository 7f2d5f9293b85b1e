#pragma once

#include <string_view>
#include <vector>

namespace pedido {

class PdfOutput;

// Object numbers in order of first addition, each at most once (a page's fonts, the pages).
class TReferenceArray {
 public:
  TReferenceArray() { FData.reserve(32); }

  // Returns the index of `objNo`, appending it when it is not there yet.
  int Add(int objNo);
  int Count() const { return static_cast<int>(FData.size()); }
  int operator[](int index) const { return FData[index]; }
  const std::vector<int>& Items() const { return FData; }

  // Nothing when empty; otherwise `caption`, " [", the references separated by blanks, "]"
  // and CR LF: "/Kids [2 0 R 9 0 R]".
  void WriteAsArray(PdfOutput& out, std::string_view caption) const;

 private:
  std::vector<int> FData;
  int FMax = 0;
};

}  // namespace pedido
