// The clock, time zone, GUID generator and digest the document stamp takes from the system.
// The library's own one-shot MD5, kept in OpenSSL 3 though marked deprecated: the EVP route
// first loads the library's configuration and providers, about a millisecond of every run for
// a digest of 38 bytes.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>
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
  unsigned char digest[MD5_DIGEST_LENGTH];
  if (MD5(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest) == nullptr) {
    throw EPdfError("Cannot compute the document identity digest");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * MD5_DIGEST_LENGTH);
  for (const unsigned char byte : digest) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

}  // namespace pedido
