/*
 * Tests the process-wide FontService singleton against the fonts installed on the machine. They
 * cover lookup of each Arial style or its substitute, caching by name and by file, the fallback
 * for a family that is not installed, metrics at a 1000-unit em, whole-pixel measurement of text,
 * and errors for unreadable files. Every test shares the one instance, so faces cached by one test
 * can be returned to another. The checks therefore compare returned pointers for identity and
 * never assume a fresh lookup.
 */
#include "platform/fonts/FontService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pedido {
namespace {

// Either name passes, because the service may resolve "Arial" to a substitute family.
bool isArialCompatible(const FontFace& face) {
  return face.familyName() == "Arial" || face.familyName() == "Liberation Sans";
}

TEST(FontService, FindsEachArialStyleAndKeepsItsWholeFile) {
  auto& service = FontService::instance();
  // All four combinations of bold and italic, so each style is looked up on its own.
  for (auto [bold, italic] :
       {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
    SCOPED_TRACE(testing::Message() << "bold " << bold << " italic " << italic);
    const auto face = service.findFace("Arial", bold, italic);
    EXPECT_TRUE(isArialCompatible(*face)) << face->familyName();
    EXPECT_EQ(face->bold(), bold);
    EXPECT_EQ(face->italic(), italic);
    // The whole file (the whole collection for a face inside one), byte for byte.
    EXPECT_EQ(face->fileBytes().size(), std::filesystem::file_size(face->filePath()));
    // A file shorter than four bytes counts as not a collection; otherwise the flag must match
    // whether the file starts with the tag "ttcf".
    EXPECT_EQ(face->inCollection(),
              face->fileBytes().size() >= 4 &&
                  std::string(face->fileBytes().begin(), face->fileBytes().begin() + 4) == "ttcf");
    // Lookups are cached by name and by file: the substitute is one object, opened once.
    EXPECT_EQ(service.findFace("ARIAL", bold, italic), face);
    // Opening the same path and face index must give back the very object found by name, so the
    // name cache and the file cache share their entries.
    EXPECT_EQ(service.openFile(face->filePath(), face->faceIndex()), face);
  }
}

TEST(FontService, AFamilyNotInstalledStillGetsAFace) {
  // The family name is made up, so a fallback face must come back with a name and outline metrics,
  // not an empty result.
  const auto face = FontService::instance().findFace("Familia Inexistente", false, false);
  EXPECT_FALSE(face->familyName().empty());
  EXPECT_TRUE(face->outlineMetrics().has_value());
}

TEST(FontService, OutlineMetricsAtAThousandUnitEm) {
  auto& service = FontService::instance();
  // Thousandths of an em: cellHeight is ascent minus descent, 905 - (-212) = 1117, and
  // internalLeading is what exceeds the em, 1117 - 1000 = 117.
  const OutlineMetrics regular = service.outlineMetrics(*service.findFace("Arial", false, false));
  EXPECT_EQ(regular.ascent, 905);
  EXPECT_EQ(regular.descent, -212);
  EXPECT_EQ(regular.cellHeight, 1117);
  EXPECT_EQ(regular.internalLeading, 117);
  EXPECT_EQ(regular.italicAngle, 0);
  EXPECT_EQ(regular.weight, 400);
  EXPECT_TRUE(regular.isTrueType);
  EXPECT_LT(regular.bboxLeft, 0);
  EXPECT_GT(regular.bboxTop, regular.ascent);
  EXPECT_GT(regular.maxCharWidth, regular.avgCharWidth);

  const OutlineMetrics boldItalic = service.outlineMetrics(*service.findFace("Arial", true, true));
  EXPECT_EQ(boldItalic.italicAngle, -120);  // tenths of a degree, slanted to the right
  EXPECT_EQ(boldItalic.weight, 700);
}

TEST(FontService, MeasuresWholePixelAdvancesOfEveryPrefix) {
  auto& service = FontService::instance();
  const auto font = service.measureFont("Arial", false, false, 83);
  // The font is cached without regard to case, so "arial" returns the same object.
  EXPECT_EQ(service.measureFont("arial", false, false, 83), font);

  // A: 1366 / 2048 em, n-tilde and o: 1139 / 2048 em, at 83 px: 55.36 and 46.16.
  const std::u16string text = u"A\u00F1o";
  // One entry per UTF-16 unit, each holding the width of the text up to and including that unit.
  // The exact sums 55.36, 101.52 and 147.68 give 55, 101 and 147, so the fraction is dropped, not
  // rounded.
  int32_t prefix[3];
  font->prefixAdvances(text, prefix);
  EXPECT_EQ(prefix[0], 55);
  EXPECT_EQ(prefix[1], 101);
  EXPECT_EQ(prefix[2], 147);
  EXPECT_EQ(font->textWidth(text), 147);
  EXPECT_EQ(font->textWidth(u""), 0);

  // No kerning: a pair measures as its two characters.
  EXPECT_EQ(font->textWidth(u"AV"), font->textWidth(u"A") + font->textWidth(u"V"));

  // A surrogate pair counts once, on its first unit.
  const std::u16string astral = u"\U0001D400x";
  // Three units: two for the surrogate pair and one for "x". The second half of the pair adds
  // nothing, so p[1] equals p[0].
  int32_t p[3];
  font->prefixAdvances(astral, p);
  EXPECT_EQ(p[0], p[1]);
  EXPECT_EQ(p[2] - p[1], font->textWidth(u"x"));

  // Cell height: win ascent and descent rounded each at the size.
  EXPECT_EQ(service.measureFont("Arial", false, false, 75)->textMetricHeight(), 84);
  EXPECT_EQ(service.measureFont("Arial", false, false, 167)->textMetricHeight(), 186);
}

// Writes each file under the temp directory with a fixed prefix, and the destructor removes them
// all, even when an assertion fails partway through the loop.
class BrokenFontFile : public testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / ("pedido_font_" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    paths_.push_back(path);
    return path.string();
  }
  ~BrokenFontFile() override {
    for (const auto& p : paths_) std::filesystem::remove(p);
  }
  std::vector<std::filesystem::path> paths_;
};

TEST_F(BrokenFontFile, IsAClearErrorNotACrash) {
  std::string realFont;
  {
    // The first 200 bytes of a real font make a file that begins like a font but ends early.
    const auto& bytes = FontService::instance().findFace("Arial", false, false)->fileBytes();
    realFont.assign(bytes.begin(), bytes.begin() + 200);
  }
  // The cases are an empty file, repeated filler bytes, a cut-off real font, and a 12-byte
  // collection header with nothing after it.
  const std::pair<std::string, std::string> cases[] = {
      {"empty.ttf", ""},
      {"garbage.ttf", std::string(300, '\x7f')},
      {"truncated.ttf", realFont},
      {"fake-collection.ttc", std::string("ttcf\0\1\0\0\0\0\0\x09", 12)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::string path = write(name, bytes);
    // Reaching ADD_FAILURE means openFile returned, so each file must throw EFontError with its
    // path in the message.
    try {
      FontService::instance().openFile(path, 0);
      ADD_FAILURE() << "opened a broken font";
    } catch (const EFontError& e) {
      EXPECT_EQ(e.className(), "EFontError");
      EXPECT_NE(e.message().find(path), std::string::npos) << e.message();
    }
  }
  // A path that does not exist raises the same error type.
  EXPECT_THROW(FontService::instance().openFile("/nonexistent/font.ttf", 0), EFontError);
}

}  // namespace
}  // namespace pedido
