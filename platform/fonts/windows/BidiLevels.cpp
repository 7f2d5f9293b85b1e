// Bidi levels from Uniscribe's itemizer, the system's own implementation of the algorithm.
#include "platform/fonts/BidiLevels.h"

#include <windows.h>
// Declarations that need the base types above.
#include <usp10.h>

#include <algorithm>

namespace pedido {

void bidiLevels(std::u16string_view text, const std::vector<CodePoint>& chars, bool rightToLeft,
                bool quick, std::vector<uint8_t>& levels) {
  const uint8_t paragraph = rightToLeft ? 1 : 0;
  levels.assign(chars.size(), paragraph);
  // No character before the Hebrew block is right-to-left, an Arabic number or an explicit
  // embedding, so such a left-to-right line stays at level 0.
  if (chars.empty() ||
      (!rightToLeft && quick && std::all_of(chars.begin(), chars.end(), [](const CodePoint& c) {
        return c.value < 0x0590;
      }))) {
    return;
  }

  SCRIPT_CONTROL control{};
  SCRIPT_STATE state{};
  state.uBidiLevel = paragraph;
  // One item per character at most, plus the closing one the itemizer writes.
  std::vector<SCRIPT_ITEM> items(text.size() + 2);
  int count = 0;
  if (FAILED(ScriptItemize(reinterpret_cast<const WCHAR*>(text.data()),
                           static_cast<int>(text.size()), static_cast<int>(items.size() - 1),
                           &control, &state, items.data(), &count))) {
    return;  // the paragraph's level throughout
  }
  int item = 0;
  for (size_t k = 0; k < chars.size(); ++k) {
    while (item + 1 < count && static_cast<int>(chars[k].offset) >= items[item + 1].iCharPos)
      ++item;
    levels[k] = static_cast<uint8_t>(items[item].a.s.uBidiLevel);
  }
}

}  // namespace pedido
