// Reconcile's list shares its room by what each column shows over every row it holds, in view or
// not, its headings as they are drawn (in the list's own type, not bold): while a text reads cut,
// no other column keeps more than a point or two beyond its widest text. Over the demo and a file
// with long payees and tags, at the normal and the larger text, in two locales, beside owners from
// 820 wide to maximized.
#include <QScopeGuard>
#include <cmath>

#include "ReconcileRoomFixture.h"
#include "WindowStack.h"
#include "app/App.h"
#include "ui/register/RegisterFill.h"

namespace {

class ReconcileTextsShareTest : public ReconcileRoomTest {
 protected:
  void TearDown() override {
    Preferences::TextSize = textSizeBefore;
    ReconcileRoomTest::TearDown();
  }
  // A payee and two tags longer than any of the demo's, on a row of Checking in the statement.
  static void addLongTexts(Data::CWDatabase& db) {
    const auto exec = [&](const char* sql, const QList<QVariant>& values = {}) {
      db.SQLExecuteSafe(QString::fromLatin1(sql), values, Data::CommitFlag::Yes);
    };
    exec("INSERT INTO Payees (Name) VALUES ('Riverside Community Farmers Market Association')");
    exec(
        "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, Withdrawal, Status) "
        "VALUES ((SELECT ID FROM Accounts WHERE Name = 'Checking'), '2025-12-20', "
        "(SELECT max(ID) FROM Payees), 42.5, 0)");
    for (const char* tag : {"Reimbursable business travel", "Shared household"}) {
      exec("INSERT INTO Tags (Name) VALUES (?)", {QString::fromLatin1(tag)});
      exec(
          "INSERT INTO TransactionTags (TagID, TransactionID) VALUES ((SELECT max(ID) FROM "
          "Tags), (SELECT max(ID) FROM Transactions))");
    }
  }
  // What a column shows at its widest over every row the list holds, its heading one of them:
  // the text and the cell's padding; the heading in the list's own font, beside the sort arrow.
  static int widestText(const CustomListBox& list, int column) {
    const QString heading = list.Heading(column);
    int widest = 0;
    if (!heading.isEmpty())
      widest = 8 + (list.SortedColumn() == column ? 12 : 0) +
               int(std::ceil(QFontMetricsF(list.listFont()).horizontalAdvance(heading)));
    for (int row = 0; row < list.RowCount(); ++row)
      if (!list.CellRef(row, column).isEmpty())
        widest = std::max(widest, list.CellWidthNeeded(row, column, size(list)));
    return widest;
  }
  static std::string widthsAndTexts(const CustomListBox& list) {
    std::string out;
    for (int k = 0; k < list.ColumnCount(); ++k)
      out += " " + list.Heading(k).toStdString() + " " + std::to_string(list.ColumnWidthActual(k)) +
             "/" + std::to_string(widestText(list, k));
    return out;
  }
  static void noRoomBesideACutText(const CustomListBox& list) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    QList<int> shown, cut;
    for (int k = 0; k < list.ColumnCount(); ++k) {
      if (list.ColumnWidthActual(k) == 0) continue;
      shown << k;
      if (widestText(list, k) > list.ColumnWidthActual(k)) cut << k;
    }
    // The dates and amounts read whole however narrow the window (their headings may give way
    // to the texts).
    for (const int figure : {c.date, c.withdrawal, c.deposit})
      for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_LE(list.CellWidthNeeded(row, figure, size(list)), list.ColumnWidthActual(figure))
            << "row " << row << ", column " << figure << widthsAndTexts(list);
    if (cut.isEmpty()) return;
    for (const int k : shown) {
      if (cut.contains(k)) continue;
      // A point or two the division of the room leaves.
      EXPECT_LE(list.ColumnWidthActual(k) - widestText(list, k), 2)
          << "column " << k << " beside the cut column " << cut.front() << widthsAndTexts(list);
    }
  }
  qint64 textSizeBefore = Preferences::TextSize;
};

TEST_F(ReconcileTextsShareTest, noColumnKeepsRoomBeyondItsWidestTextWhileAnotherIsCut) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const bool longTexts : {false, true})
    for (const qint64 textSize : {0, 2})
      for (const QLocale locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        Preferences::TextSize = textSize;
        MainWindow* w = openDemo(false, longTexts ? addLongTexts : nullptr, true);
        ASSERT_TRUE(w);
        // The working window fresh, then at the frame it was closed with.
        for (const int owner : {820, 1022, 1366, -1})
          for (const bool stored : {false, true}) {
            SCOPED_TRACE(testing::Message() << (longTexts ? "long texts" : "demo") << ", text size "
                                            << textSize << ", " << locale.name().toStdString()
                                            << ", owner " << owner << (stored ? ", stored" : ""));
            if (owner > 0) restoreAndSize(w, owner, 600);
            if (owner < 0) maximizeAndWait(w);
            ASSERT_TRUE(WindowStack::sizeSettled(w));
            if (!stored) Preferences::ReconcileWindowWidth = Preferences::kUnsetGeometry;
            lookAtReconcile(w, QStringLiteral("Checking"), [&](ReconcileWindow2& reconcile) {
              ASSERT_TRUE(WindowStack::sizeSettled(&reconcile));
              const CustomListBox& list = *reconcile.RegisterList;
              noRoomBesideACutText(list);
              allInSight(list);
            });
          }
        TearDown();
        SetUp();
      }
}

}  // namespace
