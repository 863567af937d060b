// The room of Reconcile's list and the Accounts page's under the window manager: a text is cut
// only where no other column keeps room beyond its own texts, on the demo and on the long names
// a bank connection gives the accounts, with fresh settings and with a payee width the user
// dragged narrow in the register.
#include <QScopeGuard>
#include <QScreen>

#include "ReconcileRoomFixture.h"
#include "WindowStack.h"
#include "entities/investments/InvestmentManagerWindow.h"
#include "ui/Openers.h"
#include "mainwindow/accounts/AccountsListFill.h"
#include "mainwindow/pages/AccountsPage.h"
#include "ui/ColumnMeasure.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class ListsRoomTest : public ReconcileRoomTest {
 protected:
  // A picture of the window, when asked for (CW_SHOTS names the folder).
  static void shot(QWidget* window, const QString& name) {
    if (const QString dir = qEnvironmentVariable("CW_SHOTS"); !dir.isEmpty())
      window->grab().save(dir + u'/' + name + QStringLiteral(".png"));
  }
  // A payee, category, memo or tag is cut only by more than the other texts hold beyond the
  // widest cell each shows whole in any row (its heading one of them) and its least.
  static void reconcileCutsOnlyWhereNoTextHoldsRoom(const ReconcileWindow2& reconcile) {
    const CustomListBox& list = *reconcile.RegisterList;
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const QList<int> texts{c.payee, c.category, c.memo, c.tags};
    const auto cells = [&](int column) {
      std::vector<int> out{list.HeadingWidthNeeded(column)};
      for (int row = 0; row < list.RowCount(); ++row)
        if (!list.CellRef(row, column).isEmpty())
          out.push_back(list.CellWidthNeeded(row, column, size(list)));
      std::sort(out.begin(), out.end());
      return out;
    };
    const auto least = [&](int column) {
      if (column == c.memo || column == c.tags) return UI::ShortHeadingWidth(list, column);
      const int heading = list.HeadingWidthNeeded(column);
      return column == c.payee
                 ? std::max(heading, std::min(cells(column).back(), UI::PayeeLeastWidth(list, column)))
                 : heading;
    };
    const auto blank = [&](int column) {
      const int width = list.ColumnWidthActual(column);
      int shown = 0;
      for (const int cell : cells(column))
        if (cell <= width) shown = cell;
      return std::max(0, width - std::max(shown, least(column)));
    };
    for (const int column : texts) {
      const int width = list.ColumnWidthActual(column);
      int lack = 0;
      for (const int cell : cells(column))
        if (cell > width) {
          lack = cell - width;
          break;
        }
      if (lack == 0) continue;
      int pool = 0;
      for (const int other : texts)
        if (other != column) pool += blank(other);
      EXPECT_GT(lack, pool) << "column " << column << " lacks " << lack << " beside " << pool
                            << " points that show nothing" << widthsOf(list);
    }
    allInSight(list);
  }
};

