// The documents printing and PDF export make of the budget and reminders pages and of the two
// charts: what they stage, what the laid-out pages show, and the pictures lent to the kit in
// memory only.
#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>

#include "ReportTestSupport.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "platform/reportkit/Images.h"
#include "platform/reportkit/Output.h"
#include "reports/PageDocuments.h"
#include "ui/ListUtilities.h"

namespace {

using namespace Reporting;

// A list as the page shows it: its rows' cell texts in order.
class ShownList : public UI::ListContents {
 public:
  // The column count is given apart from the rows because rows may be shorter than it: a folder
  // row such as {"INCOME"} holds one cell in a list of six columns.
  ShownList(int columns, QList<QStringList> rows) : mColumns(columns), mRows(std::move(rows)) {}
  bool headingShown() const override { return true; }
  int columnCount() const override { return mColumns; }
  // Headings are blank, so the column captions the tests find on the pages cannot have come from
  // the list.
  QString heading(int) const override { return {}; }
  int rowCount() const override { return int(mRows.size()); }
  // value() answers an empty string past the end of a short row, so {} reads as a blank row. The
  // row index itself is not checked and must lie below rowCount().
  QString cellText(int row, int column) const override { return mRows[row].value(column); }
  bool cellIsCheckBox(int, int) const override { return false; }
  bool cellChecked(int, int) const override { return false; }
  bool rowSelected(int) const override { return false; }
  int selectedIndex() const override { return -1; }

