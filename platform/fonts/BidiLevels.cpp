/*
 * Computes bidi embedding levels with FriBidi, taking each character's type and bracket pairing
 * from its tables; a left-to-right paragraph whose characters cannot raise a level skips that
 * analysis when the caller asks for the quick path.
 */
#include "platform/fonts/BidiLevels.h"

#include <fribidi.h>

#include <algorithm>

namespace pedido {

namespace {

// Whether a left-to-right paragraph can have anything but level 0: only characters that are
// right-to-left, Arabic numbers or explicit embeddings and isolates raise a level there.
bool needsBidi(const std::vector<CodePoint>& chars) {
  for (const CodePoint& c : chars) {
    if (c.value < 0x0590) continue;  // no such character before the Hebrew block
    // The listed types stay at level 0 in a left-to-right paragraph; any other type, such as
    // right-to-left letters, Arabic numbers or explicit formatting, needs the full analysis.
    switch (fribidi_get_bidi_type(c.value)) {
      case FRIBIDI_TYPE_LTR:
      case FRIBIDI_TYPE_EN:
      case FRIBIDI_TYPE_ES:
      case FRIBIDI_TYPE_ET:
      case FRIBIDI_TYPE_CS:
      case FRIBIDI_TYPE_NSM:
      case FRIBIDI_TYPE_BN:
      case FRIBIDI_TYPE_BS:
      case FRIBIDI_TYPE_SS:
      case FRIBIDI_TYPE_WS:
      case FRIBIDI_TYPE_ON:
        break;
      default:
        return true;
    }
  }
  return false;
}

}  // namespace

void bidiLevels(std::u16string_view, const std::vector<CodePoint>& chars, bool rightToLeft,
                bool quick, std::vector<uint8_t>& levels) {
  if (!rightToLeft && quick && !needsBidi(chars)) {
    levels.assign(chars.size(), 0);
    return;
  }

  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiChar> str(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) str[i] = chars[i].value;
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  // Starts at the paragraph level, 1 or 0, which is also what every character keeps if the
  // analysis fails.
  std::vector<FriBidiLevel> computed(chars.size(), rightToLeft ? 1 : 0);
  fribidi_get_bidi_types(str.data(), n, types.data());
  // The bracket types let the analysis pair brackets so both halves of a pair get one direction.
  fribidi_get_bracket_types(str.data(), n, types.data(), brackets.data());
  FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  // A return of 0 means the analysis failed; every character then gets the paragraph level.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                          computed.data()) == 0) {
    std::fill(computed.begin(), computed.end(), rightToLeft ? 1 : 0);
  }
  levels.assign(computed.begin(), computed.end());
}

}  // namespace pedido
