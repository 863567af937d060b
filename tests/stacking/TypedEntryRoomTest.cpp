// The register's room under the window manager where one short text would else cost many: the
// payee and category typed in an inline entry of an imported account with no categories (nl_NL,
// the form off), and one split transaction among rows with no categories.
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>

#include "ColumnsRoomFixture.h"
#include "UiTestSupport.h"
#include "WindowStack.h"
#include "transactions/TransactionContainer.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/register/RegisterFill.h"

namespace {

// The rows of a bank's CSV: payees and memos, no categories.
const char* const kImported[][4] = {{"2018-03-01", "bunq", "-2.56", "incasso kosten bunq"},
                                    {"2018-03-09", "W. KOELEWIJN EO", "750", "Nieuwe rekening"},
                                    {"2018-03-09", "Quality Nuts", "-18.9", "Quality Nuts webshop"}};

void addAccount(Data::CWDatabase& db, const QString& name) {
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES (?, 0, "
                                   "(SELECT ID FROM Currencies WHERE BaseCurrency = 1))"),
                    {name}, Data::CommitFlag::Yes);
}

// A row of the account named `account`; amount < 0 is a withdrawal.
void addRow(Data::CWDatabase& db, const QString& account, const QString& date,
            const QString& payee, double amount, const QString& memo = QString()) {
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) SELECT ? WHERE NOT EXISTS (SELECT 1 "
                                   "FROM Payees WHERE Name = ?)"),
                    {payee, payee}, Data::CommitFlag::Yes);
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, Withdrawal, "
                     "Deposit, Memo, Status) VALUES ((SELECT ID FROM Accounts WHERE Name = ?), ?, "
                     "(SELECT ID FROM Payees WHERE Name = ?), ?, ?, ?, 1)"),
      {account, date, payee, amount < 0 ? QVariant(-amount) : QVariant(),
       amount >= 0 ? QVariant(amount) : QVariant(), memo},
      Data::CommitFlag::Yes);
}

using UiTest::tabTo;
using UiTest::typeKeys;

class TypedEntryRoomTest : public ColumnsRoomTest {
 protected:
  void TearDown() override {
    Preferences::UseTransactionForm = formBefore;
    Preferences::TextSize = textSizeBefore;
    ColumnsRoomTest::TearDown();
  }
  // What the figures hold beyond what they show whole (their cells, or their heading's first
  // letter and "…"), as the list stands.
  static int figuresBeyondTheirCells(const CustomListBox& list) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
    int room = 0;
    for (const int k : {c.withdrawal, c.deposit, c.balance})
      if (k < rooms.size() && rooms[k].kind == UI::ColumnRoom::Whole && rooms[k].shortHeading > 0)
        room += std::max(0, list.ColumnWidthActual(k) - rooms[k].shortHeading);
    return room;
  }
  // The text as its field needs it whole, frame and button included.
  static int wholeIn(const QComboBox& field, const QString& text) {
    return QFontMetrics(field.font()).horizontalAdvance(text) + field.width() -
           (field.lineEdit() ? field.lineEdit()->width() : field.width()) + 8;
  }
  bool formBefore = Preferences::UseTransactionForm;
  qint64 textSizeBefore = Preferences::TextSize;
};

