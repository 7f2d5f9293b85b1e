/*
 * Turns an export's page-number text into a sorted list of distinct 1-based pages. Characters
 * other than digits, commas and hyphens are dropped, the rest is split at commas, and each item is
 * read as one page or a range clamped to 1..pageCount.
 */
#include "report/prepared/PageNumbers.h"

#include <algorithm>
#include <string>

namespace pedido {

namespace {

// The number at the start of Item (saturating, so a huge number cannot overflow); -1 if none.
long long leadingNumber(std::string_view item, size_t& pos) {
  long long value = -1;
  while (pos < item.size() && item[pos] >= '0' && item[pos] <= '9') {
    // Saturates at 2^40, above any int, so a long run of digits cannot overflow; add clamps the
    // value to pageCount afterwards.
    value = std::min<long long>((value < 0 ? 0 : value) * 10 + (item[pos] - '0'), 1LL << 40);
    ++pos;
  }
  return value;
}

}  // namespace

bool PageSelection::contains(int page) const {
  return all || std::binary_search(pages.begin(), pages.end(), page);
}

PageSelection parsePageNumbers(std::string_view text, int pageCount) {
  std::string kept;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == ',' || c == '-') kept += c;
  }
  PageSelection selection;
  std::vector<int>& pages = selection.pages;
  const auto add = [&](long long from, long long to) {
    from = std::max<long long>(from, 1);
    to = std::min<long long>(to, pageCount);
    for (long long p = from; p <= to; ++p) pages.push_back(static_cast<int>(p));
  };
  // An empty or all-stray text leaves all true, so contains accepts every page.
  if (kept.empty()) return selection;
  selection.all = false;
  size_t start = 0;
  // The <= lets a trailing comma yield an empty last item, which adds nothing. With 4 pages,
  // "2-,5" adds 2, 3 and 4, and the clamp turns 5 into nothing.
  while (start <= kept.size()) {
    size_t end = kept.find(',', start);
    if (end == std::string::npos) end = kept.size();
    const std::string_view item(kept.data() + start, end - start);
    size_t pos = 0;
    const long long first = leadingNumber(item, pos);
    if (pos < item.size() && item[pos] == '-') {
      ++pos;
      const long long last = leadingNumber(item, pos);
      add(first < 0 ? 1 : first, last < 0 ? pageCount : last);
    } else if (first >= 0) {
      add(first, first);
    }
    start = end + 1;
  }
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  return selection;
}

}  // namespace pedido
