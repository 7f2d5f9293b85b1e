/*
 * Checks a reduced font against its source with fontTools in an external Python.
 * fontToolsAvailable gates the rest; tempPath gives a file under the build tree for writeFile, and
 * runFontTools passes that file, the source, the face index and the kept ids to check_subset.py,
 * returning its output.
 */
#pragma once

// Cross-checks reduced fonts with fontTools (check_subset.py), an independent reader.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pedido::truetype::test {

inline const char* kPython = "/usr/bin/python3";

inline bool fontToolsAvailable() {
  const std::string cmd = std::string(kPython) + " -c 'import fontTools' 2>/dev/null";
  return std::system(cmd.c_str()) == 0;
}

inline std::string tempPath(const std::string& name) {
  const auto dir = std::filesystem::path(PEDIDOPDF_BINARY_DIR) / "test-truetype";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

inline void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// "ok", or what the reader found wrong (or its error output).
inline std::string runFontTools(const std::string& reduced, const std::string& source, int face,
                                const std::vector<int>& kept) {
  // Paths are single-quoted for the shell and stderr is merged, so a script error comes back as
  // the result instead of "ok".
  std::string cmd = std::string(kPython) + " '" + PEDIDOPDF_SOURCE_DIR +
                    "/tests/pdf/truetype/check_subset.py' '" + reduced + "' '" + source + "' " +
                    std::to_string(face);
  for (int g : kept) cmd += " " + std::to_string(g);
  cmd += " 2>&1";
  std::string output;
  // If the pipe cannot be opened the result is empty, which a comparison with "ok" still counts as
  // a failure.
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    pclose(p);
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

}  // namespace pedido::truetype::test