 private:
  int mColumns;
  QList<QStringList> mRows;
};

// Collects page by page, in item order, the text of the visible text items. A hidden item is left
// out, so a caption counts as absent when it is merely switched off. No document gives an empty
// list.
QStringList texts(const ReportKit::DocumentPtr& doc) {
  QStringList out;
  if (!doc) return out;
  for (int p = 0; p < doc->PageCount(); ++p)
    for (const auto& group : doc->Page(p)->groups())
      for (const auto& item : group->Items)
        if (const auto* text = dynamic_cast<const ReportKit::TextItem*>(item.get()))
          if (text->visible) out << text->Text;
  return out;
}

// The pointer returned belongs to the document, so the caller must keep that document alive while
// using it. The loop condition also covers a null document, which gives nullptr.
const ReportKit::ImageItem* firstImage(const ReportKit::DocumentPtr& doc) {
  for (int p = 0; doc && p < doc->PageCount(); ++p)
    for (const auto& group : doc->Page(p)->groups())
      for (const auto& item : group->Items)
        if (const auto* image = dynamic_cast<const ReportKit::ImageItem*>(item.get())) return image;
  return nullptr;
}

QImage picture() {
  QImage image(200, 100, QImage::Format_ARGB32);
  // QImage leaves the pixels of a new image uninitialised, so they are filled before use.
  image.fill(Qt::darkCyan);
  return image;
}

class PageDocumentsTest : public ReportTest::ReportFixture {};

// In plain text order "zzz1" to "zzz3" come after ordinary category names, and "Food:zzz" comes
// after "Food:Dining", which puts a subtotal below its own categories. "Car Totals" keeps its
// plural ending, hence "Car:zzzs".
TEST_F(PageDocumentsTest, budgetSortKeysPutTotalsAndBlankRowsLast) {
  const struct {
    QString caption, key;
  } cases[] = {{QStringLiteral("Total income"), QStringLiteral("zzz1")},
               {QStringLiteral("Total expense"), QStringLiteral("zzz2")},
               {QString(), QStringLiteral("zzz3")},
               {QStringLiteral("Food Total"), QStringLiteral("Food:zzz")},
               {QStringLiteral("Car Totals"), QStringLiteral("Car:zzzs")},
               {QStringLiteral("Food:Dining"), QStringLiteral("Food:Dining")}};
  for (const auto& c : cases) EXPECT_EQ(BudgetSortKey(c.caption), c.key) << c.caption.toStdString();
}

TEST_F(PageDocumentsTest, theBudgetPageIsStagedAsShownInEitherLayout) {
  // The plain layout: the rollover column repeats the budget.
  const ShownList plain(6, {{QStringLiteral("INCOME")},
                            {QString(), QStringLiteral("Salary"), QStringLiteral("$100.00"),
                             QStringLiteral("$90.00"), QStringLiteral("-$10.00")},
                            {},
                            {QString(), QStringLiteral("Total income"), QStringLiteral("$100.00"),
                             QStringLiteral("$90.00"), QStringLiteral("-$10.00")}});
  // This document is kept to the end of the test and written to PDF after a second run has
  // replaced the staged rows, so its pages must not depend on the table any more.
  const auto doc = BudgetPageDocument(plain, QStringLiteral("Bed & \"Breakfast\""), context());
  // The fields are sort key, caption, rollover, budget, actual and difference. "INCOME" stands in
  // column 0, which is not staged, so its row looks like a blank one with the key zzz3. Salary's
  // $100.00 appears twice because six columns carry no rollover of their own.
  EXPECT_EQ(staged(QStringLiteral("SELECT * FROM Budget")),
            QStringList({"zzz3|||||", "Salary|Salary|$100.00|$100.00|$90.00|-$10.00", "zzz3|||||",
                         "zzz1|Total income|$100.00|$100.00|$90.00|-$10.00"}));
  QStringList shown = texts(doc);
  // The name as stored, quotes and all, in the title; the captions in the user's language.
  EXPECT_TRUE(shown.contains(QStringLiteral("Bed & \"Breakfast\"")))
      << shown.join(u'|').toStdString();
  for (const QString& caption : {Strings::kCategory(), Strings::kBudget(), Strings::kActual(),
                                 Strings::kDifference(), QStringLiteral("Salary")})
    EXPECT_TRUE(shown.contains(caption)) << caption.toStdString();
  // The rollover value is staged in this layout too, but its heading must not be visible.
  EXPECT_FALSE(shown.contains(Strings::kRollover()));

  // With rollover (7 columns) the amounts move one column on; a second run stages only its
  // own rows.
  const ShownList rollover(
      7, {{QString(), QStringLiteral("Food Total"), QStringLiteral("$5.00"),
           QStringLiteral("$50.00"), QStringLiteral("$40.00"), QStringLiteral("$10.00")}});
  shown = texts(BudgetPageDocument(rollover, QStringLiteral("Home"), context()));
  // Column 2 is now the rollover, so $5.00 and $50.00 stand where the six-column list gave the
  // budget twice.
  EXPECT_EQ(staged(QStringLiteral("SELECT * FROM Budget")),
            QStringList({"Food:zzz|Food Total|$5.00|$50.00|$40.00|$10.00"}));
  EXPECT_TRUE(shown.contains(Strings::kRollover()));
  EXPECT_TRUE(shown.contains(QStringLiteral("$5.00")));

  // Read back from its PDF.
  const QString pdf = tempPath(QStringLiteral("budget.pdf"));
  ASSERT_TRUE(ReportKit::WritePdf(*doc, pdf));
  QProcess p;
  // The dash sends the extracted text to standard output. The test needs pdftotext on the path: if
  // it cannot start, the wait below returns false and the test stops there.
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("Salary"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Bed & \"Breakfast\""))) << text.toStdString();
}

