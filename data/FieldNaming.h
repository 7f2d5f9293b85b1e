#pragma once

#include <string>
#include <vector>

namespace pedido {

// Field names for a result's column labels, in result order. The first occurrence of a label
// keeps it; a later one becomes label + "_" + counter, the counter starting at 1 for each
// label. Labels compare ignoring case, as field lookup does, and a generated name never
// repeats one already given, so every field stays reachable by its name.
std::vector<std::u16string> uniqueFieldNames(const std::vector<std::u16string>& labels);

}  // namespace pedido
