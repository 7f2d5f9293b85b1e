#include "pdf/truetype/SubsetPlan.h"

#include <deque>

namespace pedido::truetype {

namespace {

// A glyph the document's text never advances by in Arial's own face; it takes no width.
constexpr std::uint16_t kZeroWidthGlyph = 1639;

class Planner {
 public:
  Planner(const SubsetSource& face, SubsetPlan& plan) : face_(face), plan_(plan) {
    plan_.kept.assign(face.loca.glyphCount(), false);
  }

  void addUsed(std::uint16_t g) {
    if (g >= plan_.kept.size()) return;
    const Bytes glyph = face_.glyf.GlyphData(face_.loca, g);
    if (glyph.empty()) {
      if (!plan_.kept[g]) keep(g, emptyGlyphWidth(g));
      return;
    }
    if (GlyphTableClass::IsComposite(glyph)) keepComponents(glyph);
    if (!plan_.kept[g]) keep(g, face_.hmtx.advance(g));
  }

 private:
  // Every glyph a composite draws on, components of components included, so no part of an
  // accented letter goes missing.
  void keepComponents(Bytes composite) {
    std::deque<Bytes> pending{composite};
    while (!pending.empty()) {
      for (std::uint16_t c : GlyphTableClass::Components(pending.front())) {
        if (c >= plan_.kept.size() || plan_.kept[c]) continue;
        keep(c, face_.hmtx.advance(c));
        const Bytes data = face_.glyf.GlyphData(face_.loca, c);
        if (GlyphTableClass::IsComposite(data)) pending.push_back(data);
      }
      pending.pop_front();
    }
  }

  // A glyph without outline: its advance, except that one at the very start of 'glyf' is
  // taken for a missing glyph and gets the average width.
  std::int32_t emptyGlyphWidth(std::uint16_t g) const {
    if (g == kZeroWidthGlyph) return 0;
    if (face_.loca.entries[g] != 0) return face_.hmtx.advance(g);
    return face_.xAvgCharWidth;
  }

  void keep(std::uint16_t g, std::int32_t units) {
    plan_.kept[g] = true;
    plan_.Indices.push_back(g);
    // Truncates toward zero, as the widths array expects.
    plan_.GlyphWidths.push_back(units * 1000 / face_.unitsPerEm);
  }

  const SubsetSource& face_;
  SubsetPlan& plan_;
};

}  // namespace

SubsetPlan planSubset(const SubsetSource& face, const std::set<std::uint16_t>& used) {
  SubsetPlan plan;
  Planner planner(face, plan);
  for (std::uint16_t g : used) planner.addUsed(g);
  return plan;
}

}  // namespace pedido::truetype
