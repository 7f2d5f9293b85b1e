// The clock, time zone, GUID generator and digest the document stamp takes from Windows.
#include <windows.h>
// Declarations that need the base types above.
#include <bcrypt.h>
#include <objbase.h>

#include <cstdio>

#include "pdf/DocumentStamp.h"
#include "pdf/PdfErrors.h"

namespace pedido {

// Fills the stamp from local wall-clock time, not universal time, and records the zone offset
// beside it so the two together fix the instant; each call also draws a fresh GUID.
DocumentStamp currentDocumentStamp() {
  DocumentStamp stamp;
  SYSTEMTIME local{};
  GetLocalTime(&local);
  stamp.year = local.wYear;
  stamp.month = local.wMonth;
  stamp.day = local.wDay;
  stamp.hour = local.wHour;
  stamp.minute = local.wMinute;
  stamp.second = local.wSecond;
  // The bias is universal time minus local time, in minutes, plus the adjustment in force.
  TIME_ZONE_INFORMATION zone{};
  LONG bias = 0;
  // Example: a zone with Bias 300 in daylight time with DaylightBias -60 gives bias 240, so the
  // stamp's offset is -240 minutes. An invalid-zone result leaves bias 0, an offset of zero.
  switch (GetTimeZoneInformation(&zone)) {
    case TIME_ZONE_ID_DAYLIGHT:
      bias = zone.Bias + zone.DaylightBias;
      break;
    case TIME_ZONE_ID_STANDARD:
      bias = zone.Bias + zone.StandardBias;
      break;
    case TIME_ZONE_ID_UNKNOWN:
      bias = zone.Bias;
      break;
    default:
      break;
  }
  // Negated so that zones east of Greenwich, whose bias is negative, get positive offsets.
  stamp.utcOffsetMinutes = static_cast<int>(-bias);
  stamp.guidText = newGuidText();
  return stamp;
}

std::string newGuidText() {
  GUID id{};
  if (FAILED(CoCreateGuid(&id))) throw EPdfError("Cannot create the document identity");
  char text[40];
  // Uppercase hex inside braces, 38 characters plus the terminator, which fits the 40-byte buffer.
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1],
                id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
  return text;
}

std::string md5Hex(std::string_view bytes) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  unsigned char digest[16];
  // Each later step runs only while every earlier one succeeded; both handles are released before
  // any throw, and digest is read only when all four calls succeeded.
  bool ok =
      BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0));
  ok = ok && BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
  ok = ok && BCRYPT_SUCCESS(
                 BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                                static_cast<ULONG>(bytes.size()), 0));
  ok = ok && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest, sizeof digest, 0));
  if (hash) BCryptDestroyHash(hash);
  if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
  if (!ok) throw EPdfError("Cannot compute the document identity digest");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(32);
  // Each byte gives two lowercase digits, high nibble first, so the result is always 32
  // characters.
  for (unsigned char byte : digest) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

}  // namespace pedido
