// The font service on GDI: the system's font mapper picks the face for a family and style
// ("Arial" is Arial itself there), and a face is kept once by its face name and style.
#include "platform/fonts/FontService.h"

namespace pedido {

namespace {

std::string foldCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

struct FontService::Matcher {};

FontService& FontService::instance() {
  static FontService service;
  return service;
}

FontService::FontService() = default;
FontService::~FontService() = default;

std::string FontService::matchFile(std::string_view family, bool, bool, int& index) {
  index = 0;
  return std::string(family);
}

std::shared_ptr<const FontFace> FontService::findFace(std::string_view family, bool bold,
                                                      bool italic) {
  std::unique_lock lock(mutex_);
  const auto key = std::make_tuple(foldCase(family), bold, italic);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  lock.unlock();
  auto face = FontFace::openInstalled(family, bold, italic);
  lock.lock();
  // Two names the mapper resolves to one face share it: the same face name and style.
  const std::string faceKey =
      face->filePath() + (face->bold() ? "|b" : "|") + (face->italic() ? "i" : "");
  auto& same = byFile_[std::make_pair(faceKey, face->faceIndex())];
  if (!same) same = std::move(face);
  return byName_.emplace(key, same).first->second;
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
