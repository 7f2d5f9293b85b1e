// The clock, time zone, GUID generator and digest the document stamp takes from the system.
#include <openssl/evp.h>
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
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1) {
    throw EPdfError("Cannot compute the document identity digest");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace pedido