// Reconcile over the first account: the payees take the room before the categories, memos and
// tags keep more than their texts need, whether or not the register's payee was dragged narrow.
TEST_F(ListsRoomTest, reconcileGivesTheRoomToItsCutPayeesFirst) {
  struct Case {
    bool bankNames;
    qint64 registerPayee;  // the register's payee width; 114 is the default (none dragged)
  };
  for (const Case& k : {Case{false, 114}, Case{false, 60}, Case{true, 114}, Case{true, 60}}) {
    SCOPED_TRACE(testing::Message()
                 << "long names " << k.bankNames << ", payee " << k.registerPayee);
    MainWindow* w = openDemo(k.bankNames);
    // As a drag of the register's payee edge leaves it.
    Preferences::PayeeColumnWidth = k.registerPayee;
    const QString account =
        k.bankNames ? QString::fromLatin1(kBankNames[0].second) : QStringLiteral("Checking");
    lookAtReconcile(w, account, [&](ReconcileWindow2& reconcile) {
      CustomListBox& list = *reconcile.RegisterList;
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      const QList<int> others{c.category, c.memo, c.tags};
      const QRect screen = reconcile.screen()->availableGeometry();
      // Settled: grown for its texts, or as wide as the screen lets it.
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            return cut(list, {c.payee}).isEmpty() ||
                   reconcile.frameGeometry().width() >= screen.width() - 2;
          },
          5000))
          << widthsOf(list) << join(cut(list, {c.payee}).mid(0, 4));
      // A payee cut only where every other text column is no wider than its texts need.
      if (!cut(list, {c.payee}).isEmpty()) {
        for (const int other : others)
          EXPECT_LE(list.ColumnWidthActual(other), UI::MeasuredNeed(list, other).value_or(0))
              << "column " << other << widthsOf(list);
      }
      // The # as in the register: as wide as its numbers (its heading included), no blank
      // beside the texts.
      if (list.ColumnWidthActual(c.number) > 0) {
        EXPECT_LE(list.ColumnWidthActual(c.number), UI::WidestCellWidths(list, {c.number})[0])
            << "a blank #" << widthsOf(list);
      }
      EXPECT_FALSE(list.ColumnWidthChosen(c.payee)) << "the register's drag is not this list's";
      allInSight(list);
      shot(&reconcile, QStringLiteral("reconcile-%1-%2").arg(k.bankNames).arg(k.registerPayee));
    });
    TearDown();
    SetUp();
  }
}

// The Accounts page at the default size, maximized and at 1024×700: a name is cut only once the
// figures beside it have given up what their headings take beyond their texts, and no figure is.
TEST_F(ListsRoomTest, accountsPageNamesTakeWhatTheFiguresHeadingsLeave) {
  for (const bool bankNames : {false, true})
    for (const int size : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "long names " << bankNames << ", size " << size);
      MainWindow* w = openDemo(bankNames);
      if (size == 1) {
        w->showMaximized();
        EXPECT_TRUE(QTest::qWaitFor([&] { return wideAsTheScreen(w); }, 10000));
      } else if (size == 2) {
        w->resize(1024, 700 - w->menuBar()->height());
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->width() == 1024; }, 10000));
      }
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
      CustomListBox& list = *w->accountsPage()->AccountsList;
      openEveryFolder(list);
      QCoreApplication::processEvents();
      using namespace AccountsList;
      const QList<int> figures{kBalanceColumn, kClearedColumn, kReconcileColumn, kCreditColumn};
      EXPECT_TRUE(QTest::qWaitFor(
          [&] { return cut(list, figures).filter(QRegularExpression("^\\d")).isEmpty(); }, 3000))
          << join(cut(list, figures).mid(0, 6)) << widthsOf(list);
      if (!cut(list, {kAccountColumn}).isEmpty()) {
        for (const int c : {kClearedColumn, kReconcileColumn, kCreditColumn}) {
          int widest = UI::ShortHeadingWidth(list, c);
          for (int row = 0; row < list.RowCount(); ++row)
            widest = std::max(widest, list.CellWidthNeeded(row, c, this->size(list)));
          EXPECT_LE(list.ColumnWidthActual(c), widest) << "column " << c << widthsOf(list);
        }
      } else if (size == 0 && !bankNames) {
        // With room for all, every heading whole.
        EXPECT_TRUE(cut(list, figures).isEmpty()) << join(cut(list, figures));
      }
      // A heading is cut only while no column keeps room beyond what its rows show: the names
      // beside figures (a folder's caption runs over its empty cells), each figure's widest
      // text or its heading.
      const auto headingCut = [&] {
        for (const int c : figures)
          if (list.ColumnWidthActual(c) < list.HeadingWidthNeeded(c)) return true;
        return false;
      };
      if (headingCut()) {
        QList<int> needs(kColumnCount, 0);
        for (int c = kBalanceColumn; c < kColumnCount; ++c) needs[c] = list.HeadingWidthNeeded(c);
        for (int row = 0; row < list.RowCount(); ++row) {
          bool besideFigure = false;
          for (int c = kBalanceColumn; c < kColumnCount; ++c) {
            if (list.CellRef(row, c).isEmpty()) continue;
            besideFigure = true;
            needs[c] = std::max(needs[c], list.CellWidthNeeded(row, c, this->size(list)));
          }
          if (besideFigure)
            needs[kAccountColumn] = std::max(
                needs[kAccountColumn], list.CellWidthNeeded(row, kAccountColumn, this->size(list)));
        }
        for (int c = 0; c < kColumnCount; ++c)
          EXPECT_LE(list.ColumnWidthActual(c), needs[c])
              << "column " << c << " keeps room beside a cut heading" << widthsOf(list);
      }
      allInSight(list);
      shot(w, QStringLiteral("accounts-%1-%2").arg(bankNames).arg(size));
      TearDown();
      SetUp();
    }
}

