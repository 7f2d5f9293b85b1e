/*
 * Maps face names to per-face feature records, and answers whether a face is in the ligature-free
 * list, using two static tables sorted by case-folded name and built on first use. buildTable
 * merges every mention of a name into one entry and then sorts, so FontFeatures can binary-search
 * it; an unknown name gets one shared all-false record. Folding changes only ASCII letters, so
 * non-ASCII names must match byte for byte.
 */
#include "pdf/FontFeatures.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pedido {

namespace {

// Only 'A' to 'Z' are lowered, so the bytes of multi-byte UTF-8 characters pass through unchanged;
// "Arial BLACK" becomes "arial black".
std::string foldCase(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

struct NamedFeatures {
  std::string name;  // case-folded
  TFontFeatures features;
};

// Sorted by folded name for binary search; built once.
std::vector<NamedFeatures> buildTable() {
  std::vector<NamedFeatures> table;
  // Returns the existing entry for a name already listed, so "Arial Black" gets its simulation
  // flags and its single-width flag on one record. The reference lasts only until the next call,
  // because emplace_back may reallocate, so each use assigns at once.
  const auto entry = [&](std::string_view name) -> TFontFeatures& {
    const std::string key = foldCase(name);
    for (auto& e : table) {
      if (e.name == key) return e.features;
    }
    return table.emplace_back(NamedFeatures{key, {}}).features;
  };
  for (const char* name : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝",
                           "MS UI Gothic", "Arial Black"}) {
    entry(name).BoldSimulated = true;
    entry(name).ItalicSimulated = true;
  }
  entry("Tahoma").ItalicSimulated = true;
  for (const char* name :
       {"Arial", "Arial Black", "Arial CYR", "Calibri", "Calibri Light", "Cambria", "Cambria Math",
        "Gotham", "Meiryo", "Segoe UI", "Segoe UI Light", "Segoe UI Semibold", "Segoe UI Semilight",
        "TheSans alinma", "Times New Roman", "Times New Roman CYR"}) {
    entry(name).IsSingleCharacterWidth = true;
  }
  for (const char* name :
       {"Segoe UI", "Segoe UI Light", "Segoe UI Semibold", "Segoe UI Semilight"}) {
    entry(name).IsRTLAlignment = true;
  }
  entry("Cambria Math").IsVerticalShift = true;
  entry("Cambria Math").VerticalShift = 2.25;
  entry("Segoe UI Symbol").IsVerticalShift = true;
  entry("Segoe UI Symbol").VerticalShift = 2.5;
  // lower_bound in FontFeatures depends on this order, and entry has already made the keys unique.
  std::sort(table.begin(), table.end(),
            [](const NamedFeatures& a, const NamedFeatures& b) { return a.name < b.name; });
  return table;
}

std::vector<std::string> buildLigaturelessList() {
  std::vector<std::string> list;
  for (const char* name :
       {"Calibri", "Calibri Light", "CADiagram", "Carlito", "EmojiOne Color", "Gabriola",
        "OpenSymbol", "Segoe Script", "ZWAdobeF", "IBM Plex Sans Condensed", "Gotham Light"}) {
    list.push_back(foldCase(name));
  }
  std::sort(list.begin(), list.end());
  return list;
}

}  // namespace

const TFontFeatures& FontFeatures(std::string_view faceName) {
  // Built once on first call; initialising a function-local static is thread-safe.
  static const std::vector<NamedFeatures> table = buildTable();
  static const TFontFeatures none;
  const std::string key = foldCase(faceName);
  const auto it =
      std::lower_bound(table.begin(), table.end(), key,
                       [](const NamedFeatures& e, const std::string& k) { return e.name < k; });
  // lower_bound gives the first name not less than the key, so equality must be checked; "TAHOMA"
  // finds the Tahoma entry, with only ItalicSimulated set.
  return it != table.end() && it->name == key ? it->features : none;
}

bool IsLigaturelessFace(std::string_view faceName) {
  static const std::vector<std::string> list = buildLigaturelessList();
  // binary_search relies on the sort done when the list is built.
  return std::binary_search(list.begin(), list.end(), foldCase(faceName));
}

}  // namespace pedido
