/*
 * Checks the PDF date text and time zone suffix built from a stamp, the format of new GUID text
 * and of MD5 hex digests, the offset a current stamp takes from the TZ variable, and the hex
 * encoding of PDF text and byte strings.
 */
#include "pdf/DocumentStamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>

#include "pdf/PdfStrings.h"

namespace pedido {
namespace {

TEST(DocumentStamp, DateTextAndTimeZoneSuffix) {
  DocumentStamp stamp;
  stamp.year = 2024, stamp.month = 11, stamp.day = 8;
  stamp.hour = 6, stamp.minute = 55, stamp.second = 19;
  stamp.utcOffsetMinutes = 60;
  // The day and hour are zero-padded to two digits, and an offset of 60 minutes becomes +01'00'.
  EXPECT_EQ("D:" + pdfDateText(stamp), "D:20241108065519+01'00'");
  const std::pair<int, const char*> suffixes[] = {
      {60, "+01'00'"}, {0, "+00'00'"}, {-330, "-05'30'"}, {345, "+05'45'"}, {-30, "-00'30'"}};
  for (const auto& [minutes, text] : suffixes) EXPECT_EQ(timeZoneSuffix(minutes), text);
}

TEST(DocumentStamp, GuidTextAndDigest) {
  const std::string guid = newGuidText();
  EXPECT_TRUE(std::regex_match(
      guid, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
      << guid;
  EXPECT_NE(newGuidText(), guid);
  EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// The suffix follows the real offset in force, daylight saving included.
TEST(DocumentStamp, CurrentStampUsesTheLocalOffset) {
  const char* saved = std::getenv("TZ");
  const std::string previous = saved ? saved : "";
  const std::pair<const char*, int> zones[] = {{"UTC0", 0}, {"XST5", -300}, {"IST-5:30", 330}};
  for (const auto& [zone, minutes] : zones) {
    setenv("TZ", zone, 1);
    tzset();
    EXPECT_EQ(currentDocumentStamp().utcOffsetMinutes, minutes) << zone;
  }
  // TZ is restored, or removed if it was unset, so later tests see the original zone.
  saved ? setenv("TZ", previous.c_str(), 1) : unsetenv("TZ");
  tzset();
}

TEST(PdfStrings, TextStringsAreUtf16BigEndianHex) {
  EXPECT_EQ(pdfTextString(u"abc"), "<FEFF006100620063>");
  EXPECT_EQ(pdfTextString(u"\u00D1"), "<FEFF00D1>");
  EXPECT_EQ(pdfTextString(u"\U0001F600"), "<FEFFD83DDE00>");
  EXPECT_EQ(pdfTextString(u""), "<FEFF>");
  EXPECT_EQ(pdfByteString("D:"), "<443A>");
  EXPECT_EQ(pdfByteString("\xFF\x01"), "<FF01>");
}

}  // namespace
}  // namespace pedido
