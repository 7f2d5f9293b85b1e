/*
 * Checks the cross-reference table writer and the reference array. AddNext numbers objects from 1,
 * after the fixed free entry 0. SetOffset replaces an entry or adds one, and Write groups
 * consecutive numbers into subsections of twenty-byte lines.
 */
#include "pdf/TCrossReferenceSection.h"

#include <gtest/gtest.h>

#include "pdf/PdfErrors.h"
#include "pdf/PdfOutput.h"
#include "pdf/TReferenceArray.h"

namespace pedido {
namespace {

TEST(TCrossReferenceSection, OneSubsectionOfTwentyByteEntries) {
  TCrossReferenceSection section;
  EXPECT_EQ(section.AddNext(15), 1);
  EXPECT_EQ(section.AddNext(99), 2);
  EXPECT_EQ(section.AddNext(120), 3);
  // SetOffset replaces the offset of object 1, so its line shows 500 instead of 15.
  section.SetOffset(1, 500);
  PdfOutput out;
  section.Write(out);
  EXPECT_EQ(out.bytes(),
            "xref\r\n0 4\r\n"
            "0000000000 65535 f\r\n"
            "0000000500 00000 n\r\n"
            "0000000099 00000 n\r\n"
            "0000000120 00000 n\r\n");
  EXPECT_EQ(section.NextId(), 4);
}

TEST(TCrossReferenceSection, GapsStartNewSubsections) {
  TCrossReferenceSection section;
  section.AddNext(10);
  section.SetOffset(5, 50);  // unknown number: added
  PdfOutput out;
  section.Write(out);
  EXPECT_EQ(out.bytes(),
            "xref\r\n0 2\r\n0000000000 65535 f\r\n0000000010 00000 n\r\n"
            "5 1\r\n0000000050 00000 n\r\n");
}

TEST(TCrossReferenceSection, DuplicateNumbersAreAnError) {
  TCrossReferenceSection section;
  section.AddNext(10);
  // Winding the counter back makes the next AddNext reuse number 1, which Write rejects.
  section.SetNextId(1);
  section.AddNext(20);
  PdfOutput out;
  try {
    section.Write(out);
    FAIL() << "no error";
  } catch (const EPdfError& e) {
    EXPECT_EQ(e.message(), "Cross Reference Error: Entries with the same Id's");
  }
}

TEST(TCrossReferenceSection, ResetRestartsAtOne) {
  TCrossReferenceSection section;
  section.AddNext(10);
  section.AddNext(20);
  section.Reset();
  EXPECT_EQ(section.AddNext(30), 1);
  // Reset keeps only the free entry, so one addition leaves two entries.
  ASSERT_EQ(section.Entries().size(), 2u);
  EXPECT_TRUE(section.Entries()[0].FFreeEntry);
}

TEST(TReferenceArray, KeepsFirstAdditionOrderWithoutDuplicates) {
  TReferenceArray array;
  // Add returns the position of the number, which for a repeat is its first position, and stores
  // each number only once.
  EXPECT_EQ(array.Add(9), 0);
  EXPECT_EQ(array.Add(2), 1);
  EXPECT_EQ(array.Add(9), 0);
  EXPECT_EQ(array.Add(11), 2);
  EXPECT_EQ(array.Add(2), 1);
  EXPECT_EQ(array.Items(), (std::vector<int>{9, 2, 11}));
}

TEST(TReferenceArray, WritesKidsLineOrNothing) {
  PdfOutput out;
  TReferenceArray array;
  // An empty array writes no line at all, not an empty /Kids [].
  array.WriteAsArray(out, "/Kids");
  EXPECT_EQ(out.bytes(), "");
  array.Add(2);
  array.Add(9);
  array.WriteAsArray(out, "/Kids");
  EXPECT_EQ(out.bytes(), "/Kids [2 0 R 9 0 R]\r\n");
}

}  // namespace
}  // namespace pedido