// A new entry (Ctrl+N) in the imported account at 1024×700 and 1366×768, the normal and the
// larger text: the payee typed longer than every listed one, then "Boodschappen" typed in the
// category over the column that showed "C…" beside an empty deposit: as each is typed its
// column takes the figures' room beyond their cells (up to what the text needs; the category,
// nearer to whole, before the payee), keeps it when the field is left, and gives it back when
// the entry closes.
TEST_F(TypedEntryRoomTest, theTypedTextTakesTheFiguresRoomBeyondTheirCells) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  Preferences::UseTransactionForm = false;
  const QString account = QStringLiteral("Betaalrekening Rabobank Amsterdam");
  const QString payee = QStringLiteral("Albert Heijn Amsterdam Centraal Station");
  const QString category = QStringLiteral("Boodschappen");
  for (const int textSize : {0, 2})
    for (const QSize size : {QSize(1024, 700), QSize(1366, 768)}) {
      SCOPED_TRACE(testing::Message() << "text size " << textSize << " at " << size.width() << "x"
                                      << size.height());
      Preferences::TextSize = textSize;
      MainWindow* w = openDemo(false, [&](Data::CWDatabase& db) {
        addAccount(db, account);
        for (const auto& r : kImported)
          addRow(db, account, QString::fromLatin1(r[0]), QString::fromUtf8(r[1]),
                 QString::fromLatin1(r[2]).toDouble(), QString::fromUtf8(r[3]));
      });
      ASSERT_TRUE(w);
      restoreAndSize(w, size.width(), size.height());
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      clickSidebarRow(w, account);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      CustomListBox& list = *w->registerPage()->RegisterList;
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      ASSERT_EQ(list.RowCount(), 3);
      const QString shots = QStringLiteral("typed-%1-%2x%3").arg(textSize).arg(size.width()).arg(size.height());
      int opened = 0;
      QList<int> beforeTheEntry;
      {
        UI::ScopedModalHandler handler([&](QWidget* shown) {
          ++opened;
          auto* e = shown->findChild<TransactionContainer*>();
          ASSERT_TRUE(e);
          ASSERT_TRUE(QTest::qWaitFor([&] { return !e->InitialFocusTimer->isActive(); }, 20000));
          for (const auto& [field, column, typed] :
               {std::tuple{static_cast<QComboBox*>(e->PayeeCombo), c.payee, payee},
                std::tuple{static_cast<QComboBox*>(e->CategoryCombo), c.category, category}}) {
            SCOPED_TRACE(typed.toStdString());
            ASSERT_TRUE(tabTo(field));
            QCoreApplication::processEvents();
            const int untyped = list.ColumnWidthActual(column);
            const int lendable = figuresBeyondTheirCells(list);
            typeKeys(typed);
            const int need = wholeIn(*field, typed);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return list.ColumnWidthActual(column) >= std::min(need, untyped + lendable) - 2; },
                5000))
                << list.ColumnWidthActual(column) << " typed, " << untyped << " before, "
                << lendable << " beyond the figures' cells, " << need << " needed";
            screenShot("CW_TYPED_SHOTS", shots + QLatin1Char('-') + QString::number(column));
            // Left, the text still shows: it keeps its room.
            const int typedWidth = list.ColumnWidthActual(column);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(list.ColumnWidthActual(column), typedWidth) << "after the field was left";
          }
          QTest::mouseClick(e->RecordButtonsContainer1->CancelButton(), Qt::LeftButton);
        });
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(0, 0)).center());
        QCoreApplication::processEvents();
        for (int k = 0; k < list.ColumnCount(); ++k) beforeTheEntry.append(list.ColumnWidthActual(k));
        QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
      }
      ASSERT_EQ(opened, 1);
      // Closed, the entry's room goes with it.
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            for (int k = 0; k < list.ColumnCount(); ++k)
              if (list.ColumnWidthActual(k) != beforeTheEntry.value(k)) return false;
            return true;
          },
          5000))
          << widthsOf(list);
    }
}

