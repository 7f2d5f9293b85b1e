/*
 * Tests TrpDBDataset as a report data source over an in-memory MemoryDataSet. The fixture builds a
 * report, an eight-column two-row dataset and a source bound to both, and each test calls
 * Initialize before reading. Values are read by field name, ignoring case, after First or Next;
 * field kinds map onto the report's fft types; and an unknown name reads null and adds one error
 * line headed by the report's FCurObject. The last tests cover the walk over the rows, Finalize
 * leaving the query open, Initialize throwing on a source with no dataset, and a detail source
 * following a dataset whose rows are replaced between reads.
 */
#include "data/TrpDBDataset.h"

#include <gtest/gtest.h>

#include "data/MemoryDataSet.h"
#include "platform/core/Exception.h"
#include "report/model/TrpReport.h"

namespace pedido {
namespace {

// The first row leaves NIF and OBSERVACIONES null and sets NOTAS, and the second does the
// opposite, so each text kind is read both null and set. CLAVE holds 2^53 + 1, which a double
// cannot hold exactly, so the test shows that a Largeint value arrives with all 64 bits.
MemoryDataSet headerRows() {
  return MemoryDataSet(
      u"zqCabPedido",
      {{u"PEDIDO", FieldKind::Integer},
       {u"NIF", FieldKind::String},
       {u"OBSERVACIONES", FieldKind::Memo},
       {u"NOTAS", FieldKind::Memo},
       {u"IMPORTE", FieldKind::BCD},
       {u"CLAVE", FieldKind::Largeint},
       {u"FECHA", FieldKind::Timestamp},
       {u"SERVIDO", FieldKind::Boolean}},
      {{Variant(int32_t{4711}), Variant(), Variant(), Variant(u"texto"), Variant(2.5),
        Variant(int64_t{9007199254740993}), Variant(DateTime{45419.5}), Variant(true)},
       {Variant(int32_t{4712}), Variant(u"B123"), Variant(u""), Variant(), Variant(), Variant(),
        Variant(), Variant()}});
}

class TrpDBDatasetTest : public ::testing::Test {
 protected:
  // Members are built in declaration order (report, rows, source), so the pointers handed to
  // source here point to objects that are already built. FCurObject is the prefix of the error
  // line in UnknownFieldReadsNullAndAddsOneErrorLine.
  TrpDBDatasetTest() : rows(headerRows()) {
    source.Name = "Cabecera";
    source.UserName = "Cabecera";
    source.Report = &report;
    source.SetDataSet(&rows);
    report.FCurObject = "Memo8";
  }

