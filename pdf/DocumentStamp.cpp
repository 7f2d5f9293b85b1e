/*
 * Formats a stamp as PDF date text: fourteen digits of local time, then the offset as sign, hours,
 * apostrophe, minutes, apostrophe.
 */
#include "pdf/DocumentStamp.h"

#include <cstdio>
#include <cstdlib>

namespace pedido {

std::string timeZoneSuffix(int utcOffsetMinutes) {
  const int magnitude = std::abs(utcOffsetMinutes);
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d'%02d'", utcOffsetMinutes >= 0 ? '+' : '-',
                magnitude / 60, magnitude % 60);
  return text;
}

std::string pdfDateText(const DocumentStamp& stamp) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", stamp.year, stamp.month, stamp.day,
                stamp.hour, stamp.minute, stamp.second);
  return text + timeZoneSuffix(stamp.utcOffsetMinutes);
}

}  // namespace pedido
