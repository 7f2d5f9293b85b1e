/*
 * Checks how WriteStreamObject frames a body as a PDF stream object: the /Length entry, an
 * optional /Filter/FlateDecode, the stream and endstream keywords with their line ends, and the
 * closing endobj. Compressed bodies are read back with zlib's uncompress and compared to the
 * input.
 */
#include "pdf/PdfStreamObject.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "pdf/PdfErrors.h"
#include "pdf/PdfOutput.h"

namespace pedido {
namespace {

std::string inflateAll(const std::string& data) {
  // uncompress succeeds only if the inflated text fits this buffer of 20 times the input plus 1024
  // bytes. A larger result makes the code differ from Z_OK.
  std::string out(data.size() * 20 + 1024, '\0');
  uLongf size = out.size();
  const int code = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                              reinterpret_cast<const Bytef*>(data.data()), data.size());
  EXPECT_EQ(code, Z_OK);
  out.resize(size);
  return out;
}

// The body between "stream" CR LF and the LF before "endstream", checked against /Length.
std::string streamBody(const std::string& object) {
  const size_t start = object.find(">>\r\nstream\r\n");
  const size_t end = object.rfind("\nendstream\r\nendobj\r\n");
  EXPECT_NE(start, std::string::npos);
  EXPECT_NE(end, std::string::npos);
  // 12 is the length of the ">>", CR LF, "stream", CR LF marker. rfind takes the last endstream,
  // so text inside the body cannot end the search early.
  const std::string body = object.substr(start + 12, end - start - 12);
  EXPECT_NE(object.find("/Length " + std::to_string(body.size())), std::string::npos);
  return body;
}

std::string writeObject(std::string body, bool compress) {
  PdfOutput out;
  // The writer continues a dictionary that is already open, so the test opens it first.
  out.write("<<");
  WriteStreamObject(out, std::move(body), 7, compress);
  return out.bytes();
}

TEST(PdfStreamObject, UncompressedFramingIsExact) {
  EXPECT_EQ(writeObject("0123456789", false),
            "<</Length 10>>\r\nstream\r\n0123456789\nendstream\r\nendobj\r\n");
  // An empty body still gets its LF before endstream.
  EXPECT_EQ(writeObject("", false), "<</Length 0>>\r\nstream\r\n\nendstream\r\nendobj\r\n");
}

TEST(PdfStreamObject, CompressedBodyIsLevelOneZlibOfTheContent) {
  const std::string content = "q\r\n0.8 0.8 0.8 rg\r\n10 20 30 40 re\r\nf\r\nQ\r\n";
  const std::string object = writeObject(content, true);
  EXPECT_EQ(object.rfind("<</Length ", 0), 0u);
  EXPECT_NE(object.find("/Filter/FlateDecode>>\r\nstream\r\n"), std::string::npos);
  const std::string body = streamBody(object);
  ASSERT_GE(body.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(body[0]), 0x78);
  EXPECT_EQ(static_cast<unsigned char>(body[1]), 0x01);
  EXPECT_EQ(inflateAll(body), content);
}

TEST(PdfStreamObject, EmptyCompressedBodyIsACompleteZlibStream) {
  const std::string body = streamBody(writeObject("", true));
  EXPECT_EQ(body, std::string("\x78\x01\x03\x00\x00\x00\x00\x01", 8));
}

// Bodies past the 1 MiB feeding chunk come back whole.
TEST(PdfStreamObject, LargeBodiesRoundTrip) {
  std::string content;
  // More than 3 MiB plus 17 bytes spans several feeding chunks and ends inside a partial one.
  for (unsigned i = 0; content.size() < 3 * 1024 * 1024 + 17; ++i) {
    content += std::to_string(i * 7919u % 100003u) + " 0 m\r\n";
  }
  std::string compressed;
  CompressStream(content, compressed);
  EXPECT_EQ(inflateAll(compressed), content);
}

TEST(PdfStreamObject, EncryptedBodiesAreRefused) {
  PdfOutput out;
  EXPECT_THROW(WriteStreamObject(out, "abc", 1, true, true), EPdfError);
}

}  // namespace
}  // namespace pedido