  TrpReport report;
  MemoryDataSet rows;
  TrpDBDataset source;
};

TEST_F(TrpDBDatasetTest, ValuesByFieldKindIgnoringCase) {
  source.Initialize();
  source.First();
  EXPECT_EQ(source.GetValue(u"pedido"), Variant(int32_t{4711}));
  EXPECT_EQ(source.GetValue(u"Nif"), Variant());               // a NULL text field stays null here
  EXPECT_EQ(source.GetValue(u"OBSERVACIONES"), Variant(u""));  // a NULL text blob is text
  EXPECT_EQ(source.GetValue(u"notas"), Variant(u"texto"));
  EXPECT_EQ(source.GetValue(u"IMPORTE"), Variant(2.5));  // NUMERIC arrives as a double
  EXPECT_EQ(source.GetValue(u"CLAVE"), Variant(int64_t{9007199254740993}));
  EXPECT_EQ(source.GetValue(u"FECHA"), Variant(DateTime{45419.5}));
  EXPECT_EQ(source.GetValue(u"SERVIDO"), Variant(true));
  source.Next();
  EXPECT_EQ(source.GetValue(u"NIF"), Variant(u"B123"));
  EXPECT_EQ(source.GetValue(u"NOTAS"), Variant(u""));
  EXPECT_EQ(source.GetValue(u"IMPORTE"), Variant());
  EXPECT_EQ(source.GetValue(u"CLAVE"), Variant());
  EXPECT_TRUE(report.Errors.Empty());
}

TEST_F(TrpDBDatasetTest, FieldListAndReportTypes) {
  source.Initialize();
  EXPECT_EQ(source.FieldsCount(), 8);
  EXPECT_EQ(source.GetFieldList().front(), u"PEDIDO");
  EXPECT_TRUE(source.HasField(u"fecha"));
  EXPECT_FALSE(source.HasField(u"FECHAS"));
  EXPECT_TRUE(source.IsBlobField(u"Observaciones"));
  EXPECT_FALSE(source.IsBlobField(u"NIF"));
  EXPECT_EQ(source.GetFieldType(u"NIF"), fftString);
  EXPECT_EQ(source.GetFieldType(u"OBSERVACIONES"), fftString);
  EXPECT_EQ(source.GetFieldType(u"IMPORTE"), fftNumeric);
  EXPECT_EQ(source.GetFieldType(u"CLAVE"), fftNumeric);
  EXPECT_EQ(source.GetFieldType(u"FECHA"), fftDateTime);
  EXPECT_EQ(source.GetFieldType(u"SERVIDO"), fftBoolean);
  // A name the source does not have reports fftNumeric rather than failing.
  EXPECT_EQ(source.GetFieldType(u"MISSING"), fftNumeric);
  // As the query field shows them, not as memo expressions do.
  EXPECT_EQ(source.GetDisplayText(u"IMPORTE"), u"2.5");
  // The .5 fraction of 45419.5 is the 12:00:00 of the expected text, which puts the day before the
  // month.
  EXPECT_EQ(source.GetDisplayText(u"FECHA"), u"07/05/2024 12:00:00");
  EXPECT_EQ(source.RecordCount(), 2);
}

TEST_F(TrpDBDatasetTest, UnknownFieldReadsNullAndAddsOneErrorLine) {
  source.Initialize();
  EXPECT_EQ(source.GetValue(u"NOPE"), Variant());
  // A second read of the same unknown name reads null again but adds no line, so the count stays
  // at 1.
  EXPECT_EQ(source.GetValue(u"NOPE"), Variant());
  ASSERT_EQ(report.Errors.Count(), 1u);
  EXPECT_EQ(report.Errors.Lines()[0], "Memo8: Field not found: Cabecera.\"NOPE\"");
}

TEST_F(TrpDBDatasetTest, WalksTheRowsOnce) {
  source.Initialize();
  std::vector<int> seen;
  for (source.First(); !source.Eof(); source.Next()) {
    seen.push_back(source.GetValue(u"PEDIDO").asInteger());
    // RecNo counts from zero: after the first push, seen.size() is 1 and RecNo is 0.
    EXPECT_EQ(source.RecNo(), static_cast<int>(seen.size()) - 1);
  }
  EXPECT_EQ(seen, (std::vector<int>{4711, 4712}));
  // The loop left the source at Eof; Prior steps back onto the last row, 4712.
  source.Prior();
  EXPECT_EQ(source.GetValue(u"PEDIDO"), Variant(int32_t{4712}));
  source.Finalize();
  EXPECT_TRUE(rows.active());  // CloseDataSource is False: the query stays open
  // Across Initialize, the walk and Finalize, the dataset was opened exactly once.
  EXPECT_EQ(rows.openCount(), 1);
}

TEST(TrpDBDataset, NotConnectedToData) {
  TrpDBDataset source;
  source.Name = "DetalleFecha";
  try {
    source.Initialize();
    FAIL();
  } catch (const Exception& e) {
    // The thrown object reports itself as the base Exception class, not as a subclass.
    EXPECT_EQ(e.className(), "Exception");
    EXPECT_EQ(e.message(), "DataSet DetalleFecha is not connected to data");
  }
}

// The lines query re-runs for each header row; the data source must read the new lines (and
// the query's new field objects) after every move, and leave the query's own handler working.
TEST(TrpDBDataset, FollowsTheMasterLinkBetweenHeaders) {
  const std::vector<std::vector<Variant>> linesOf1 = {{Variant(u"A1")}, {Variant(u"A2")}};
  const std::vector<std::vector<Variant>> linesOf2 = {{Variant(u"B1")}};
  MemoryDataSet lines(u"zqDetPedidoFecha", {{u"REFERENCIA", FieldKind::String}}, linesOf1);
  int ownRefreshes = 0;
  // This handler stands for the query's own afterRefresh; the test checks that it still fires
  // while the detail source is attached and after it lets go.
  lines.afterRefresh = [&](DataSet&) { ++ownRefreshes; };
  lines.open();

  TrpReport report;
  TrpDBDataset detail;
  detail.UserName = "DetalleFecha";
  detail.Report = &report;
  detail.SetDataSet(&lines);
  detail.Initialize();

  auto read = [&] {
    std::vector<std::u16string> refs;
    for (detail.First(); !detail.Eof(); detail.Next()) {
      refs.push_back(detail.GetValue(u"referencia").asString());
    }
    return refs;
  };
  EXPECT_EQ(read(), (std::vector<std::u16string>{u"A1", u"A2"}));
  lines.refresh(linesOf2);  // the header moved to its second row
  EXPECT_EQ(read(), (std::vector<std::u16string>{u"B1"}));
  // One refresh while attached gives exactly one call, so the detail source saw the new rows
  // without swallowing the query's handler.
  EXPECT_EQ(ownRefreshes, 1);

  detail.Finalize();
  lines.refresh(linesOf1);
  EXPECT_EQ(ownRefreshes, 2);  // the query's own handler is back in place
  EXPECT_TRUE(report.Errors.Empty());
}

}  // namespace
}  // namespace pedido