// The list's folder and blank rows hold no text the report could show: the first category
// follows the headings with no blank band, and the totals and their sum end the report.
TEST_F(PageDocumentsTest, theBudgetReportDrawsNoEmptyRowsAndEndsWithItsTotals) {
  // Builds a row with an empty column 0 and the caption in column 1, the place where the folder
  // rows have nothing.
  const auto row = [](const char* caption, const char* budget, const char* actual,
                      const char* difference) {
    return QStringList{QString(), QString::fromUtf8(caption), QString::fromUtf8(budget),
                       QString::fromUtf8(actual), QString::fromUtf8(difference)};
  };
  // Of these twelve rows five carry amounts. The last has an empty caption like the blank rows, so
  // only its amounts tell it apart: -476.68 and -200.00 make its -676.68.
  const ShownList list(6, {{QStringLiteral("INCOME")},
                           {},
                           {QStringLiteral("EXPENSE")},
                           row("Automobile:Fuel", "-476.68", "-513.71", "-37.03"),
                           row("Unbudgeted expenses", "-200.00", "-7,108.84", "-6,908.84"),
                           {},
                           {QStringLiteral("TRANSFER")},
                           {},
                           {QStringLiteral("SUMMARY")},
                           row("Total income", "$ 0.00", "$ 0.00", "$ 0.00"),
                           row("Total expense", "$ -676.68", "$ -7,622.55", "$ -6,945.87"),
                           row("", "$ -676.68", "$ -7,622.55", "$ -6,945.87")});
  for (const int columns : {6, 7}) {
    SCOPED_TRACE(columns);
    QList<QStringList> rows;
    for (int r = 0; r < list.rowCount(); ++r) {
      QStringList cells;
      // Reading six cells from each row pads the short ones with empty strings, so cells[2] below
      // exists for folder and blank rows as well.
      for (int c = 0; c < 6; ++c) cells << list.cellText(r, c);
      // Only rows with a budget get a rollover, which moves their amounts one column on. Giving
      // one to a blank row would make it a row with text.
      if (columns == 7 && !cells[2].isEmpty()) cells.insert(2, QStringLiteral("$ 1.00"));
      rows << cells;
    }
    const auto doc =
        BudgetPageDocument(ShownList(columns, rows), QStringLiteral("Household"), context());
    // Only page 0 is read below, so all the bands have to be on it.
    ASSERT_TRUE(doc && doc->PageCount() == 1);
    double headingBottom = 0;
    QStringList shown;
    std::vector<double> tops;
    for (const auto& g : doc->Page(0)->groups()) {
      if (g->bandType == ReportKit::BandType::PageHeader) headingBottom = g->rect.bottom();
      // The page header has to be measured before this filter skips every band that is not a
      // detail row.
      if (g->bandType != ReportKit::BandType::Detail) continue;
      tops.push_back(g->rect.top());
      QStringList cells;
      // Hidden text items are taken too, unlike in texts(), so each detail band is compared with
      // its full contents.
      for (const auto& item : g->Items)
        if (const auto* t = dynamic_cast<const ReportKit::TextItem*>(item.get())) cells << t->Text;
      shown << cells.join(u'|');
    }
    // Five bands for the five rows with amounts. The assertion also guards the fixed indexes and
    // tops.front() below.
    ASSERT_EQ(shown.size(), 5) << shown.join(u'/').toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Automobile:Fuel|")));
    EXPECT_TRUE(shown[2].startsWith(QStringLiteral("Total income|")));
    // The sum row starts with the separator because its caption is empty, and it still comes after
    // both captioned totals.
    EXPECT_TRUE(shown[4].startsWith(QStringLiteral("|")));
    EXPECT_TRUE(shown[4].endsWith(QStringLiteral("|$ -6,945.87")));
    // The first row must start exactly where the headings end, so even a small gap fails.
    EXPECT_EQ(tops.front(), headingBottom);
  }
}