// The one rule through each list a user meets, at the sizes they met it: a checking register
// whose categories are empty at 1280×800, the demo's checking in Russian at 1024×700, the
// brokerage register at 1280×800 and in a window shrunk to 820×600, Reconcile at 1024 wide, the
// reminders at 820×600 and the Portfolio beside a 1366 window. Every figure's cells whole;
// beside a payee, security, category or description that is cut, no text wider than its texts
// and no empty column wider than its heading's first letter and "…"; no figure's heading wider
// than its figures while a text that does not yield its heading is under it.
TEST_F(ListsRoomTest, everyListKeepsOneRuleAtTheSizesAUserMeetsIt) {
  const auto sized = [&](MainWindow* w, int width, int height) {
    restoreAndSize(w, width, height);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
  };
  const auto registerRule = [&](MainWindow* w, const QString& account, bool investment) {
    clickSidebarRow(w, account);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const CustomListBox& list = *w->registerPage()->RegisterList;
    // (The # is bounded: a long word there ends in "…"; an investment's actions are texts.)
    QList<int> texts{c.payee, c.category, c.memo};
    if (!investment) texts << c.tags;
    if (investment) texts << c.number;
    oneRuleHolds(list, {c.date, c.withdrawal, c.deposit, c.balance, c.cleared}, texts,
                 {c.payee, c.category}, {c.memo, c.tags});
    return c;
  };
  {
    SCOPED_TRACE("checking, its categories empty, at 1280x800");
    MainWindow* w = openDemo(false, [](Data::CWDatabase& db) {
      db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET CategoryID = NULL"),
                        Data::CommitFlag::Yes);
      db.SQLExecuteSafe(QStringLiteral("DELETE FROM Splits"), Data::CommitFlag::Yes);
    });
    sized(w, 1280, 800);
    const UI::RegisterColumns c = registerRule(w, QStringLiteral("Checking"), false);
    const CustomListBox& list = *w->registerPage()->RegisterList;
    ASSERT_TRUE(allEmpty(list, c.category));
    if (!cut(list, {c.payee}).filter(QRegularExpression("^\\d")).isEmpty()) {
      EXPECT_LE(list.ColumnWidthActual(c.category), UI::ShortHeadingWidth(list, c.category))
          << widthsOf(list);
    }
    shot(w, QStringLiteral("rule-checking-empty-categories-1280"));
    TearDown();
    SetUp();
  }
  {
    SCOPED_TRACE("checking in Russian at 1024x700");
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
    MainWindow* w = openDemo(false);
    sized(w, 1024, 700);
    registerRule(w, QStringLiteral("Checking"), false);
    shot(w, QStringLiteral("rule-checking-ru-1024"));
    TearDown();
    SetUp();
  }
  for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{820, 600}}) {
    SCOPED_TRACE(testing::Message() << "brokerage at " << width << "x" << height);
    MainWindow* w = openDemo(false);
    sized(w, width, height);
    registerRule(w, QStringLiteral("Brokerage"), true);
    shot(w, QStringLiteral("rule-brokerage-%1").arg(width));
    TearDown();
    SetUp();
  }
  {
    SCOPED_TRACE("reconcile at 1024");
    MainWindow* w = openDemo(false);
    lookAtReconcile(w, QStringLiteral("Checking"), [&](ReconcileWindow2& reconcile) {
      // As the user sizes it: 1024 wide with its frame.
      const int width = 1024 - (reconcile.frameGeometry().width() - reconcile.width());
      reconcile.resize(width, reconcile.height());
      EXPECT_TRUE(QTest::qWaitFor([&] { return reconcile.width() == width; }, 5000))
          << reconcile.width();
      EXPECT_TRUE(WindowStack::sizeSettled(&reconcile));
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      oneRuleHolds(*reconcile.RegisterList, {c.date, c.withdrawal, c.deposit, c.cleared},
                   {c.payee, c.category, c.memo, c.tags}, {c.payee, c.category},
                   {c.memo, c.tags});
      shot(&reconcile, QStringLiteral("rule-reconcile-1024"));
    });
    TearDown();
    SetUp();
  }
  {
    SCOPED_TRACE("reminders at 820x600");
    MainWindow* w = openDemo(false);
    sized(w, 820, 600);
    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    oneRuleHolds(*w->remindersPage()->ReminderList, {0, 2}, {1, 3}, {1}, {3});
    shot(w, QStringLiteral("rule-reminders-820"));
    TearDown();
    SetUp();
  }
  {
    SCOPED_TRACE("portfolio beside a 1366 window");
    MainWindow* w = openDemo(false);
    sized(w, 1366, 768);
    bool seen = false;
    UI::ScopedModalHandler handler([&](QWidget* window) {
      auto* portfolio = qobject_cast<InvestmentManagerWindow*>(window);
      if (!portfolio) return;
      seen = true;
      QCoreApplication::processEvents();
      CustomListBox& list = *portfolio->InvestmentList;
      EXPECT_GT(list.RowCount(), 2);
      oneRuleHolds(list, {2, 3, 4, 5, 6, 7}, {1}, {1});
      // Grown for its names while the screen has room, as Reconcile is.
      EXPECT_TRUE(QTest::qWaitFor([&] { return whole(list, {1}); }, 5000))
          << whole(list, {1}).message() << widthsOf(list);
      shot(portfolio, QStringLiteral("rule-portfolio-1366"));
      portfolio->close();
    });
    UI::OpenPortfolio();
    EXPECT_TRUE(seen);
    TearDown();
    SetUp();
  }
}


