// Which detail a click on a summary or comparison row asks for, from the ids its fields carry.
#include <gtest/gtest.h>

#include "reports/ReportDrillDown.h"

namespace {

using Reporting::DetailRequestForRow;
using Reporting::RowField;
using Reporting::SummaryRequest;

// A period is one text with ':' between its two dates, so ';' stays free to separate the id, the
// period and what follows in a row's field.
const QString kJan = QStringLiteral("2026-01-01:2026-01-31");
const QString kFeb = QStringLiteral("2026-02-01:2026-02-28");

// The subtotal tells which id a row is opened by: 0 its category, 1 a parent category, 2 a payee,
// 3 a category together with the row's tags. The ranges stand with February before January, so a
// test that expects both also checks that the report's order is kept rather than sorted.
SummaryRequest shownReport(int subtotal) {
  SummaryRequest r;
  r.dateRanges = {kFeb, kJan};
  r.subtotal = subtotal;
  r.accounts = {501, 502};
  r.categories = {10, 11, 12, 20};
  r.payees = {7, 8};
  r.tagIds = {4, 5};
  r.name = QStringLiteral("Household");
  return r;
}

// 11 and 12 lie below 10 (12 two levels down); 20 stands alone.
bool below(qint64 parent, qint64 id) { return parent == 10 && (id == 11 || id == 12); }

// The prefix is that of the summary's fields; the comparison tests build their RowField
// themselves, as a comparison row carries its id in Comparison.F01Tag instead.
RowField field(const char* name, const QString& text) {
  return {QStringLiteral("CashFlowSummary.") + QLatin1String(name), text};
}

TEST(ReportDrillDown, theLeadingIdIsTheNumberTheTextBeginsWith) {
  EXPECT_EQ(Reporting::LeadingId(QStringLiteral("42;2026-01-01:2026-01-31")), 42);
  EXPECT_EQ(Reporting::LeadingId(QStringLiteral("-1")), -1);
  // Zero is ambiguous: a text without a leading number gives it, and so does an uncategorised row,
  // whose field begins "0;". A caller that must tell them apart has to look at the text as well.
  EXPECT_EQ(Reporting::LeadingId(QString()), 0);
  EXPECT_EQ(Reporting::LeadingId(QStringLiteral("x7")), 0);
}

TEST(ReportDrillDown, aCategoryRowOpensItsCategoryOverItsPeriodWithTheReportsFilters) {
  const auto detail = DetailRequestForRow(
      {field("CategoryID", QStringLiteral("10;") + kJan),
       field("SubCategoryID", QStringLiteral("11;") + kJan), field("PayeeID", QString())},
      shownReport(0), false, below);
  ASSERT_TRUE(detail);
  // With subtotal 0 the SubCategoryID decides: 11 is taken, the 10 of CategoryID is not, and the
  // empty PayeeID does not stop the row from opening.
  EXPECT_EQ(detail->categories, QList<qint64>{11});
  EXPECT_EQ(detail->payees, (QList<qint64>{7, 8}));
  EXPECT_EQ(detail->accounts, (QList<qint64>{501, 502}));
  EXPECT_EQ(detail->tagIds, (QList<qint64>{4, 5}));
  EXPECT_EQ(detail->subtotal, 0);
  EXPECT_EQ(detail->name, QStringLiteral("Household"));
  // Both fields name the same period; the detail spans it once joined.
  EXPECT_EQ(detail->dateRanges, (QStringList{kJan, kJan}));
}

TEST(ReportDrillDown, aRowOfAKeyWithoutAKindOpensItsOwnSideOnly) {
  using Reporting::EntrySide;
  struct Case {
    const char* what;
    int subtotal;
    // The parts are id, period, then optionally the tag and the side, in that order: in "0;" +
    // kJan + ";9;income" the 9 is the tag and the last part the side. Without a side the detail
    // asks for Both.
    QString categoryId, subCategoryId;
    QList<qint64> categories, tags;
    EntrySide side;
  } cases[] = {
      {"uncategorised income",
       0,
       "0;" + kJan + ";income",
       "0;" + kJan + ";income",
       {0},
       {4, 5},
       EntrySide::Income},
      {"uncategorised expense",
       0,
       "0;" + kJan + ";expense",
       "0;" + kJan + ";expense",
       {0},
       {4, 5},
       EntrySide::Expense},
      {"a transfer's expense by parent",
       1,
       "502;" + kJan + ";expense",
       "502;" + kJan + ";expense",
       {502},
       {4, 5},
       EntrySide::Expense},
      {"a tag row's income",
       3,
       "0;" + kJan + ";9;income",
       "0;" + kJan + ";9;income",
       {0},
       {9},
       EntrySide::Income},
      {"a category keeps all its entries",
       0,
       "11;" + kJan,
       "11;" + kJan,
       {11},
       {4, 5},
       EntrySide::Both},
  };
  for (const Case& c : cases) {
    const auto detail = DetailRequestForRow(
        {field("CategoryID", c.categoryId), field("SubCategoryID", c.subCategoryId)},
        shownReport(c.subtotal), false, below);
    ASSERT_TRUE(detail) << c.what;
    // The transfer's 502 is not among the report's categories, yet it comes through although
    // subtotal 1 otherwise keeps only filtered ones: a row that names its side passes its id on as
    // it stands.
    EXPECT_EQ(detail->categories, c.categories) << c.what;
    // Only the row with subtotal 3 replaces the report's tags 4 and 5; its 9 is taken though the
    // report does not filter by it.
    EXPECT_EQ(detail->tagIds, c.tags) << c.what;
    EXPECT_EQ(detail->side, c.side) << c.what;
    EXPECT_EQ(detail->dateRanges, (QStringList{kJan, kJan})) << c.what;
  }
}

TEST(ReportDrillDown, aParentRowOpensTheFilteredCategoriesAtOrBelowIt) {
  const auto detail = DetailRequestForRow({field("CategoryID", QStringLiteral("10;") + kJan)},
                                          shownReport(1), false, below);
  ASSERT_TRUE(detail);
  // below(10, 10) is false, so the parent itself is matched by equality and only 11 and 12 through
  // the callback; 20 drops out.
  EXPECT_EQ(detail->categories, (QList<qint64>{10, 11, 12}));
  EXPECT_EQ(detail->payees, (QList<qint64>{7, 8}));
  // None of the filter's categories: an empty list, not the whole filter.
  const auto none = DetailRequestForRow({field("CategoryID", QStringLiteral("30;") + kJan)},
                                        shownReport(1), false, below);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->categories.isEmpty());
}

