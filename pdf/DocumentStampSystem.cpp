// The clock, time zone, GUID generator and digest the document stamp takes from the system.
#include <glib.h>
#include <uuid/uuid.h>

#include <ctime>

#include "pdf/DocumentStamp.h"
#include "pdf/PdfErrors.h"

namespace pedido {

DocumentStamp currentDocumentStamp() {
  DocumentStamp stamp;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  stamp.year = local.tm_year + 1900;
  stamp.month = local.tm_mon + 1;
  stamp.day = local.tm_mday;
  stamp.hour = local.tm_hour;
  stamp.minute = local.tm_min;
  stamp.second = local.tm_sec;
  stamp.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  stamp.guidText = newGuidText();
  return stamp;
}

std::string newGuidText() {
  uuid_t id;
  uuid_generate(id);
  char text[37];
  uuid_unparse_upper(id, text);
  return "{" + std::string(text) + "}";
}

std::string md5Hex(std::string_view bytes) {
  // GLib, which the shaping library already brings into the process: a crypto library of its
  // own would cost every run its loading and relocation for a digest of 38 bytes.
  gchar* hex = g_compute_checksum_for_data(
      G_CHECKSUM_MD5, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  if (hex == nullptr) throw EPdfError("Cannot compute the document identity digest");
  std::string text(hex);
  g_free(hex);
  return text;
}

}  // namespace pedido