// Two imported accounts alike, their rows with no categories, one of them with a split
// transaction more, at the larger text in de_DE at 1366×768, 1200×768 and 1024×700: the split's register
// gives its category no more than its "2 Splits" needs (or "K…") while the payees are cut, and
// its payees lose no more than that and what the figures' headings take back.
TEST_F(TypedEntryRoomTest, oneSplitCostsThePayeesOnlyWhatItsCategoryCellNeeds) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Preferences::TextSize = 2;
  const QString plain = QStringLiteral("Girokonto Stadtsparkasse");
  const QString split = QStringLiteral("Girokonto mit Splitbuchung");
  const char* const payees[] = {"Random Name Store",     "POS31AUG Kartenzahlung", "Stadtwerke Düsseldorf",
                                "Rewe Markt",            "Apotheke am Markt",      "Bäckerei Schmitz",
                                "Deutsche Bahn",         "Tankstelle Shell"};
  MainWindow* w = openDemo(false, [&](Data::CWDatabase& db) {
    for (const QString& account : {plain, split}) {
      addAccount(db, account);
      for (int i = 0; i < int(std::size(payees)); ++i)
        addRow(db, account, QDate(2025, 11, 10).addDays(i).toString(Qt::ISODate),
               QString::fromUtf8(payees[i]), i == 3 ? 1200 : -(10.0 + i));
    }
    addRow(db, split, QStringLiteral("2025-11-30"), QStringLiteral("Rewe Markt"), -106.55);
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal, Status) SELECT "
                       "(SELECT MAX(ID) FROM Transactions), ID, 50, 0 FROM Accounts WHERE Type = "
                       "10 ORDER BY ID LIMIT 2"),
        Data::CommitFlag::Yes);
  });
  ASSERT_TRUE(w);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  for (const QSize size : {QSize(1366, 768), QSize(1200, 768), QSize(1024, 700)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    restoreAndSize(w, size.width(), size.height());
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    const auto widthsIn = [&](const QString& account) {
      clickSidebarRow(w, account);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      const CustomListBox& list = *w->registerPage()->RegisterList;
      QList<int> out;
      for (int k = 0; k < list.ColumnCount(); ++k) out.append(list.ColumnWidthActual(k));
      return out;
    };
    const QList<int> was = widthsIn(plain);
    const QList<int> now = widthsIn(split);
    screenShot("CW_TYPED_SHOTS", QStringLiteral("split-%1").arg(size.width()));
    const CustomListBox& list = *w->registerPage()->RegisterList;
    const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
    const UI::ColumnRoom& category = rooms[c.category];
    ASSERT_FALSE(category.cells.isEmpty());
    ASSERT_LT(category.cells.first(), category.heading);
    std::string shown = widthsOf(list);
    if (now[c.payee] < rooms[c.payee].need) {
      EXPECT_LE(now[c.category], std::max(category.cells.first(), category.shortHeading)) << shown;
      int taken = now[c.category] - was[c.category];
      for (const int figure : {c.date, c.number, c.withdrawal, c.deposit, c.balance, c.cleared})
        taken += std::max(0, now[figure] - was[figure]);
      EXPECT_GE(now[c.payee], was[c.payee] - taken) << shown;
    }
  }
}

}  // namespace

