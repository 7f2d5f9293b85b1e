/*
 * Measures UTF-16 text at one pixel em by scaling each character's design advance to ppem and
 * rounding it. Results for single 16-bit units are cached in 256-entry pages, made on first use
 * under the mutex. Surrogate pairs are looked up on every call.
 */
#include "platform/fonts/MeasureFont.h"

namespace pedido {

namespace {

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

MeasureFont::MeasureFont(std::shared_ptr<const FontFace> face, int32_t pixelHeight)
    : face_(std::move(face)), ppem_(pixelHeight), cellHeight_(face_->cellHeightAt(pixelHeight)) {}

int32_t MeasureFont::advanceOf(char32_t ch) const {
  return scaleToEm(face_->advanceUnits(face_->glyphIndex(ch)), face_->unitsPerEm(), ppem_);
}

int32_t MeasureFont::cachedAdvance(char16_t unit) const {
  // A new page is filled with -1 before any slot is read, so every entry starts as not yet
  // measured.
  auto& page = pages_[unit >> 8];
  if (!page) {
    page = std::make_unique<Page>();
    page->fill(-1);
  }
  int32_t& slot = (*page)[unit & 0xFF];
  if (slot < 0) slot = advanceOf(unit);
  return slot;
}

void MeasureFont::prefixAdvances(std::u16string_view text, int32_t* out) const {
  std::lock_guard lock(mutex_);
  int32_t sum = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Such characters bypass
      // the per-unit cache.
      sum += advanceOf(0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      out[i] = sum;
      out[++i] = sum;
      continue;
    }
    sum += cachedAdvance(u);
    out[i] = sum;
  }
}

int32_t MeasureFont::textWidth(std::u16string_view text) const {
  if (text.empty()) return 0;
  std::unique_ptr<int32_t[]> prefix(new int32_t[text.size()]);
  prefixAdvances(text, prefix.get());
  return prefix[text.size() - 1];
}

}  // namespace pedido
