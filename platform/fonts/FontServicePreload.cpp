#include <algorithm>

#include "platform/fonts/FontFaceImpl.h"
#include "platform/fonts/FontService.h"

namespace pedido {

void FontService::preload(std::vector<FaceRequest> faces,
                          std::function<void(const FontFace&)> thenEach) {
  if (faces.empty()) return;
  // Called from one thread; a second request waits for the first to finish.
  if (preloader_.joinable()) preloader_.join();
  preloader_ = std::jthread([this, faces = std::move(faces), thenEach = std::move(thenEach)] {
    std::vector<std::shared_ptr<const FontFace>> found;
    for (const FaceRequest& request : faces) {
      try {
        // The shaping font too: the export draws every text through it, and making it
        // (the table of glyphs that need no shaping) is the dearest part of a face's start.
        auto face = findFace(request.family, request.bold, request.italic);
        face->impl().shapingFont();
        if (std::find(found.begin(), found.end(), face) == found.end()) found.push_back(face);
      } catch (...) {
        // Reported where the face is really needed.
      }
    }
    if (!thenEach) return;
    for (const auto& face : found) {
      try {
        thenEach(*face);
      } catch (...) {
        // Whatever it prepares is done again where it is needed, and fails there.
      }
    }
  });
}

void FontService::waitForPreload() {
  if (preloader_.joinable()) preloader_.join();
}

}  // namespace pedido
