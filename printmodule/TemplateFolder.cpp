#include "printmodule/TemplateFolder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Exception.h"
#include "report/model/PropertyTable.h"
#include "report/model/StoredTemplate.h"
#include "report/model/TrpReport.h"

namespace pedido {

namespace {

namespace fs = std::filesystem;

// The built-in templates are some 11 KB; anything near this is no template, and a device or a
// runaway file must not fill the memory.
constexpr std::uintmax_t kMaxTemplateBytes = 16u << 20;

// Paths as UTF-8 on every system: a narrow path is in the code page on Windows, where a
// folder named with other characters would not be found.
fs::path fromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string inQuotes(const fs::path& path) {
  const std::u8string text = path.u8string();
  return "\"" + std::string(text.begin(), text.end()) + "\"";
}

void checkFolder(const fs::path& folder) {
  if (folder.empty()) throw ETemplateError("PEDIDOPDF_TEMPLATES is set but empty");
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  // A misspelt folder must not print the built-in company silently.
  if (!fs::exists(status))
    throw ETemplateError("Template folder " + inQuotes(folder) +
                         " (PEDIDOPDF_TEMPLATES) not found");
  if (!fs::is_directory(status))
    throw ETemplateError("Template folder " + inQuotes(folder) +
                         " (PEDIDOPDF_TEMPLATES) is not a folder");
}

// The file's bytes; nothing when the folder has no such file.
std::optional<std::string> readTemplateFile(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return std::nullopt;
  // Checked before opening: a pipe or a device would block or never end.
  if (!fs::is_regular_file(status))
    throw ETemplateError("Template file " + inQuotes(file) + " is not a regular file");
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) throw ETemplateError("Template file " + inQuotes(file) + ": " + error.message());
  if (size > kMaxTemplateBytes)
    throw ETemplateError("Template file " + inQuotes(file) + " is larger than 16 MiB");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ETemplateError("Template file " + inQuotes(file) + " cannot be opened");
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) throw ETemplateError("Template file " + inQuotes(file) + " cannot be read");
  return bytes;
}

}  // namespace

void TemplateFolder::loadInto(TrpReport& report, std::string_view templateName) const {
  if (!path_) return;
  const fs::path folder = fromUtf8(*path_);
  checkFolder(folder);
  const fs::path file = folder / (std::string(templateName) + ".xml");
  const std::optional<std::string> xml = readTemplateFile(file);
  if (!xml) return;

  std::vector<std::u16string> script = report.ScriptText;
  try {
    loadReport(report, *xml);
  } catch (const Exception& e) {
    throw ETemplateError("Template file " + inQuotes(file) + ": " + e.message());
  }
  if (report.ScriptText.empty()) report.ScriptText = std::move(script);
}

}  // namespace pedido