TEST_F(PageDocumentsTest, theRemindersPagePrintsItsCalendarThenItsRowsInTheirOrder) {
  const ShownList list(4, {{QStringLiteral("1/5/26"), QStringLiteral("Rent"),
                            QStringLiteral("-$1,200.00"), QStringLiteral("Due in 3 days")},
                           {QStringLiteral("1/2/26"), QStringLiteral("Call bank"), QString(),
                            QStringLiteral("Past due 2 days")}});
  const auto doc = RemindersPageDocument(picture(), list, context());
  ASSERT_TRUE(doc);
  ASSERT_GE(doc->PageCount(), 2);
  // The leading number counts the rows from 1 in list order. The 1/5/26 row stays ahead of 1/2/26,
  // so the dates do not decide the order, and a reminder without an amount leaves its field empty.
  EXPECT_EQ(staged(QStringLiteral("SELECT * FROM Reminders")),
            QStringList(
                {"1|1/5/26|Rent|-$1,200.00|Due in 3 days", "2|1/2/26|Call bank||Past due 2 days"}));
  // The calendar's page comes first and carries the picture; the kit forgets it afterwards.
  const auto* calendar = firstImage(doc);
  ASSERT_TRUE(calendar);
  // The item still holds its picture after the document is built, although the name it was lent
  // under no longer resolves.
  EXPECT_FALSE(calendar->picture.isNull());
  EXPECT_TRUE(texts(doc).contains(QStringLiteral("Call bank")));
  EXPECT_TRUE(RIR_PrintKit::ResolveImage(PageTemplates::CalendarImageName()).isNull());
}

TEST_F(PageDocumentsTest, chartDocumentsShowTheLabelsAndNeedAPicture) {
  ChartPageLabels expenses;
  expenses.heading = QStringLiteral("Trip \"A\" & more\tnow");
  expenses.date = QStringLiteral("1/1/26 to 1/31/26");
  expenses.total = QStringLiteral("-$42.10");
  expenses.totalColour = QColor(0x80, 0, 0);
  // A null picture yields no document at all, rather than a page with an empty frame.
  EXPECT_FALSE(ExpensesChartDocument(QImage(), expenses, context()));
  auto doc = ExpensesChartDocument(picture(), expenses, context());
  QStringList shown = texts(doc);
  // The tab goes with the clean-up; the quotes stay text.
  EXPECT_TRUE(shown.contains(QStringLiteral("Trip \"A\" & morenow")))
      << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(expenses.date));
  EXPECT_TRUE(shown.contains(expenses.total));
  ASSERT_TRUE(firstImage(doc));
  EXPECT_FALSE(firstImage(doc)->picture.isNull());
  EXPECT_TRUE(RIR_PrintKit::ResolveImage(PageTemplates::ExpensesChartImageName()).isNull());

  ChartPageLabels worth;
  // Each total goes in as one string, caption and amount together, and comes out as two text
  // items: "Assets: $1,000.00" is looked for below as "Assets:" and "$1,000.00".
  worth.total = Strings::kAssets() + QStringLiteral(": $1,000.00");
  worth.total2 = Strings::kLiabilities() + QStringLiteral(": -$200.00");
  worth.total3 = Strings::kNetWorth() + QStringLiteral(": $800.00");
  for (bool dark : {false, true}) {
    // The appearance is set on a copy of the context for each pass.
    Reporting::ReportContext c = context();
    c.dark = dark;
    doc = NetWorthChartDocument(picture(), worth, c);
    shown = texts(doc);
    // contains() compares whole items, so a caption and an amount left together in one item would
    // not match.
    for (const QString& t :
         {QStringLiteral("$1,000.00"), QStringLiteral("-$200.00"), QStringLiteral("$800.00"),
          Strings::kAssets() + u':', Strings::kLiabilities() + u':', Strings::kNetWorth() + u':',
          Strings::kNetWorthChartLast12Months()})
      EXPECT_TRUE(shown.contains(t)) << t.toStdString() << " in " << shown.join(u'|').toStdString();
    // The liabilities in the debit colour of the appearance.
    for (int p = 0; p < doc->PageCount(); ++p)
      for (const auto& group : doc->Page(p)->groups())
        for (const auto& item : group->Items)
          if (const auto* t = dynamic_cast<const ReportKit::TextItem*>(item.get())) {
            // The item is found by its text, so the colour is compared only if that text exists,
            // which the loop above has already checked.
            if (t->Text == QStringLiteral("-$200.00")) {
              EXPECT_EQ(t->style->TextColor(),
                        quint32(dark ? Preferences::DebitColorDark : Preferences::DebitColor));
            }
          }
  }
}

}  // namespace
