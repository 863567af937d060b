// The list copy over real Qt views: heading line, quoted and escaped cells, check boxes,
// selected rows, formula-like cells in files, the clipboard; the selection guard and the
// imported-transaction test.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>

#include "TestSupport.h"
#include "ui/ListUtilities.h"

namespace {

class ListUtilitiesTest : public TestSupport::IsolatedTest {
 protected:
  // Columns Payee, Cleared (a check box), Amount.
  void fill(const QList<QStringList>& rows, const QList<bool>& cleared) {
    // Clearing also drops the heading items, so the labels have to be set again on each fill.
    model.clear();
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Payee"), QStringLiteral("Cleared"), QStringLiteral("Amount")});
    // Each row needs two strings, payee and amount, and cleared needs an entry for every row. The
    // check item has no text, only its state; the model takes ownership of the items.
    for (qsizetype r = 0; r < rows.size(); ++r) {
      auto* payee = new QStandardItem(rows[r][0]);
      auto* check = new QStandardItem;
      check->setCheckable(true);
      check->setCheckState(cleared[r] ? Qt::Checked : Qt::Unchecked);
      auto* amount = new QStandardItem(rows[r][1]);
      model.appendRow({payee, check, amount});
    }
    view.setModel(&model);
  }
  // Adds to the current selection without clearing it, so repeated calls build up several rows.
  // The Rows flag extends the one index to the full row. Call fill first, as the view needs its
  // model.
  void select(int row) {
    view.selectionModel()->select(model.index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

  // Declared before the view so that it is destroyed after it.
  QStandardItemModel model;
  QTreeView view;
};

}  // namespace

TEST_F(ListUtilitiesTest, copiesTheHeadingAndEveryRowQuoted) {
  fill({{QStringLiteral("Acme"), QStringLiteral("-12.50")},
        {QStringLiteral("Joe's \"Diner\""), QStringLiteral("1,234.00")}},
       {true, false});
  const QString text = UI::CopyToSpreadsheet(view, false, false, 9);
  // A ticked box becomes a quoted C; an unticked one is left empty without quotes, hence the two
  // tabs in a row. Quotes inside a cell are doubled, and the last line ends with a newline too.
  EXPECT_EQ(text, QStringLiteral("\"Payee\"\t\"Cleared\"\t\"Amount\"\n"
                                 "\"Acme\"\t\"C\"\t\"-12.50\"\n"
                                 "\"Joe's \"\"Diner\"\"\"\t\t\"1,234.00\"\n"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

TEST_F(ListUtilitiesTest, filesMakeFormulaCellsInertAndKeepAmounts) {
  fill({{QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"), QStringLiteral("-3.00")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("+1+1")}},
       {false, false});
  // A marker text: it must still be there after the comma-separated copy, which only returns its
  // result.
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  const QString text = UI::CopyToSpreadsheet(view, false, true, 44);
  // Cells starting with =, @ or + get a leading apostrophe. "-3.00" also starts with a sign but is
  // a plain amount and stays as it is, whereas "+1+1" is not a number and is marked.
  EXPECT_EQ(text, QStringLiteral("\"Payee\",\"Cleared\",\"Amount\"\n"
                                 "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",,\"-3.00\"\n"
                                 "\"'@SUM(A1)\",,\"'+1+1\"\n"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  // The clipboard copy keeps the cells as typed.
  EXPECT_TRUE(UI::CopyToSpreadsheet(view, false, true, 9).contains(QStringLiteral("\"@SUM(A1)\"")));
}

TEST_F(ListUtilitiesTest, selectedOnlyAndTheEmptyCases) {
  fill({{QStringLiteral("A"), QStringLiteral("1")},
        {QStringLiteral("B"), QStringLiteral("2")},
        {QStringLiteral("C"), QStringLiteral("3")}},
       {false, true, false});
  // With nothing selected, the heading line is still copied.
  EXPECT_EQ(UI::CopyToSpreadsheet(view, true, true, 9),
            QStringLiteral("\"Payee\"\t\"Cleared\"\t\"Amount\"\n"));
  select(1);
  select(2);
  // In the B line the "C" is the ticked box; the "C" that opens the next line is a payee.
  EXPECT_EQ(
      UI::CopyToSpreadsheet(view, true, true, 9),
      QStringLiteral("\"Payee\"\t\"Cleared\"\t\"Amount\"\n\"B\"\t\"C\"\t\"2\"\n\"C\"\t\t\"3\"\n"));

  view.setHeaderHidden(true);
  fill({}, {});
  // The old text must be gone afterwards: an empty result still replaces what the clipboard held.
  QGuiApplication::clipboard()->setText(QStringLiteral("old"));
  EXPECT_EQ(UI::CopyToSpreadsheet(view, false, false, 9), QString());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_F(ListUtilitiesTest, hiddenRowsAreLeftOutAndExpandedChildrenFollowTheirParent) {
  model.clear();
  model.setColumnCount(1);
  auto* folder = new QStandardItem(QStringLiteral("Bank"));
  folder->appendRow(new QStandardItem(QStringLiteral("Checking")));
  model.appendRow(folder);
  model.appendRow(new QStandardItem(QStringLiteral("Hidden")));
  model.appendRow(new QStandardItem(QStringLiteral("Cash")));
  view.setModel(&model);
  view.setHeaderHidden(true);
  // Hiding is a state of the view, not of the model, so it can only be set once the view has its
  // model. The row is counted under the root.
  view.setRowHidden(1, QModelIndex(), true);
  // Bank is still collapsed, so Checking is missing here and appears right after its parent once
  // expanded.
  EXPECT_EQ(UI::CopyToSpreadsheet(view, false, true, 9), QStringLiteral("\"Bank\"\n\"Cash\"\n"));
  view.expand(model.index(0, 0));
  EXPECT_EQ(UI::CopyToSpreadsheet(view, false, true, 9),
            QStringLiteral("\"Bank\"\n\"Checking\"\n\"Cash\"\n"));
}

TEST_F(ListUtilitiesTest, aTableViewCopiesToo) {
  QStandardItemModel table(1, 2);
  table.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
  table.setItem(0, 0, new QStandardItem(QStringLiteral("x")));
  table.setItem(0, 1, new QStandardItem(QStringLiteral("y")));
  QTableView tableView;
  tableView.setModel(&table);
  // The separator 44 gives commas, where 9 gives tabs in the tests above.
  EXPECT_EQ(UI::CopyToSpreadsheet(tableView, false, true, 44),
            QStringLiteral("\"A\",\"B\"\n\"x\",\"y\"\n"));
}

TEST_F(ListUtilitiesTest, commandsNeedASelectedRow) {
  fill({{QStringLiteral("A"), QStringLiteral("1")}}, {false});
  EXPECT_FALSE(UI::CheckSelected(view));
  // Has to stop the test on failure, because the next line reads the first prompt.
  ASSERT_EQ(prompts->asked.size(), 1);
  EXPECT_EQ(prompts->asked[0].text, QStringLiteral("No item is selected"));
  select(0);
  EXPECT_TRUE(UI::CheckSelected(view));
  // Still one prompt, so the successful check asked nothing.
  EXPECT_EQ(prompts->asked.size(), 1);
}

TEST_F(ListUtilitiesTest, importedTransactionsOfThisRun) {
  EXPECT_FALSE(UI::CheckImportedTransactionIDs(5));
  host.state.ImportedTransactionIDs = {3, 5, 8};
  EXPECT_TRUE(UI::CheckImportedTransactionIDs(5));
  // 4 lies between the stored 3 and 5, so only an exact match counts, not the range.
  EXPECT_FALSE(UI::CheckImportedTransactionIDs(4));
}