// Reconcile over Checking as a user meets it: as it opens over the design's window, over one
// shrunk to 820×600 (as wide as it inside its frame), sized 1011 wide and maximized, at each
// text size, with every row and with the cleared ones hidden. The tags of a transfer
// ("Reimbursable, Tax") or a category ("Entertainment:Movies") are cut only where no other text
// holds room beyond the widest cell it shows whole in any row, in view or not (its heading one
// of them), a payee's ten characters and the memo's and tags' first letter and "…" kept.
TEST_F(ListsRoomTest, reconcileCutsNoTagWhileThePayeesOrCategoriesHoldRoomThatShowsNothing) {
  enum class At { Opened, SmallOwner, Sized1011, Maximized };
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  const struct {
    const char* name;
    At at;
    const char* locale;
    bool hideCleared;
  } states[] = {
      {"as it opens", At::Opened, "en_US", false},
      {"over an 820x600 owner", At::SmallOwner, "en_US", false},
      {"over an 820x600 owner, Dutch", At::SmallOwner, "nl_NL", false},
      {"over an 820x600 owner, the cleared rows hidden", At::SmallOwner, "en_US", true},
      {"sized 1011 wide", At::Sized1011, "en_US", false},
      {"sized 1011 wide, the cleared rows hidden", At::Sized1011, "en_US", true},
      {"maximized", At::Maximized, "en_US", false},
  };
  for (const auto& state : states)
    for (const int textSize : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << state.name << ", text size " << textSize);
      QLocale::setDefault(QLocale(QString::fromLatin1(state.locale)));
      Preferences::TextSize = textSize;
      MainWindow* w = openDemo(false);
      if (state.at == At::SmallOwner) {
        // 820×600 with its frame, as the user sized it.
        restoreAndSize(w, 820 - (w->frameGeometry().width() - w->width()), 600);
        EXPECT_TRUE(WindowStack::sizeSettled(w));
      }
      lookAtReconcile(w, QStringLiteral("Checking"), [&](ReconcileWindow2& reconcile) {
        EXPECT_TRUE(WindowStack::sizeSettled(&reconcile));
        if (state.at == At::Sized1011) {
          reconcile.resize(1011, reconcile.height());
          EXPECT_TRUE(QTest::qWaitFor([&] { return reconcile.width() == 1011; }, 5000))
              << reconcile.width();
        } else if (state.at == At::Maximized) {
          reconcile.showMaximized();
          EXPECT_TRUE(QTest::qWaitFor([&] { return wideAsTheScreen(&reconcile); }, 10000));
        }
        if (state.hideCleared) {
          const int before = reconcile.RegisterList->RowCount();
          QTest::mouseClick(reconcile.HideClearedCheck, Qt::LeftButton, {},
                            QPoint(8, reconcile.HideClearedCheck->height() / 2));
          EXPECT_TRUE(QTest::qWaitFor(
              [&] { return reconcile.RegisterList->RowCount() < before; }, 5000));
          QCoreApplication::processEvents();
        }
        EXPECT_TRUE(WindowStack::sizeSettled(&reconcile));
        if (state.at == At::SmallOwner) {
          EXPECT_LE(reconcile.frameGeometry().width(), w->frameGeometry().width());
        }
        reconcileCutsOnlyWhereNoTextHoldsRoom(reconcile);
        shot(&reconcile, QStringLiteral("reconcile-tags-%1-%2-%3%4")
                             .arg(reconcile.width())
                             .arg(textSize)
                             .arg(QLatin1String(state.locale))
                             .arg(state.hideCleared ? "-uncleared" : ""));
      });
      TearDown();
      SetUp();
    }
}

