#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/fonts/FontFace.h"

namespace pedido {

// A face at a pixel em height, as text layout measures with it: every character has a whole
// number of pixels as its advance (its design advance scaled and rounded, no kerning, no
// shaping). Advances are cached per character, so a line never re-queries a character this
// size has measured before. Safe to share between threads.
class MeasureFont {
 public:
  MeasureFont(std::shared_ptr<const FontFace> face, int32_t pixelHeight);

  const FontFace& face() const { return *face_; }
  int32_t pixelHeight() const { return ppem_; }

  // out[j] := advance of text[0..j], for every j < text.size(). A surrogate pair's advance
  // falls on its first unit, so a prefix ending between the two units already holds it.
  void prefixAdvances(std::u16string_view text, int32_t* out) const;
  // Advance of the whole string.
  int32_t textWidth(std::u16string_view text) const;
  // Ascent plus descent in pixels: the height of a line of the face's cell at this size.
  int32_t textMetricHeight() const { return cellHeight_; }

 private:
  using Page = std::array<int32_t, 256>;
  int32_t cachedAdvance(char16_t unit) const;  // caller holds mutex_
  int32_t advanceOf(char32_t ch) const;

  std::shared_ptr<const FontFace> face_;
  int32_t ppem_;
  int32_t cellHeight_;
  mutable std::mutex mutex_;
  mutable std::array<std::unique_ptr<Page>, 256> pages_;  // by the high byte; -1 = not yet
};

}  // namespace pedido
