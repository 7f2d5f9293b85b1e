/*
 * Checks the values that a freshly built memo view and frame start with, so any change to a
 * constructor's defaults fails here; each test builds one object and compares its fields and
 * accessors with fixed constants.
 */
#include <gtest/gtest.h>

#include "report/model/PropertyTable.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/model/TrpShapeView.h"

namespace pedido {
namespace {

TEST(Defaults, NewMemo) {
  TrpMemoView memo;
  // The flag word is compared as a whole, while the accessors below check single behaviours.
  EXPECT_EQ(memo.FMemoBehaviourFlags, 0x0609);
  EXPECT_EQ(memo.GapX, 2);
  EXPECT_EQ(memo.GapY, 1);
  EXPECT_EQ(memo.LineSpacing, 2);
  EXPECT_TRUE(memo.WordWrap());
  EXPECT_TRUE(memo.Wysiwyg());
  EXPECT_TRUE(memo.AllowExpressions());
  EXPECT_TRUE(memo.Clipped());
  EXPECT_FALSE(memo.AutoWidth());
  EXPECT_EQ(memo.HAlign, haLeft);
  EXPECT_EQ(memo.VAlign, vaTop);
  EXPECT_EQ(memo.ExpressionDelimiters, u"[,]");
  EXPECT_TRUE(memo.ParentFont());
  EXPECT_EQ(memo.Font().Name, "Arial");
  EXPECT_EQ(memo.Font().Size(), 10);
  EXPECT_EQ(memo.FComponentStyle,
            (TrpComponentStyles{csPreviewVisible, csHandlesNestedProperties}));
  EXPECT_EQ(memo.BaseName(), "Memo");
}

TEST(Defaults, NewFrame) {
  TrpFrame frame;
  EXPECT_EQ(frame.Color(), clBlack);
  EXPECT_EQ(frame.Style(), fsSolid);
  EXPECT_EQ(frame.Width(), 1);
  EXPECT_TRUE(frame.Typ.empty());
  EXPECT_EQ(frame.ShadowWidth, 4);
  for (TrpFrameType side : {ftLeft, ftRight, ftTop, ftBottom}) {
    // Every side's line starts out the same as the frame's own settings.
    EXPECT_TRUE(frame.Line(side).sameAsFrame(frame));
  }
}

}  // namespace
}  // namespace pedido
