#pragma once

#include <string_view>
#include <vector>

namespace pedido {

// The pages an export's page-number text names: characters other than digits, commas and
// hyphens are dropped; "a-b" is every page from a to b, "a-" runs to the last page, "-b" from
// the first; an empty text is every page. Pages beyond PageCount are left out, so "7" of a
// three-page document selects nothing.
struct PageSelection {
  bool all = true;
  std::vector<int> pages;  // 1-based, ascending, no repeats

  bool contains(int page) const;
};

PageSelection parsePageNumbers(std::string_view text, int pageCount);

}  // namespace pedido