// Reconcile over Checking at the larger text in de_DE and en_US, over an owner shrunk to 820×575
// (a 1024×768 screen's): while a payee is under its ten characters, no figure's column keeps room
// beyond its widest figure in any row (its heading gives way down to it first).
TEST_F(ListsRoomTest, reconcileKeepsNoRoomBesideItsFiguresWhileAPayeeIsUnderItsLeast) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const char* locale : {"de_DE", "en_US"}) {
    SCOPED_TRACE(locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    Preferences::TextSize = 2;
    MainWindow* w = openDemo(false);
    restoreAndSize(w, 820 - (w->frameGeometry().width() - w->width()), 575);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    lookAtReconcile(w, QStringLiteral("Checking"), [&](ReconcileWindow2& reconcile) {
      EXPECT_TRUE(WindowStack::sizeSettled(&reconcile));
      const CustomListBox& list = *reconcile.RegisterList;
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
      ASSERT_GT(rooms.size(), c.payee);
      const UI::ColumnRoom& payee = rooms[c.payee];
      const int payeeWidth = list.ColumnWidthActual(c.payee);
      if (payeeWidth < std::min(payee.need, payee.least))
        for (const int k : {c.withdrawal, c.deposit})
          if (rooms[k].kind == UI::ColumnRoom::Whole && rooms[k].shortHeading > 0) {
            EXPECT_LE(list.ColumnWidthActual(k), rooms[k].shortHeading)
                << "column " << k << " beside a payee " << payeeWidth << widthsOf(list);
          }
      shot(&reconcile, QStringLiteral("reconcile-larger-%1").arg(QLatin1String(locale)));
    });
    TearDown();
    SetUp();
  }
}

}  // namespace
