// The document identity from the Windows services: COM's GUID and the system's MD5.
#include "pdf/DocumentStamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace pedido {
namespace {

TEST(DocumentStampOnWindows, GuidTextAndDigest) {
  const std::string guid = newGuidText();
  EXPECT_TRUE(std::regex_match(
      guid, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
      << guid;
  EXPECT_NE(newGuidText(), guid);
  EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  const DocumentStamp now = currentDocumentStamp();
  EXPECT_GE(now.year, 2024);
  EXPECT_LE(std::abs(now.utcOffsetMinutes), 14 * 60);
}

}  // namespace
}  // namespace pedido
