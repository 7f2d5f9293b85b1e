#include "platform/fonts/FontService.h"

namespace pedido {

void FontService::preload(std::vector<FaceRequest> faces) {
  if (faces.empty()) return;
  // Called from one thread; a second request waits for the first to finish.
  if (preloader_.joinable()) preloader_.join();
  preloader_ = std::jthread([this, faces = std::move(faces)] {
    for (const FaceRequest& face : faces) {
      try {
        findFace(face.family, face.bold, face.italic);
      } catch (...) {
        // Reported where the face is really needed.
      }
    }
  });
}

}  // namespace pedido
