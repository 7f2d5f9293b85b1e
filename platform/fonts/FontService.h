#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/fonts/FontFace.h"
#include "platform/fonts/MeasureFont.h"

namespace pedido {

// The process-wide font service: finds installed faces by family name and style, and keeps
// every face and every measuring size it has opened, so neither is loaded twice.
class FontService {
 public:
  static FontService& instance();

  FontService();
  FontService(const FontService&) = delete;
  FontService& operator=(const FontService&) = delete;
  ~FontService();

  // The installed face that best matches a family and style. A family that is not installed
  // resolves to its metric-compatible substitute where the system knows one ("Arial" to
  // Liberation Sans), else to the default face. Throws EFontError when no font is usable.
  std::shared_ptr<const FontFace> findFace(std::string_view family, bool bold, bool italic);

  // Starts finding these faces on a thread of its own, so that loading the system's font
  // configuration overlaps other work (waiting for the database) instead of delaying the first
  // text measured. A face that cannot be found is left for its first real use to report.
  struct FaceRequest {
    std::string family;
    bool bold = false;
    bool italic = false;
  };
  // `thenEach`, when given, runs on the same thread for each face found, once all are found:
  // work on the faces that can be done before they are used.
  void preload(std::vector<FaceRequest> faces,
               std::function<void(const FontFace&)> thenEach = nullptr);
  // Waits for the preload started last. Whoever starts one waits for it before the run ends:
  // the shaping library frees its own tables among the exit-time handlers, which run before
  // this service is destroyed, and a preload still going would read them after that.
  void waitForPreload();

  // Face `index` of a font file, opened once (throws EFontError for a broken file).
  std::shared_ptr<const FontFace> openFile(const std::string& path, int index);

  // The face of a family and style at a pixel em height, with its advance cache.
  std::shared_ptr<const MeasureFont> measureFont(std::string_view family, bool bold, bool italic,
                                                 int32_t pixelHeight);

  // The face's metrics at an em of 1000; a face without them is described by Arial's in the
  // same style.
  OutlineMetrics outlineMetrics(const FontFace& face);

 private:
  struct Matcher;
  std::string matchFile(std::string_view family, bool bold, bool italic, int& index);

  std::mutex mutex_;
  std::unique_ptr<Matcher> matcher_;
  std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<const FontFace>> byName_;
  std::map<std::pair<std::string, int>, std::shared_ptr<const FontFace>> byFile_;
  std::map<std::pair<const FontFace*, int32_t>, std::shared_ptr<const MeasureFont>> sizes_;
  // Last, so that it is joined before the caches it fills go.
  std::jthread preloader_;
};

}  // namespace pedido
