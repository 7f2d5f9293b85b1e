/*
 * Builds a ToUnicode CMap program as one string. It holds a fixed Identity header, a two-byte
 * codespace, and then a single beginbfchar block whose count covers all the glyphs.
 */
#include "pdf/ToUnicodeCMap.h"

#include <algorithm>
#include <cstdio>

namespace pedido {

namespace {

// Four or more upper-case hex digits.
void appendHex4(std::string& out, int value) {
  char buffer[16];
  // Values above FFFF print more digits; for example, 0x1F600 gives "1F600". Sixteen bytes hold
  // any unsigned value in hex.
  const int n = std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(value));
  out.append(buffer, static_cast<size_t>(n));
}

}  // namespace

std::string ToUnicodeCMap(std::string_view fontName, std::span<const int> glyphs,
                          std::span<const int> unicodes) {
  std::string cmapName(fontName);
  // For example, "Arial,Bold" names the map /Arial+Bold.
  std::replace(cmapName.begin(), cmapName.end(), ',', '+');

  std::string out;
  out.reserve(400 + glyphs.size() * 16);
  const auto line = [&out](std::string_view text) {
    out += text;
    out += "\r\n";
  };
  line("/CIDInit /ProcSet findresource begin");
  line("12 dict begin");
  line("begincmap");
  line("/CIDSystemInfo");
  line("<< /Registry (Adobe)");
  line("/Ordering (Identity)");
  line("/Supplement 0");
  line(">> def");
  line("/CMapName /" + cmapName + " def");
  line("/CMapType 2 def");
  line("1 begincodespacerange");
  line("<0000> <FFFF>");
  line("endcodespacerange");
  line(std::to_string(glyphs.size()) + " beginbfchar");
  for (size_t i = 0; i < glyphs.size(); ++i) {
    out += '<';
    appendHex4(out, glyphs[i]);
    out += "> <";
    // A glyph that has no matching unicode entry maps to 0000.
    appendHex4(out, i < unicodes.size() ? unicodes[i] : 0);
    out += ">\r\n";
  }
  line("endbfchar");
  line("endcmap");
  line("CMapName currentdict /CMap defineresource pop");
  line("end");
  line("end");
  return out;
}

}  // namespace pedido