namespace {

// A new entry (Ctrl+N) in the demo's Checking at the larger and the normal text, in a window of
// 1024×768 and one of 1366×768: its columns after each step (opened, a payee typed longer than
// every listed one, Tab on) are the columns the register's rule gives the same entry afresh (as
// it does when its rows are written again), and those it has once the window has been shrunk by
// a hand's width and grown back: the entry's layout follows from what it holds and the room it
// has, not from the steps that led there.
TEST_F(TypedEntryRoomTest, anOpenEntrysColumnsFollowFromItsStateNotItsSteps) {
  Preferences::UseTransactionForm = false;
  const QString payee = QStringLiteral("Northside Community Pharmacy and Wellness");
  for (const bool edit : {false, true})
    for (const int textSize : {2, 0})
      for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(testing::Message()
                     << (edit ? "an Edit" : "a new entry") << ", text size " << textSize << " at "
                     << size.width() << "x" << size.height());
        Preferences::TextSize = textSize;
        MainWindow* w = openDemo(false);
        ASSERT_TRUE(w);
        restoreAndSize(w, size.width(), size.height());
        ASSERT_TRUE(WindowStack::sizeSettled(w));
        clickSidebarRow(w, QStringLiteral("Checking"));
        ASSERT_TRUE(WindowStack::sizeSettled(w));
        CustomListBox& list = *w->registerPage()->RegisterList;
        const QString shots = QStringLiteral("entry-steps-%1-%2-%3x%4")
                                  .arg(edit ? "edit" : "new")
                                  .arg(textSize)
                                  .arg(size.width())
                                  .arg(size.height());
        const qint64 checking = w->CurrentAccountID();
        const auto columns = [&] {
          QList<int> out;
          for (int k = 0; k < list.ColumnCount(); ++k) out.append(list.ColumnWidthActual(k));
          return out;
        };
        int opened = 0;
        std::vector<std::string> changed;
        {
          UI::ScopedModalHandler handler([&](QWidget* shown) {
            ++opened;
            auto* e = shown->findChild<TransactionContainer*>();
            ASSERT_TRUE(e);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !e->InitialFocusTimer->isActive(); }, 20000));
            // The columns as the step left them, as the rule gives them afresh, and after the
            // window was shrunk by a hand's width (there too afresh) and grown back.
            const auto sameAfterAResize = [&](const char* step) {
              const auto differs = [&](const std::string& how, const QList<int>& was, int field) {
                QCoreApplication::processEvents();
                if (columns() != was || e->PayeeCombo->width() != field)
                  changed.push_back(step + how + testing::PrintToString(was) + " then " +
                                    testing::PrintToString(columns()) + ", the payee " +
                                    std::to_string(field) + " then " +
                                    std::to_string(e->PayeeCombo->width()));
              };
              const auto afresh = [&](const std::string& how) {
                QCoreApplication::processEvents();
                const QList<int> was = columns();
                const int field = e->PayeeCombo->width();
                UI::KeepTextsWhole(
                    list, UI::RegisterColumnRoles(list, UI::RegisterColumns::fromPreferences(),
                                                  checking));
                differs(how, was, field);
              };
              afresh(", fitted afresh: ");
              const QList<int> stepped = columns();
              const int field = e->PayeeCombo->width();
              const int width = w->width();
              resizeTo(w, width - 120);
              afresh(", shrunk, fitted afresh: ");
              resizeTo(w, width);
              differs(", shrunk and grown back: ", stepped, field);
            };
            sameAfterAResize("opened");
            screenShot("CW_TYPED_SHOTS", shots + QStringLiteral("-opened"));
            // (An Edit opened by a click on the memo: a click in the payee, as a person goes back.)
            if (edit && e->PayeeCombo->lineEdit()) {
              QLineEdit& field = *e->PayeeCombo->lineEdit();
              QTest::mouseClick(&field, Qt::LeftButton, {}, field.rect().center());
              QCoreApplication::processEvents();
            }
            ASSERT_TRUE(tabTo(e->PayeeCombo));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            typeKeys(payee);
            sameAfterAResize("the payee typed");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            sameAfterAResize("Tab on");
            screenShot("CW_TYPED_SHOTS", shots + QStringLiteral("-typed"));
            QTest::mouseClick(e->RecordButtonsContainer1->CancelButton(), Qt::LeftButton);
          });
          if (edit) {
            // The last row's, opened by a double click on its memo.
            const int row = list.RowCount() - 1;
            list.ListIndex(row);
            list.scrollTo(list.model()->index(row, 0));
            QCoreApplication::processEvents();
            const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
            const QPoint at = list.visualRect(list.model()->index(row, c.memo)).center();
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
            ASSERT_TRUE(QTest::qWaitFor([&] { return opened > 0; }, 20000));
          } else {
            QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
          }
        }
        ASSERT_EQ(opened, 1);
        EXPECT_TRUE(changed.empty()) << testing::PrintToString(changed);
      }
}

}  // namespace

