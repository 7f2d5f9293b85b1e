#include "platform/fonts/FontFaceImpl.h"
#include "platform/fonts/FontService.h"

namespace pedido {

void FontService::preload(std::vector<FaceRequest> faces) {
  if (faces.empty()) return;
  // Called from one thread; a second request waits for the first to finish.
  if (preloader_.joinable()) preloader_.join();
  preloader_ = std::jthread([this, faces = std::move(faces)] {
    for (const FaceRequest& face : faces) {
      try {
        // The shaping font too: the export draws every text through it, and making it
        // (the table of glyphs that need no shaping) is the dearest part of a face's start.
        findFace(face.family, face.bold, face.italic)->impl().shapingFont();
      } catch (...) {
        // Reported where the face is really needed.
      }
    }
  });
}

void FontService::waitForPreload() {
  if (preloader_.joinable()) preloader_.join();
}

}  // namespace pedido
