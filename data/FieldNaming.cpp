/*
 * Gives each column label a field name that is unique when ASCII case is ignored, adding numbered
 * suffixes to repeated labels.
 */
#include "data/FieldNaming.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Utf.h"

namespace pedido {

namespace {

// Only ASCII a to z are raised; other letters compare as they are.
std::u16string upper(std::u16string_view s) {
  std::u16string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; });
  return out;
}

}  // namespace

std::vector<std::u16string> uniqueFieldNames(const std::vector<std::u16string>& labels) {
  std::vector<std::u16string> names;
  names.reserve(labels.size());
  std::set<std::u16string> taken;          // upper-cased names given so far
  std::map<std::u16string, int> counters;  // upper-cased label -> last counter used
  for (const std::u16string& label : labels) {
    const std::u16string key = upper(label);
    if (taken.insert(key).second) {
      names.push_back(label);
      continue;
    }
    // The counter lives on per label, and the loop skips names a real label already took, e.g.
    // labels A, A_1, A give A, A_1, A_2.
    int& counter = counters[key];
    std::u16string name;
    do {
      name = label + u"_" + utf8ToUtf16(std::to_string(++counter));
    } while (!taken.insert(upper(name)).second);
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace pedido