TEST(ReportDrillDown, rowsThatLeadNowhereOpenNothing) {
  // These rows yield no request at all, unlike a parent without filtered categories, which still
  // yields one with an empty category list. In the first case the -1 of SubCategoryID outweighs
  // the valid ids beside it.
  struct Case {
    const char* what;
    QList<RowField> row;
    int subtotal;
    bool comparison;
  };
  const Case cases[] = {
      {"a total row, though it names a category and a payee",
       {field("CategoryID", QStringLiteral("10;") + kJan),
        field("SubCategoryID", QStringLiteral("-1")),
        field("PayeeID", QStringLiteral("7;") + kJan)},
       0,
       false},
      {"by payee, a row with only category ids",
       {field("CategoryID", QStringLiteral("10;") + kJan),
        field("SubCategoryID", QStringLiteral("11;") + kJan)},
       2,
       false},
      {"a row of another report, without ids",
       {{QStringLiteral("NetWorth.Account"), QStringLiteral("Checking")}},
       0,
       false},
      {"a comparison total row",
       {{QStringLiteral("Comparison.F01Tag"), QStringLiteral("-1")}},
       0,
       true},
      {"a comparison row without its id", {}, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(DetailRequestForRow(c.row, shownReport(c.subtotal), c.comparison, below))
        << c.what;
}

TEST(ReportDrillDown, aPayeeRowOpensThatPayeeWithTheReportsCategories) {
  const auto detail =
      DetailRequestForRow({field("CategoryID", QString()), field("SubCategoryID", QString()),
                           field("PayeeID", QStringLiteral("8;") + kFeb)},
                          shownReport(2), false, below);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->payees, QList<qint64>{8});
  EXPECT_EQ(detail->categories, (QList<qint64>{10, 11, 12, 20}));
  // One range only: the empty category fields add none, whereas two filled fields bring their
  // period twice.
  EXPECT_EQ(detail->dateRanges, QStringList{kFeb});
}

TEST(ReportDrillDown, byTagTheRowsTagsFilterTheDetailNotTheReports) {
  // The text reads "20;2026-01-01:2026-01-31;5": category 20, the period, then tag 5.
  const QString tagged = QStringLiteral("20;") + kJan + QStringLiteral(";5");
  const auto detail = DetailRequestForRow(
      {field("CategoryID", tagged), field("SubCategoryID", tagged)}, shownReport(3), false, below);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->categories, QList<qint64>{20});
  EXPECT_EQ(detail->tagIds, QList<qint64>{5});
  // A row without a tag field asks for no tag at all rather than the report's.
  const auto untagged = DetailRequestForRow({field("SubCategoryID", QStringLiteral("20;") + kJan)},
                                            shownReport(3), false, below);
  ASSERT_TRUE(untagged);
  EXPECT_TRUE(untagged->tagIds.isEmpty());
}

