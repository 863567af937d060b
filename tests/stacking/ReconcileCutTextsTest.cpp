// Reconcile's list over owners from 820 wide to maximized, at the normal and the larger text, in
// two locales, with and without two long names a bank's file gives: while a payee or memo in
// the list reads cut, no other column keeps room beyond its widest text (its heading one of
// them).
#include <QScopeGuard>

#include "ReconcileRoomFixture.h"
#include "WindowStack.h"
#include "app/App.h"
#include "ui/ColumnMeasure.h"
#include "ui/ScreenFit.h"

namespace {

class ReconcileCutTextsTest : public ReconcileRoomTest {
 protected:
  void TearDown() override {
    Preferences::TextSize = textSizeBefore;
    // The ids marked here would mark the rows of a later test's file.
    app().ImportedTransactionIDs.clear();
    ReconcileRoomTest::TearDown();
  }
  // Two rows as the bank's file gives them (thirty-two characters and a bank word in the #),
  // marked as imported in this run, as File > Import leaves them.
  static void addImportedRows(MainWindow* w) {
    Data::CWDatabase& db = *app().MainDatabase;
    const qint64 account = accountNamed(w, QStringLiteral("Checking"));
    for (const auto& [payee, amount] : {std::pair{"PATIENT FIRST TOKEN 01/22 PURCHA", 30.0},
                                        {"STARBUCKS STORE 07604 01/21 PURC", 3.77}}) {
      db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"),
                        {QString::fromLatin1(payee)}, Data::CommitFlag::Yes);
      db.SQLExecuteSafe(
          QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Number, PayeeID, "
                         "Withdrawal, Status, FiTId) VALUES (?, '2019-01-23', 'DEBIT', "
                         "(SELECT max(ID) FROM Payees), ?, 1, ?)"),
          {account, amount, QString::fromLatin1(payee).left(8)}, Data::CommitFlag::Yes);
      auto rs = db.SQLSelectSafe(QStringLiteral("SELECT max(ID) FROM Transactions"));
      app().ImportedTransactionIDs.append(rs->IdxField(1).IntegerValue());
    }
  }
  // Each cell's width and the heading's, widest first.
  static std::vector<int> cellsOf(const CustomListBox& list, int column) {
    std::vector<int> out{list.HeadingWidthNeeded(column)};
    for (int row = 0; row < list.RowCount(); ++row)
      if (!list.CellRef(row, column).isEmpty())
        out.push_back(list.CellWidthNeeded(row, column, size(list)));
    std::sort(out.begin(), out.end(), std::greater<>());
    return out;
  }
  // What a column holds beyond its widest text, its heading one of them (a column with a text
  // cut shows that text in all of its room).
  static int blankOf(const CustomListBox& list, int column) {
    return std::max(0, list.ColumnWidthActual(column) - cellsOf(list, column).front());
  }
  static bool cutIn(const CustomListBox& list, int column) {
    return cellsOf(list, column).front() > list.ColumnWidthActual(column);
  }
  static void noBlankBesideACutPayeeOrMemo(const CustomListBox& list) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    for (const int x : {c.payee, c.memo}) {
      if (!cutIn(list, x)) continue;
      for (int k = 0; k < list.ColumnCount(); ++k) {
        if (k == x || list.ColumnWidthActual(k) == 0) continue;
        // A point or two the division of the room leaves.
        EXPECT_LE(blankOf(list, k), 2) << "column " << k << " beside cut column " << x
                                       << widthsOf(list);
      }
    }
    allInSight(list);
  }
  qint64 textSizeBefore = Preferences::TextSize;
};

TEST_F(ReconcileCutTextsTest, noColumnKeepsRoomThatShowsNothingBesideACutPayeeOrMemo) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const bool imported : {true, false})
    for (const qint64 textSize : {2, 0})
      for (const QLocale::Country country : {QLocale::UnitedKingdom, QLocale::Germany}) {
        QLocale::setDefault(country == QLocale::Germany ? QLocale(QLocale::German, country)
                                                        : QLocale(QLocale::English, country));
        Preferences::TextSize = textSize;
        MainWindow* w = openDemo(false, nullptr, true);
        ASSERT_TRUE(w);
        if (imported) addImportedRows(w);
        const QRect area = w->screen()->availableGeometry();
        // At its first size, shrunk to 820 wide, maximized; the working window fresh, then at
        // the frame it was closed with.
        for (const int owner : {0, 820, -1})
          for (const bool stored : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "imported " << imported << ", text size " << textSize << ", "
                         << QLocale().name().toStdString() << ", owner " << owner << " on "
                         << area.width() << "x" << area.height() << (stored ? ", stored" : ""));
            if (owner > 0) restoreAndSize(w, owner, 600);
            if (owner < 0) maximizeAndWait(w);
            ASSERT_TRUE(WindowStack::sizeSettled(w));
            if (!stored) Preferences::ReconcileWindowWidth = Preferences::kUnsetGeometry;
            lookAtReconcile(w, QStringLiteral("Checking"), [&](ReconcileWindow2& reconcile) {
              ASSERT_TRUE(WindowStack::sizeSettled(&reconcile));
              CustomListBox& list = *reconcile.RegisterList;
              const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
              if (imported && owner == 0 && textSize == 2 && !stored)
                screenShot("CW_RECONCILE_SHOTS", QStringLiteral("reconcile-%1-%2")
                                                     .arg(QLocale().name())
                                                     .arg(area.width()));
              EXPECT_LE(reconcile.frameGeometry().width(), w->frameGeometry().width() + 2);
              // Fresh, the long names read cut only where it is as wide as its owner (over a
              // maximized one, the screen less the frame it was placed by before the window
              // manager drew its own).
              if (imported && !stored && cutIn(list, c.payee)) {
                const int frame = reconcile.frameGeometry().width() - reconcile.width();
                const QMargins guess = UI::FrameNotYetKnown();
                EXPECT_GE(reconcile.width(), std::min(w->width(), area.width() - frame) -
                                                 std::max(0, guess.left() + guess.right() - frame))
                    << widthsOf(list);
              }
              noBlankBesideACutPayeeOrMemo(list);
            });
          }
        TearDown();
        SetUp();
      }
}

}  // namespace
