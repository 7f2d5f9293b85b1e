#pragma once

#include <string>
#include <string_view>

namespace pedido {

// When and as what a document is written: the local time of the export, the offset of local
// time from universal time in force at that moment, and a fresh GUID. Tests give a fixed
// stamp so that the same report always gives the same bytes.
struct DocumentStamp {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  int utcOffsetMinutes = 0;  // local time minus universal time, daylight saving included
  std::string guidText;      // "{" 8-4-4-4-12 upper-case hexadecimal digits "}", 38 characters
};

// The clock, the time zone and a newly generated GUID of this machine.
DocumentStamp currentDocumentStamp();

// The 38-character text of a newly generated GUID.
std::string newGuidText();

// The MD5 digest of `bytes` as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

// "+01'00'", "+00'00'", "-05'30'": the sign, hours and minutes of the offset.
std::string timeZoneSuffix(int utcOffsetMinutes);

// "yyyymmddhhnnss" and the time-zone suffix: the document date without its "D:" prefix.
std::string pdfDateText(const DocumentStamp& stamp);

}  // namespace pedido
