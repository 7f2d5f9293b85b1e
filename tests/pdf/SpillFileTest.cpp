/*
 * Checks that SpillFile hands back each stored block by the position put returned, in any order
 * and after later puts. It also checks that a read throws EPdfError when it runs past the stored
 * data or when nothing was stored.
 */
#include "pdf/SpillFile.h"

#include <gtest/gtest.h>

#include <string>

#include "pdf/PdfErrors.h"

namespace pedido {
namespace {

TEST(SpillFile, GivesBackWhatWasSetAsideInAnyOrder) {
  SpillFile spill;
  const std::string first(70000, 'a');
  const std::string second = "\x78\x01\x00 binary \xff";
  const auto a = spill.put(first);
  const auto b = spill.put(second);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(spill.get(*b, second.size()), second);
  EXPECT_EQ(spill.get(*a, first.size()), first);
  const auto c = spill.put("after reading");
  ASSERT_TRUE(c);
  EXPECT_EQ(spill.get(*c, 13), "after reading");
  EXPECT_THROW(spill.get(*c, 14), EPdfError);  // past what was put
  SpillFile empty;
  EXPECT_THROW(empty.get(0, 1), EPdfError);
}

}  // namespace
}  // namespace pedido