TEST(ReportDrillDown, aComparisonRowOpensItsRowOverEveryComparedPeriod) {
  // The id is all that is used of this field: it names February alone, yet the detail spans both
  // ranges of the report.
  const RowField tag{QStringLiteral("Comparison.F01Tag"), QStringLiteral("11;") + kFeb};
  const auto byCategory = DetailRequestForRow({tag}, shownReport(0), true, below);
  ASSERT_TRUE(byCategory);
  EXPECT_EQ(byCategory->categories, QList<qint64>{11});
  EXPECT_EQ(byCategory->dateRanges, (QStringList{kFeb, kJan}));
  // The id of a comparison by payee is a payee, and by tag a tag.
  const RowField payeeTag{QStringLiteral("Comparison.F01Tag"), QStringLiteral("7;") + kFeb};
  const auto byPayee = DetailRequestForRow({payeeTag}, shownReport(2), true, below);
  ASSERT_TRUE(byPayee);
  EXPECT_EQ(byPayee->payees, QList<qint64>{7});
  EXPECT_EQ(byPayee->categories, (QList<qint64>{10, 11, 12, 20}));
  // In a comparison the tag is the leading id, not the third part as in a summary row, and the
  // report's categories stay whole because the row names none.
  const RowField tagTag{QStringLiteral("Comparison.F01Tag"), QStringLiteral("5;") + kFeb};
  const auto byTag = DetailRequestForRow({tagTag}, shownReport(3), true, below);
  ASSERT_TRUE(byTag);
  EXPECT_EQ(byTag->tagIds, QList<qint64>{5});
  EXPECT_EQ(byTag->categories, (QList<qint64>{10, 11, 12, 20}));
}

TEST(ReportDrillDown, aPieSectorOpensItsCategoryParentOrPayeeOverTheChartsRanges) {
  using Reporting::DetailRequestForSector;
  // Sectors 0 and 1 are own sectors; 2 and beyond are "Other", which gathers 10 and 20.
  const QList<qint64> own{11, 20};
  // The sector is an index into the own ids, so with two of them any index from 2 up means these
  // gathered ids; sector 9 gives the same as 2.
  const QList<qint64> other{10, 20};
  struct Case {
    int subtotal;
    qint64 sector;
    // The same id lists serve each subtotal: own sector 0 is category 11 at subtotal 0 or 1, but
    // payee 11 at subtotal 2, where the chart's categories stay as they are.
    QList<qint64> categories, payees;
  };
  const Case cases[] = {
      {0, 1, {20}, {7, 8}},
      {0, 2, {10, 20}, {7, 8}},
      {0, 9, {10, 20}, {7, 8}},
      // A parent: the chart's categories at or below it, in the chart's order.
      {1, 0, {11}, {7, 8}},
      // Other by parent: each gathered parent's matches appended in turn.
      {1, 2, {10, 11, 12, 20}, {7, 8}},
      {2, 0, {10, 11, 12, 20}, {11}},
      {2, 3, {10, 11, 12, 20}, {10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "subtotal " << c.subtotal << " sector " << c.sector);
    const SummaryRequest chart = shownReport(c.subtotal);
    const SummaryRequest detail =
        DetailRequestForSector(c.sector, own, other, chart, QStringLiteral("Food & drink"), below);
    EXPECT_EQ(detail.categories, c.categories);
    EXPECT_EQ(detail.payees, c.payees);
    EXPECT_EQ(detail.dateRanges, chart.dateRanges);
    EXPECT_EQ(detail.accounts, chart.accounts);
    EXPECT_EQ(detail.tagIds, chart.tagIds);
    EXPECT_EQ(detail.subtotal, c.subtotal);
    // The title handed in replaces the chart's own name, "Household"; a row's detail keeps the
    // report's.
    EXPECT_EQ(detail.name, QStringLiteral("Food & drink"));
    EXPECT_FALSE(detail.taxRelated);
    // A sector asks for expenses only, where a category row without a side asks for both.
    EXPECT_EQ(detail.side, Reporting::EntrySide::Expense);
  }
}

}  // namespace