namespace {

// The rooms as the rule saw them, one column a line, for a failure's message.
std::string roomsOf(const CustomListBox& list) {
  std::string out;
  const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
  for (int k = 0; k < rooms.size(); ++k) {
    const UI::ColumnRoom& r = rooms[k];
    out += "\n  " + std::to_string(k) + ": kind " + std::to_string(int(r.kind)) + " width " +
           std::to_string(list.ColumnWidthActual(k)) + " need " + std::to_string(r.need) +
           " heading " + std::to_string(r.heading) + " short " + std::to_string(r.shortHeading) +
           " least " + std::to_string(r.least) + " shortest " + std::to_string(r.shortest) +
           " widest cell " + std::to_string(r.cells.isEmpty() ? -1 : r.cells.first());
  }
  return out;
}

// A new entry (Ctrl+N) in the demo's Checking, the window maximized on screens from 1600 down
// to 1024 (en_GB, the form off): a payee typed longer than every listed one, Tab, an amount,
// Tab. The typed payee takes first what the texts hold beyond their widest cells and then the
// memos' and tags' room down to their first letter and "…" (the tags' widest cell is in a row out
// of view), so that no figure's heading is cut while a memo or tags column could still give.
TEST_F(TypedEntryRoomTest, aLongPayeeTypedCutsNoFiguresHeadingWhileATextHoldsBlankRoom) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  Preferences::UseTransactionForm = false;
  const QString payee = QStringLiteral("Harbour Road Stationery and Print Supplies");
  MainWindow* w = openDemo(false);
  ASSERT_TRUE(w);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  for (const QSize size : {QSize(0, 0), QSize(1366, 768), QSize(1024, 700), QSize(820, 600)}) {
  SCOPED_TRACE(size.width() ? testing::Message() << size.width() << "x" << size.height()
                            : testing::Message() << "maximized");
  const QString shot = QStringLiteral("long-payee-%1").arg(size.width() ? size.width() : 1600);
  if (size.width())
    restoreAndSize(w, size.width(), size.height());
  else
    maximizeAndWait(w);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  clickSidebarRow(w, QStringLiteral("Checking"));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  CustomListBox& list = *w->registerPage()->RegisterList;
  int opened = 0;
  std::string cut;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      ++opened;
      auto* e = shown->findChild<TransactionContainer*>();
      ASSERT_TRUE(e);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !e->InitialFocusTimer->isActive(); }, 20000));
      screenShot("CW_TYPED_SHOTS", shot + QStringLiteral("-opened"));
      ASSERT_TRUE(tabTo(e->PayeeCombo));
      typeKeys(payee);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCoreApplication::processEvents();
      typeKeys(QStringLiteral("12.34"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCoreApplication::processEvents();
      screenShot("CW_TYPED_SHOTS", shot + QStringLiteral("-typed"));
      const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
      // What the memos and tags hold above their shortest (its first letter and "…"), and the
      // category beyond its widest cell.
      int blank = 0;
      for (const int k : {c.category, c.tags, c.memo})
        if (k < rooms.size() && rooms[k].kind == UI::ColumnRoom::Text) {
          const UI::ColumnRoom& r = rooms[k];
          const int floor = r.shares > 0 ? std::max({r.cells.isEmpty() ? r.need : r.cells.first(),
                                                     r.shortHeading, r.narrowest})
                                         : std::max(r.shortest > 0 ? r.shortest : r.shortHeading,
                                                    r.narrowest);
          blank += std::max(0, list.ColumnWidthActual(k) - floor);
        }
      for (const int k : {c.withdrawal, c.deposit, c.balance})
        if (blank > 0 && list.ColumnWidthActual(k) < rooms[k].need)
          cut += " column " + std::to_string(k) + " cut beside " + std::to_string(blank) +
                 " blank";
      if (!cut.empty()) cut += roomsOf(list);
      QTest::mouseClick(e->RecordButtonsContainer1->CancelButton(), Qt::LeftButton);
    });
    QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
  }
  ASSERT_EQ(opened, 1);
  EXPECT_TRUE(cut.empty()) << cut;
  }
}

}  // namespace
