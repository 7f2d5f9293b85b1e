#include "platform/fonts/FontService.h"

#include <fontconfig/fontconfig.h>

#include <utility>

namespace pedido {

namespace {

std::string foldCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Metric-compatible faces of common office families: the same advance widths and vertical
// metrics, so text breaks into the same lines.
constexpr std::pair<std::string_view, std::string_view> kMetricSubstitutes[] = {
    {"arial", "liberation sans"},
    {"times new roman", "liberation serif"},
    {"courier new", "liberation mono"},
};

std::string_view substituteOf(std::string_view foldedFamily) {
  for (const auto& [family, substitute] : kMetricSubstitutes)
    if (family == foldedFamily) return substitute;
  return {};
}

// Whether a matched face carries the family asked for, or is its metric-compatible substitute.
bool isFamilyOrSubstitute(FcPattern* found, std::string_view family) {
  const std::string wanted = foldCase(family);
  const std::string_view substitute = substituteOf(wanted);
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    const std::string have = foldCase(reinterpret_cast<const char*>(name));
    if (have == wanted || (!substitute.empty() && have == substitute)) return true;
  }
  return false;
}

}  // namespace

// The fontconfig configuration, loaded once. Matching is made independent of the process
// locale by naming the language instead of letting fontconfig take it from the environment.
struct FontService::Matcher {
  FcConfig* config = nullptr;

  Matcher() : config(FcInitLoadConfigAndFonts()) {
    if (!config) throw EFontError("Cannot load the font configuration");
  }
  ~Matcher() { FcConfigDestroy(config); }

  // The file of the best face for a family and style. When the configuration offers some
  // other family for one of the common office faces, its metric-compatible substitute is
  // asked for by name, so line breaks do not depend on how the machine is configured.
  std::string match(std::string_view family, bool bold, bool italic, int& index) const {
    bool exact = false;
    std::string path = matchOnce(family, bold, italic, index, exact);
    const std::string_view substitute = substituteOf(foldCase(family));
    if (exact || substitute.empty()) return path;
    int substituteIndex = 0;
    bool found = false;
    std::string substitutePath = matchOnce(substitute, bold, italic, substituteIndex, found);
    if (!found) return path;
    index = substituteIndex;
    return substitutePath;
  }

  // `exact`: the face found belongs to the family asked for or to its metric-compatible
  // substitute.
  std::string matchOnce(std::string_view family, bool bold, bool italic, int& index,
                        bool& exact) const {
    FcPattern* pattern = FcPatternCreate();
    const std::string name(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("es"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::string path;
    if (found) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(found, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      exact = isFamilyOrSubstitute(found, name);
      FcPatternDestroy(found);
    }
    if (path.empty()) throw EFontError("No installed font for " + name);
    return path;
  }
};

FontService& FontService::instance() {
  static FontService service;
  return service;
}

FontService::FontService() = default;
FontService::~FontService() = default;

std::string FontService::matchFile(std::string_view family, bool bold, bool italic, int& index) {
  if (!matcher_) matcher_ = std::make_unique<Matcher>();
  return matcher_->match(family, bold, italic, index);
}

std::shared_ptr<const FontFace> FontService::findFace(std::string_view family, bool bold,
                                                      bool italic) {
  std::unique_lock lock(mutex_);
  const auto key = std::make_tuple(foldCase(family), bold, italic);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  int index = 0;
  const std::string path = matchFile(family, bold, italic, index);
  lock.unlock();
  auto face = openFile(path, index);
  lock.lock();
  return byName_.emplace(key, std::move(face)).first->second;
}

std::shared_ptr<const FontFace> FontService::openFile(const std::string& path, int index) {
  std::lock_guard lock(mutex_);
  const auto key = std::make_pair(path, index);
  if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
  return byFile_.emplace(key, FontFace::open(path, index)).first->second;
}

std::shared_ptr<const MeasureFont> FontService::measureFont(std::string_view family, bool bold,
                                                            bool italic, int32_t pixelHeight) {
  auto face = findFace(family, bold, italic);
  std::lock_guard lock(mutex_);
  auto& slot = sizes_[std::make_pair(face.get(), pixelHeight)];
  if (!slot) slot = std::make_shared<MeasureFont>(face, pixelHeight);
  return slot;
}

OutlineMetrics FontService::outlineMetrics(const FontFace& face) {
  if (face.outlineMetrics()) return *face.outlineMetrics();
  const auto arial = findFace("Arial", face.bold(), face.italic());
  if (arial->outlineMetrics()) return *arial->outlineMetrics();
  throw EFontError("No outline metrics for " + face.familyName());
}

}  // namespace pedido
