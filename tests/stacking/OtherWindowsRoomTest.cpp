// The room of the windows beside the main window as a user sees them under the window manager:
// Find, the reminders page and its editor, the duplicates window, Reconcile and the check lists,
// on the demo and on the long names a bank connection gives its accounts, with the main window at
// its default size, maximized and at 1024×700, with fresh settings and with an earlier run's.
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScreen>
#include <cmath>
#include <functional>

#include "OverTheOwner.h"
#include "ReconcileRoomFixture.h"
#include "WindowStack.h"
#include "checks/CheckWindows.h"
#include "data/preferences/PreferencesFile.h"
#include "datawindows/PreferencesWindow.h"
#include "entities/investments/InvestmentManagerWindow.h"
#include "entities/reminders/ReminderWindow.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "online/CoinwickConnectSetupWindow.h"
#include "reconcile/ReconcileWindow.h"
#include "reconcile/ReconcileWindow2.h"
#include "ui/ColumnMeasure.h"
#include "ui/ScreenFit.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/PushButtonDots.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

enum class MainSize { Default, Maximized, Small };

class OtherWindowsRoomTest : public ReconcileRoomTest {
 protected:
  // The main window at one of the sizes a user leaves it at, as the window manager gives it.
  static void sizeMain(MainWindow* w, MainSize size) {
    if (size == MainSize::Maximized) {
      w->showMaximized();
      // Wider than the design where the screen is; on a narrower one, as wide as the screen.
      const int room = w->screen()->availableGeometry().width();
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            return w->isMaximized() &&
                   (room > MainWindow::kDesignWidth ? w->width() > MainWindow::kDesignWidth
                                                    : w->frameGeometry().width() == room);
          },
          10000))
          << w->frameGeometry().width() << " of " << room;
    } else {
      if (w->isMaximized()) w->showNormal();
      const bool small = size == MainSize::Small;
      w->resize(small ? 1024 : MainWindow::kDesignWidth,
                small ? 700 - w->menuBar()->height() : MainWindow::kDesignHeight);
      EXPECT_TRUE(QTest::qWaitFor(
          [&] { return !w->isMaximized() && w->width() <= MainWindow::kDesignWidth; }, 10000));
    }
    (void)WindowStack::resizeSettled(w);
  }
  static QString sizeName(MainSize size) {
    switch (size) {
      case MainSize::Default:
        return QStringLiteral("default");
      case MainSize::Maximized:
        return QStringLiteral("maximized");
      case MainSize::Small:
        return QStringLiteral("1024");
    }
    return {};
  }
  // The program closed, as on quitting, and started again on what that run stored.
  void restartKeepingSettings(MainWindow* w) {
    w->close();
    QCoreApplication::processEvents();
    Preferences::SaveOptions();
    QFile file(Preferences::PreferencesFilePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    TearDown();
    SetUp();
    QFile again(Preferences::PreferencesFilePath());
    EXPECT_TRUE(again.open(QIODevice::WriteOnly));
    again.write(stored);
    again.close();
    Preferences::LoadOptions();
  }
  // Reconcile's figure boxes, help button, buttons and Select all row inside the window and
  // above its list, none over another, each button's caption whole.
  static void headWhole(const ReconcileWindow2& rec) {
    const std::vector<const QWidget*> head{
        rec.TargetBox,         rec.ClearedBox,          rec.DifferenceBox,
        rec.WithdrawalsBox,    rec.DepositsBox,         rec.HelpButton,
        rec.AddItemButton,     rec.EditItemButton,      rec.DeleteItemsButton,
        rec.MarkClearedButton, rec.MarkUnclearedButton, rec.PrintButton,
        rec.FinishLaterButton, rec.FinishNowButton,     rec.btnSelectAll,
        rec.HideClearedCheck};
    const QRect inside = rec.rect().marginsRemoved(QMargins(20, 0, 20, 0));
    for (const QWidget* a : head) {
      EXPECT_TRUE(inside.contains(a->geometry())) << a->objectName().toStdString();
      EXPECT_LT(a->geometry().bottom(), rec.RegisterList->y()) << a->objectName().toStdString();
      if (const auto* b = qobject_cast<const QPushButton*>(a); b && !b->text().isEmpty())
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 12)
            << a->objectName().toStdString();
      for (const QWidget* o : head)
        if (a < o)
          EXPECT_FALSE(a->geometry().intersects(o->geometry()))
              << a->objectName().toStdString() << " over " << o->objectName().toStdString();
    }
  }
  // Two checks of the demo's checking account waiting to be printed, for the check lists.
  static void queueChecks(Data::CWDatabase& db) {
    db.SQLExecuteSafe(
        QStringLiteral("UPDATE Transactions SET Number = 'Print check' WHERE ID IN (SELECT ID "
                       "FROM Transactions WHERE AccountID = (SELECT ID FROM Accounts WHERE "
                       "Name = 'Checking') AND Withdrawal > 0 ORDER BY TransactionDate DESC "
                       "LIMIT 3)"),
        {}, Data::CommitFlag::Yes);
  }
  static QList<qint64> idsIn(qint64 account, int count, int from) {
    QList<qint64> out;
    auto rs = app().MainDatabase->SQLSelectSafe(
        QStringLiteral("SELECT ID FROM Transactions WHERE AccountID = ? ORDER BY TransactionDate "
                       "DESC, ID LIMIT ? OFFSET ?"),
        {account, count, from});
    for (; !rs->AfterLastRow(); rs->MoveNext()) out << rs->IdxField(1).IntegerValue();
    return out;
  }
  // While a found text is cut, no text column keeps room beyond what its widest text needs and
  // the columns fill the list: the room one column holds empty is room the cut one lacks.
  static testing::AssertionResult noRoomKeptWhileATextIsCut(const CustomListBox& list) {
    const QList<int> texts{Find::kPayeeColumn, Find::kCategoryColumn, Find::kMemoColumn,
                           Find::kAccountColumn};
    const QStringList shortened = cut(list, texts);
    if (shortened.isEmpty()) return testing::AssertionSuccess();
    const std::vector<int> needs = UI::WidestCellWidths(list, {texts.begin(), texts.end()});
    for (qsizetype k = 0; k < texts.size(); ++k)
      if (list.ColumnWidthActual(texts[k]) > needs[size_t(k)])
        return testing::AssertionFailure()
               << "column " << texts[k] << " keeps room beside " << join(shortened.mid(0, 3))
               << widthsOf(list);
    if (used(list) != list.ColumnsAreaWidth())
      return testing::AssertionFailure() << "the columns take " << used(list) << " of "
                                         << list.ColumnsAreaWidth() << widthsOf(list);
    return testing::AssertionSuccess();
  }
  // Maximized and back, as the title bar's button does it, its frame back as it was.
  static void maximizeAndRestore(QWidget* window, const std::function<void()>& whileMaximized) {
    const QRect before = window->geometry();
    window->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 5000));
    EXPECT_TRUE(WindowStack::settle());
    EXPECT_TRUE(WindowStack::resizeSettled(window));
    whileMaximized();
    window->showNormal();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !window->isMaximized() && window->geometry() == before; }, 5000))
        << window->objectName().toStdString() << " stays " << window->width() << " wide";
  }
};

// The duplicates window on the long names: it grows for its pairs' payees and memos within the
// screen, its heading ends in "…" where it is cut, and once maximized and closed it opens again
// where the user had it, not as wide as the screen.
TEST_F(OtherWindowsRoomTest, theDuplicatesWindowGrowsForItsPairsAndReopensWhereTheUserHadIt) {
  MainWindow* w = openDemo(true);
  const QString name = QString::fromLatin1(kBankNames[0].second);
  const qint64 checking = accountNamed(w, name);
  const QList<qint64> fresh = idsIn(checking, 6, 0), kept = idsIn(checking, 6, 6);
  QRect normal;
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "opened again" : "first opening");
    DuplicateTransactionsWindow duplicates(checking, fresh, kept);
    UI::ScopedModalHandler handler([&](QWidget* dialog) {
      CustomListBox& list = *duplicates.TxList;
      const QRect screen = dialog->screen()->availableGeometry();
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            return cut(list, {3, 4, 5, 6, 7, 8}).isEmpty() &&
                   screen.contains(dialog->frameGeometry());
          },
          5000))
          << dialog->frameGeometry().width() << widthsOf(list)
          << join(cut(list, {3, 4, 5, 6, 7, 8}));
      allInSight(list);
      AmpersandSafeLabel& heading = *duplicates.lblAccount;
      const QString shown = heading.ShownText();
      EXPECT_LE(heading.fontMetrics().horizontalAdvance(shown), heading.contentsRect().width());
      EXPECT_TRUE(shown == name || shown.endsWith(QChar(0x2026))) << shown.toStdString();
      if (again) {
        EXPECT_EQ(dialog->geometry(), normal);
      } else {
        // The user maximizes a window the window manager has put on the screen: asked sooner,
        // the window manager's first word on the window's state comes after the maximize and
        // the window takes the maximized frame for its normal one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_TRUE(WindowStack::settle());
        QCoreApplication::processEvents();
        normal = dialog->geometry();
        dialog->showMaximized();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return dialog->isMaximized() && dialog->width() > normal.width(); }, 5000));
      }
      dialog->close();
    });
    UI::OpenWindow(&duplicates, true, false, w);
  }
}

// Reconcile on the long names, at the normal and the larger text, fresh and with a wide frame
// stored, over the main window maximized, at its design's size, at 1024 and shrunk to 820x600:
// it grows for its payees, categories, memos and tags within the screen but no wider or taller
// than its owner, its columns giving way instead and its head re-laid for a narrower owner (every
// figure box and caption whole, none over another), and stands centred on its owner as far as
// the screen lets it. A frame narrowed to its owner is stored again as the user left it.
TEST_F(OtherWindowsRoomTest, reconcileGrowsForItsRowsTextsNoWiderThanItsOwnerCentredOnIt) {
  enum class Owner { Maximized, Design, Small, Shrunk };
  const std::pair<Owner, const char*> owners[] = {{Owner::Maximized, "maximized"},
                                                  {Owner::Design, "design size"},
                                                  {Owner::Small, "1024x700"},
                                                  {Owner::Shrunk, "820x600"}};
  for (const int textSize : {0, 2}) {
    SCOPED_TRACE(textSize == 0 ? "normal text" : "larger text");
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(true);
    for (const auto& [state, stateName] : owners) {
      SCOPED_TRACE(stateName);
      if (state == Owner::Maximized) {
        maximizeAndWait(w);
      } else if (state == Owner::Shrunk) {
        restoreAndSize(w, 820, 600);
      } else {
        sizeMain(w, state == Owner::Design ? MainSize::Default : MainSize::Small);
      }
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      ASSERT_TRUE(WindowStack::settle());
      const QRect area = w->screen()->availableGeometry();
      for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "a wide frame stored" : "fresh");
        // Left nearly as wide as the screen over a larger owner, in the area's top left.
        const int storedWidth = area.width() - 40;
        Preferences::ReconcileWindowMaximized = false;
        Preferences::ReconcileWindowWidth = Preferences::kUnsetGeometry;
        if (stored) {
          Preferences::ReconcileWindowLeft = area.left() + 10;
          Preferences::ReconcileWindowTop = area.top() + 40;
          Preferences::ReconcileWindowWidth = storedWidth;
          Preferences::ReconcileWindowHeight = 600;
        }
        const QRect owner = WindowStack::nativeFrame(w);
        lookAtReconcile(w, QString::fromLatin1(kBankNames[0].second), [&](ReconcileWindow2& rec) {
          OverTheOwner::framed(&rec);
          ASSERT_TRUE(QTest::qWaitFor([&] { return rec.RegisterList->RowCount() > 0; }, 20000));
          ASSERT_TRUE(UiTest::resizeSettled(&rec));
          OverTheOwner::framed(&rec);
          CustomListBox& list = *rec.RegisterList;
          const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
          const QList<int> texts{c.payee, c.category, c.memo, c.tags};
          // As wide as its owner at most, within the screen, its head whole.
          const int frame = rec.frameGeometry().width() - rec.width();
          const int most = std::min(w->width(), area.width() - frame);
          EXPECT_LE(rec.width(), most) << "owner " << w->width();
          EXPECT_LE(rec.height(), w->height());
          headWhole(rec);
          if (stored) {
            EXPECT_EQ(rec.width(), std::min(storedWidth, most)) << "owner " << w->width();
          } else {
            EXPECT_GE(rec.width(), std::min(1011, most));
            // Grown until its texts are whole or it is as wide as it may be (over a maximized
            // owner, the screen less the frame it was placed by before the window manager drew
            // its own); a sideways scroll only there.
            const QMargins guess = UI::FrameNotYetKnown();
            const int atMost = most - std::max(0, guess.left() + guess.right() - frame);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return cut(list, texts).isEmpty() || rec.width() >= atMost; }, 5000))
                << rec.width() << " of " << most << widthsOf(list)
                << join(cut(list, texts).mid(0, 6));
            if (rec.width() < atMost) allInSight(list);
          }
          EXPECT_TRUE(OverTheOwner::whereItsOwnerIs(&rec, owner));
          screenShot("CW_PLACING_SHOTS", QStringLiteral("reconcile-text%1-%2-%3")
                                             .arg(textSize)
                                             .arg(QString::fromLatin1(stateName))
                                             .arg(stored ? "stored" : "fresh"));
        });
        // Closed as it opened: the frame the user left is kept, not the one narrowed to a
        // smaller owner.
        if (stored) EXPECT_EQ(int(Preferences::ReconcileWindowWidth), storedWidth);
      }
    }
    TearDown();
    SetUp();
  }
}

// Find closed maximized opens again where the user had it before, not as wide as the screen.
TEST_F(OtherWindowsRoomTest, findClosedMaximizedOpensAgainWhereTheUserHadIt) {
  MainWindow* w = openDemo(false);
  w->SwitchPage(PageNavigation::kRegister, accountNamed(w, QStringLiteral("Checking")), -1, false);
  app()._EditFind_Action();
  FindWindow* find = findInSight();
  ASSERT_TRUE(find);
  const QRect normal = find->geometry();
  find->showMaximized();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return find->isMaximized() && find->width() > normal.width(); }, 5000));
  find->close();
  QCoreApplication::processEvents();
  app()._EditFind_Action();
  // The closed one is out of sight: the one in sight is the new one.
  FindWindow* again = findInSight();
  ASSERT_TRUE(again);
  // The window manager places it when it likes: wait for the place, then say where it is.
  (void)QTest::qWaitFor([&] { return again->geometry() == normal; }, 5000);
  EXPECT_EQ(again->geometry(), normal);
  again->close();
}

// Find as a new user met it on the long names, the main window at 1024x700: every row, among
// them both halves of a transfer to a sub-account whose name is longer than half the screen (its
// category in one row, its account in the other). Maximized by the user for it, that name ends
// in "…", and the memos and the other names beside it read whole rather than the two long
// columns keeping room that only one row of each needs.
TEST_F(OtherWindowsRoomTest, findGivesOneLongNameOnlyWhatTheOtherTextsLeave) {
  MainWindow* w = openDemo(true);
  sizeMain(w, MainSize::Small);
  w->SwitchPage(PageNavigation::kRegister,
                accountNamed(w, QString::fromLatin1(kBankNames[0].second)), -1, false);
  QCoreApplication::processEvents();
  app()._EditFind_Action();
  FindWindow* find = findInSight();
  ASSERT_TRUE(find);
  const QRect screen = find->screen()->availableGeometry();
  find->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return find->isMaximized() && find->frameGeometry().width() >= screen.width() - 2; },
      5000))
      << find->frameGeometry().width();
  findBetween(find, QDate(2000, 1, 1), QDate(2030, 12, 31));
  CustomListBox& list = *find->TxList;
  EXPECT_TRUE(QTest::qWaitFor([&] { return list.RowCount() > 0; }, 5000));
  (void)WindowStack::resizeSettled(find);
  for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
  // The frame as the window manager drew it, its borders included, stays on the screen. The
  // toolkit's own frame may keep a normal window's border widths after the window manager has
  // dropped them for the maximized frame, so the window manager's figure is read.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const QRect drawn = WindowStack::nativeFrame(find);
        return !drawn.isEmpty() && WindowStack::nativeWorkArea().contains(drawn);
      },
      5000))
      << WindowStack::nativeFrame(find).x() << "+" << WindowStack::nativeFrame(find).width();
  // On the default screen the fixture's sub-account is the one name too long for the screen.
  // Narrower, the bank's other long names no longer fit beside it either (at 1366 the list has
  // 1308, the other columns take 574 of them, and the 734 left do not hold the card's long name
  // in both Category and Account): that name is cut among them, and the rule below still holds.
  const QString longest = QString::fromLatin1(kBankNames[1].second) + QLatin1Char(':') +
                          QString::fromLatin1(kBankNames[2].second);
  const QStringList shortened = cut(
      list, {Find::kPayeeColumn, Find::kCategoryColumn, Find::kMemoColumn, Find::kAccountColumn});
  EXPECT_FALSE(shortened.isEmpty()) << "no text short of room" << widthsOf(list);
  if (screen.width() >= 1600) {
    for (const QString& text : shortened)
      EXPECT_TRUE(text.endsWith(longest)) << text.toStdString() << widthsOf(list);
  } else {
    EXPECT_TRUE(std::any_of(shortened.begin(), shortened.end(),
                            [&](const QString& text) { return text.endsWith(longest); }))
        << join(shortened.mid(0, 6)) << widthsOf(list);
  }
  EXPECT_TRUE(noRoomKeptWhileATextIsCut(list));
  allInSight(list);
  find->close();
}

// Find's frame over searches as a user leaves it: opened in the middle, or where an earlier run
// left it, a search leaves it as it is; resized or moved by the user, it keeps that size and
// place over the next search.
TEST_F(OtherWindowsRoomTest, findKeepsThePlaceAndTheSizeTheUserGaveIt) {
  for (const bool bankNames : {false, true}) {
    SCOPED_TRACE(bankNames ? "bank names" : "demo");
    MainWindow* w = openDemo(bankNames);
    const qint64 checking = accountNamed(
        w, bankNames ? QString::fromLatin1(kBankNames[0].second) : QStringLiteral("Checking"));
    for (const bool earlierRun : {false, true}) {
      SCOPED_TRACE(earlierRun ? "an earlier run's settings" : "fresh settings");
      if (earlierRun) {
        restartKeepingSettings(w);
        w = openDemo(bankNames);
      }
      w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
      QCoreApplication::processEvents();
      app()._EditFind_Action();
      FindWindow* find = findInSight();
      ASSERT_TRUE(find);
      EXPECT_TRUE(WindowStack::settle());
      const QRect screen = find->screen()->availableGeometry();
      // Shown as a user first sees it: framed, its frame wholly on the screen. Until then the
      // platform window's place may still be the one before the window manager framed it.
      const auto framed = [&] {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
              return find->frameGeometry() != find->geometry() &&
                     screen.contains(find->frameGeometry());
            },
            5000))
            << find->frameGeometry().x() << "," << find->frameGeometry().y() << " "
            << find->frameGeometry().width() << "x" << find->frameGeometry().height();
      };
      framed();
      // The window in sight now: a new one once the first is closed.
      const auto settled = [&] {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return find->TxList->RowCount() > 0 && screen.contains(find->frameGeometry()); },
            5000))
            << find->frameGeometry().x() << "," << find->frameGeometry().y() << " "
            << find->frameGeometry().width() << "x" << find->frameGeometry().height();
        (void)WindowStack::resizeSettled(find);
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
      };
      const int frameRight = find->frameGeometry().right() - find->geometry().right();
      const QRect opened = find->geometry();
      findBetween(find, QDate(2000, 1, 1), QDate(2030, 12, 31));
      settled();
      EXPECT_EQ(find->geometry(), opened) << "as it opened";
      // Moved by the user to the screen's left quarter, at a width of the user's own: 700, or
      // narrower where the screen's right edge held the search to 700 already.
      find->showNormal();
      const int userWidth = find->width() == 700 ? 680 : 700;
      // Moved by its frame, as a drag moves it: set by its inside, the window manager put it a
      // title bar lower, below a short screen's bottom.
      const QPoint userPlace(screen.left() + screen.width() / 4, find->frameGeometry().y());
      find->move(userPlace);
      find->resize(userWidth, find->height());
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            return find->width() == userWidth && find->frameGeometry().topLeft() == userPlace;
          },
          5000));
      (void)WindowStack::resizeSettled(find);
      const QRect userFrame = find->geometry();
      QTest::mouseClick(find->FindButton, Qt::LeftButton);
      settled();
      EXPECT_EQ(find->geometry(), userFrame) << "resized by the user";
      find->close();
      QCoreApplication::processEvents();
      // Only moved: opened anew (over the main window, at the size the user gave the closed
      // one), then moved and searched.
      app()._EditFind_Action();
      find = findInSight();
      ASSERT_TRUE(find);
      EXPECT_TRUE(WindowStack::settle());
      framed();
      // To the screen's middle, or as far right as its frame stays on a narrow screen: moved by
      // its frame, its top kept, as a drag along the title bar moves it.
      const int frameWidth = find->frameGeometry().width();
      const QPoint to(std::min(screen.left() + screen.width() / 2, screen.right() + 1 - frameWidth),
                      find->frameGeometry().y());
      find->move(to);
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return std::abs(find->frameGeometry().x() - to.x()) <= 1 + frameRight; }, 5000));
      const QRect moved = find->geometry();
      findBetween(find, QDate(2000, 1, 1), QDate(2030, 12, 31));
      settled();
      EXPECT_EQ(find->geometry(), moved) << "moved by the user";
      find->close();
      QCoreApplication::processEvents();
    }
    TearDown();
    SetUp();
  }
}

// Find keeps the width it opened with over a search, its columns giving way inside it, and its
// criteria share that width with the list: no band beside them stays empty. At the main
// window's three sizes, with fresh settings and with what an earlier run stored, on the demo and
// on the long names.
TEST_F(OtherWindowsRoomTest, findKeepsItsWidthAndItsCriteriaAndColumnsShareIt) {
  for (const bool bankNames : {false, true}) {
    MainWindow* w = openDemo(bankNames);
    for (const bool earlierRun : {false, true}) {
      if (earlierRun) {
        restartKeepingSettings(w);
        w = openDemo(bankNames);
      }
      const qint64 checking = accountNamed(
          w, bankNames ? QString::fromLatin1(kBankNames[0].second) : QStringLiteral("Checking"));
      for (const MainSize size : {MainSize::Default, MainSize::Maximized, MainSize::Small}) {
        SCOPED_TRACE((QStringLiteral("%1, %2, %3")
                          .arg(bankNames ? QStringLiteral("bank names") : QStringLiteral("demo"),
                               earlierRun ? QStringLiteral("an earlier run's settings")
                                          : QStringLiteral("fresh settings"),
                               sizeName(size)))
                         .toStdString());
        sizeMain(w, size);
        w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
        QCoreApplication::processEvents();
        app()._EditFind_Action();
        FindWindow* find = findInSight();
        ASSERT_TRUE(find);
        const int opened = find->width();
        findBetween(find, QDate(2000, 1, 1), QDate(2030, 12, 31));
        CustomListBox& list = *find->TxList;
        const QRect screen = find->screen()->availableGeometry();
        const QList<int> texts{Find::kPayeeColumn, Find::kCategoryColumn, Find::kMemoColumn,
                               Find::kAccountColumn};
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return list.RowCount() > 0 && screen.contains(find->frameGeometry()); }, 5000))
            << find->frameGeometry().x() << "+" << find->frameGeometry().width() << widthsOf(list)
            << join(cut(list, texts).mid(0, 6));
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
        EXPECT_EQ(find->width(), opened);
        // The dates, numbers and amounts whole: the texts give way.
        EXPECT_TRUE(cut(list, {Find::kDateColumn, Find::kNumberColumn, Find::kAmountColumn})
                        .isEmpty())
            << widthsOf(list);
        // No text keeps room it does not need while another is cut.
        EXPECT_TRUE(noRoomKeptWhileATextIsCut(list));
        // The criteria's right column, the amount range's second field, the popup beside it
        // and the buttons end at the list's right edge.
        const int edge = list.geometry().right();
        EXPECT_EQ(find->width() - 1 - edge, 20);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 find->PayeeCheck, find->PayeeCombo, find->CategoryCombo, find->chkAccount,
                 find->pmAccount, find->FindButton, find->AmountField2, find->TypePopup})
          EXPECT_EQ(control->geometry().right(), edge) << control->objectName().toStdString();
        // The left column's fields, the date range's second one among them, end where the
        // right column's gap begins; each range's two fields share their column.
        EXPECT_EQ(find->PayeeCombo->x() - find->NumberCombo->geometry().right() - 1, 19);
        EXPECT_EQ(find->EndDate->geometry().right(), find->NumberCombo->geometry().right());
        EXPECT_LE(std::abs(find->StartDate->width() - find->EndDate->width()), 1);
        EXPECT_LE(std::abs(find->AmountField1->width() - find->AmountField2->width()), 1);
        allInSight(list);
        find->close();
        QCoreApplication::processEvents();
      }
    }
    TearDown();
    SetUp();
  }
}

// Ctrl+F in a register as a new user goes: Find opens over the main window as wide as the file's
// names need; closed as it opened, Preferences > Appearance > Larger, Ctrl+F again: it opens as
// wide as the names need at Larger, as a Find never opened before does, and again after a
// restart. Sized by the user, that size comes back at the next Ctrl+F and after a restart; every
// time centred over the main window, also after the main window shrank to 820x600 and moved.
TEST_F(OtherWindowsRoomTest, findTakesItsFirstWidthAgainUntilTheUserSizesItAndOpensOverItsOwner) {
  using OverTheOwner::framed;
  using OverTheOwner::whereItsOwnerIs;
  MainWindow* w = openDemo(false);
  ASSERT_TRUE(w);
  const auto inRegister = [&] {
    clickSidebarRow(w, QStringLiteral("Checking"));
    activate(w);
    EXPECT_TRUE(WindowStack::settle());
  };
  const auto ctrlF = [&](const QString& shot) -> FindWindow* {
    // As a person presses it: once the main window stands framed where it comes to rest (after
    // a start it is put again by the border the window manager gives it), as the program knows.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return WindowStack::sizeSettled(w) && w->frameGeometry() == WindowStack::nativeFrame(w);
        },
        10000));
    QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
    FindWindow* find = findInSight();
    if (!find) return nullptr;
    framed(find);
    const QRect owner = WindowStack::nativeFrame(w);
    EXPECT_TRUE(whereItsOwnerIs(find, owner))
        << shot.toStdString() << ", the main window's frame " << owner.x() << "," << owner.y()
        << " " << owner.width() << "x" << owner.height();
    screenShot("CW_FIND_SHOTS", shot);
    return find;
  };
  const auto closed = [](FindWindow* find) {
    find->close();
    QCoreApplication::processEvents();
  };
  const auto larger = [] {
    UI::ScopedModalHandler choose([](QWidget* shown) {
      auto* prefs = qobject_cast<PreferencesWindow*>(shown);
      ASSERT_TRUE(prefs);
      prefs->tabMain->setCurrentIndex(1);
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return !prefs->isAnimating() && prefs->LargerRadio->isVisible(); }, 20000));
      QTest::mouseClick(prefs->LargerRadio, Qt::LeftButton, {},
                        QPoint(8, prefs->LargerRadio->height() / 2));
      ASSERT_TRUE(prefs->LargerRadio->isChecked());
      prefs->OKCancelButtonsContainer1->OKButton()->click();
    });
    app().HandleToolsOptions();
  };
  // The size a Find never opened before takes now.
  const auto freshSize = [&] {
    const Preferences::Frame kept{Preferences::FindWindowLeft, Preferences::FindWindowTop,
                                  Preferences::FindWindowWidth, Preferences::FindWindowHeight};
    Preferences::FindWindowWidth = Preferences::FindWindowHeight = Preferences::kUnsetGeometry;
    QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
    FindWindow* find = findInSight();
    const QSize size = find ? find->size() : QSize();
    if (find) closed(find);
    Preferences::FindWindowLeft = kept.left;
    Preferences::FindWindowTop = kept.top;
    Preferences::FindWindowWidth = kept.width;
    Preferences::FindWindowHeight = kept.height;
    return size;
  };

  inRegister();
  FindWindow* find = ctrlF(QStringLiteral("find first, normal text"));
  ASSERT_TRUE(find);
  const int normalWidth = find->width();
  // Its designed height, or the screen's room where that is less.
  const int height = find->height();
  EXPECT_GT(normalWidth, Find::kDesignedWidth);
  closed(find);

  larger();
  inRegister();
  // As wide as the names need at Larger and taller by what its criteria's rows grew, where the
  // screen has the room.
  const QSize largerSize = freshSize();
  const int largerWidth = largerSize.width();
  EXPECT_GE(largerSize.height(), height);
  // On a screen of 1280 and more the demo's names need another width at Larger; on a smaller one
  // both are the screen's room.
  if (w->screen()->availableGeometry().width() >= 1280)
    ASSERT_NE(largerWidth, normalWidth) << "the text size changes no first width here";
  find = ctrlF(QStringLiteral("find again at Larger"));
  ASSERT_TRUE(find);
  EXPECT_EQ(find->size(), largerSize) << "the frame the program chose came back";
  closed(find);
  restartKeepingSettings(w);
  w = openDemo(false);
  inRegister();
  find = ctrlF(QStringLiteral("find at Larger after a restart"));
  ASSERT_TRUE(find);
  EXPECT_EQ(find->size(), largerSize) << "after a restart";

  // Sized by the user, by its frame as a drag of its corner sizes it.
  find->resize(800, 560);
  ASSERT_TRUE(QTest::qWaitFor([&] { return find->size() == QSize(800, 560); }, 10000));
  (void)WindowStack::resizeSettled(find);
  closed(find);
  find = ctrlF(QStringLiteral("find at the user's size"));
  ASSERT_TRUE(find);
  EXPECT_EQ(find->size(), QSize(800, 560)) << "the user's size";
  closed(find);
  // The main window shrunk to 820x600 and moved to the screen's lower right.
  restoreAndSize(w, 820, 600);
  const QRect area = w->screen()->availableGeometry();
  w->move(area.bottomRight() -
          QPoint(w->frameGeometry().width() + 20, w->frameGeometry().height() + 10));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  inRegister();
  find = ctrlF(QStringLiteral("find at the user's size, the main window shrunk and moved"));
  ASSERT_TRUE(find);
  EXPECT_EQ(find->size(), QSize(800, 560)) << "the main window shrunk and moved";
  closed(find);
  restartKeepingSettings(w);
  w = openDemo(false);
  inRegister();
  find = ctrlF(QStringLiteral("find at the user's size after a restart"));
  ASSERT_TRUE(find);
  EXPECT_EQ(find->size(), QSize(800, 560)) << "the user's size after a restart";
  closed(find);
}

// Print Checks' list of the checks to print and Verify Checks, with a payee longer than their
// room: the numbers, dates and amounts whole, the payees taking the rest to the list's edge, the
// long one ending in "…" there and no free room beside it.
// The bank-connection setup with long names on both sides of a link (an account named as the
// bank names it): the window grows for the names within the screen, as the other lists' windows
// do, rather than cut every one of them at its default size.
TEST_F(OtherWindowsRoomTest, theConnectSetupGrowsForLongNamesOnBothSidesOfALink) {
  MainWindow* w = openDemo(true, [](Data::CWDatabase& db) {
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeAccountID = '101' WHERE Name = ?"),
                      {QString::fromLatin1(kBankNames[0].second)}, Data::CommitFlag::Yes);
  });
  ASSERT_TRUE(w);
  QList<CWConnect::Record> records;
  int id = 200;
  for (const char* name : {"Brokerage 3333", "Car loan 5555", "Card 9876", "Checking 1234",
                           "Life 1111", "Phone 2222"}) {
    const QString own = QString::fromLatin1(name);
    records.append({{"id", QString::number(id++)},
                    {"providerAccountId", "9001"},
                    {"name", own},
                    {"owner", "Pat Doe"},
                    {"number", "xxxx" + own.right(4)},
                    {"type", "bank"},
                    {"balance", "10.00"}});
  }
  records[3]["id"] = QStringLiteral("101");
  bool seen = false;
  UI::ScopedModalHandler handler([&](QWidget* window) {
    auto* setup = qobject_cast<CoinwickConnectSetupWindow*>(window);
    if (!setup) return;
    seen = true;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(setup));
    const int opened = setup->width();
    // The rows the service's reply lists, the checking account linked.
    setup->PopulateAccounts(records);
    EXPECT_TRUE(setup->RowCompleted(3));
    CustomListBox& list = *setup->AccountList;
    const QRect screen = setup->screen()->availableGeometry();
    // Opened as wide as a small screen, it has no room to grow: the names are cut there.
    const bool openedAtScreenWidth = setup->frameGeometry().width() >= screen.width() - 2;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return screen.contains(setup->frameGeometry()) &&
                 (cut(list, {0, 2}).isEmpty() ||
                  (openedAtScreenWidth && setup->frameGeometry().width() >= screen.width() - 2));
        },
        5000))
        << setup->width() << widthsOf(list) << join(cut(list, {0, 2}));
    if (!openedAtScreenWidth) {
      EXPECT_GT(setup->width(), opened);
    }
    setup->close();
  });
  w->_ToolsCoinwickConnectSetup_Action();
  EXPECT_TRUE(seen);
}

TEST_F(OtherWindowsRoomTest, theCheckListsGiveAPayeeCutInAnEllipsisEveryPointLeft) {
  const QString water =
      QStringLiteral("City Water and Sewer Department of the County of Riverside");
  MainWindow* w = openDemo(false, [&](Data::CWDatabase& db) {
    queueChecks(db);
    db.SQLExecuteSafe(QStringLiteral("UPDATE Payees SET Name = ? WHERE ID = (SELECT PayeeID FROM "
                                     "Transactions WHERE Number = 'Print check' LIMIT 1)"),
                      {water}, Data::CommitFlag::Yes);
  });
  const qint64 checking = accountNamed(w, QStringLiteral("Checking"));
  w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
  QCoreApplication::processEvents();
  const auto expectFilled = [&](const CustomListBox& list, const std::vector<int>& figures,
                                int payee, const char* step) {
    SCOPED_TRACE(step);
    bool found = false;
    for (int row = 0; row < list.RowCount(); ++row)
      found = found || list.CellRef(row, payee) == water;
    EXPECT_TRUE(found);
    figuresTakeTheirTexts(list, figures, {payee}, {payee});
    EXPECT_FALSE(cut(list, {payee}).isEmpty()) << widthsOf(list);
  };
  QStringList seen;
  {
    UI::ScopedModalHandler handler([&](QWidget* dialog) {
      seen << QString::fromLatin1(dialog->metaObject()->className());
      if (auto* print = qobject_cast<Checks::PrintChecksWindow*>(dialog)) {
        print->SelectedRadio->click();
        print->SelectButton->click();
      } else if (auto* select = qobject_cast<Checks::SelectChecksWindow*>(dialog)) {
        expectFilled(*select->List, {1, 3}, 2, "select checks");
      }
      dialog->close();
    });
    app()._FilePrintChecks_Action();
  }
  EXPECT_EQ(seen, (QStringList{"Checks::PrintChecksWindow", "Checks::SelectChecksWindow"}));
  Checks::VerifyChecksWindow verify;
  verify.Populate(idsIn(checking, 12, 0));
  bool verified = false;
  UI::ScopedModalHandler handler([&](QWidget* dialog) {
    verified = true;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog)) << "the verify window never showed";
    expectFilled(*verify.List, {1, 2, 4}, 3, "verify checks");
    dialog->hide();
  });
  UI::OpenWindow(&verify, true, false, w);
  EXPECT_TRUE(verified);
}

// Waits until the window manager has framed the window and answered every place and size the
// program (or a test standing in for the user) asked of it: the X server holds its area where
// and as large as the program has it, its frame around it.
testing::AssertionResult framedAsItSays(QWidget* window) {
  if (!QTest::qWaitForWindowExposed(window)) return testing::AssertionFailure() << "never shown";
  const auto answered = [&] {
    if (!WindowStack::settle()) return false;
    QCoreApplication::processEvents();
    const QRect frame = WindowStack::nativeFrame(window);
    return !frame.isEmpty() && frame.size() == window->frameGeometry().size() &&
           WindowStack::placeOnScreen(window) == window->geometry().topLeft();
  };
  // Twice, so an answer to an earlier request still on its way cannot pass for the last.
  if (QTest::qWaitFor(answered, 10000) && QTest::qWaitFor(answered, 10000))
    return testing::AssertionSuccess();
  const QRect frame = WindowStack::nativeFrame(window), at = window->frameGeometry();
  return testing::AssertionFailure()
         << "framed at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
         << frame.height() << ", the program has it at " << at.x() << "," << at.y() << " "
         << at.width() << "x" << at.height();
}

// Pictures of the screen as the user sees it, for looking at (never compared), written to
// CW_WINDOW_PICTURES.
// The portfolio opened by its button on the demo's brokerage register, at the normal text size
// and then at the larger ones, reopened after the first stored its own width: every figure whole,
// and a name cut only while no figure column keeps room beyond its widest text, heading
// included, the columns filling the list without scrolling sideways; where it scrolls all the
// same (820×600 at Larger), every name keeps its first three letters.
TEST_F(OtherWindowsRoomTest, thePortfolioGivesItsNamesWhatTheFiguresLeave) {
  const auto nameLeast = [](const CustomListBox& list) {
    return std::min(UI::ShortHeadingWidth(list, 1, 3), UI::ColumnMeasures().widest(list, {1})[0]);
  };
  for (const int textSize : {0, 1, 2}) {
    SCOPED_TRACE("text size " + std::to_string(textSize));
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false);
    sizeMain(w, MainSize::Default);
    w->SwitchPage(PageNavigation::kRegister, accountNamed(w, QStringLiteral("Brokerage")), -1,
                  false);
    QCoreApplication::processEvents();
    int opened = 0;
    {
      UI::ScopedModalHandler handler([&](QWidget* dialog) {
        auto* portfolio = qobject_cast<InvestmentManagerWindow*>(dialog);
        if (!portfolio) return;
        ++opened;
        EXPECT_TRUE(framedAsItSays(portfolio));
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
        const CustomListBox& list = *portfolio->InvestmentList;
        EXPECT_GT(list.RowCount(), 1);
        const QList<int> figures{0, 2, 3, 4, 5, 6, 7};
        // Their cells' widest texts, headings left out.
        const std::vector<int> needs = UI::ColumnMeasures().widest(list, {0, 2, 3, 4, 5, 6, 7});
        const std::vector<int> withHeadings =
            UI::WidestCellWidths(list, {0, 2, 3, 4, 5, 6, 7});
        int figuresNeed = 0, headingsNeed = 0;
        for (qsizetype k = 0; k < figures.size(); ++k) {
          figuresNeed += needs[size_t(k)];
          headingsNeed += withHeadings[size_t(k)];
          EXPECT_GE(list.ColumnWidthActual(figures[k]), needs[size_t(k)])
              << "column " << figures[k] << widthsOf(list);
        }
        if (figuresNeed + nameLeast(list) > list.ColumnsAreaWidth()) {
          // Scrolling sideways all the same (820x600 at Larger): a name keeps its first three
          // letters and "…" as a register's payee does, so the securities are told apart by
          // more than a letter, and takes no more than that.
          EXPECT_EQ(list.ColumnWidthActual(1), nameLeast(list))
              << "figures need " << figuresNeed << " of " << list.ColumnsAreaWidth() << ", cut "
              << join(cut(list, {1})) << widthsOf(list);
        } else if (headingsNeed + nameLeast(list) > list.ColumnsAreaWidth()) {
          // The figures' headings give way to the names' first letters (820x600 at Large),
          // nothing scrolling.
          EXPECT_GE(list.ColumnWidthActual(1), nameLeast(list)) << widthsOf(list);
          allInSight(list);
        } else {
          EXPECT_TRUE(whole(list, figures));
          if (!cut(list, {1}).isEmpty()) {
            for (qsizetype k = 0; k < figures.size(); ++k)
              EXPECT_LE(list.ColumnWidthActual(figures[k]),
                        std::max(needs[size_t(k)], list.HeadingWidthNeeded(figures[k])))
                  << "column " << figures[k] << " keeps room beside " << join(cut(list, {1}))
                  << widthsOf(list);
            EXPECT_EQ(used(list), list.ColumnsAreaWidth())
                << widthsOf(list) << " in a window " << portfolio->width() << " wide";
            // However narrow, the names' heading still reads its first letter.
            QFont bold = list.listFont();
            bold.setBold(true);
            const int margins =
                list.HeadingWidthNeeded(1) -
                int(std::ceil(QFontMetricsF(bold).horizontalAdvance(list.Heading(1))));
            EXPECT_NE(QFontMetrics(bold).elidedText(list.Heading(1), Qt::ElideRight,
                                                    list.ColumnWidthActual(1) - margins),
                      QString(QChar(0x2026)))
                << widthsOf(list);
          }
          allInSight(list);
        }
        // Widened for another account's figures, it stays over the main window, as it opened.
        const auto overTheMainWindow = [&] {
          const QRect frame = WindowStack::nativeFrame(portfolio),
                      owner = WindowStack::nativeFrame(w), room = WindowStack::nativeWorkArea();
          const std::string at = QStringLiteral("%1,%2 %3x%4 over a main window centred at %5")
                                     .arg(frame.x())
                                     .arg(frame.y())
                                     .arg(frame.width())
                                     .arg(frame.height())
                                     .arg(owner.center().x())
                                     .toStdString();
          EXPECT_TRUE(room.contains(frame)) << at;
          if (frame.left() > room.left() + 1 && frame.right() < room.right() - 1)
            EXPECT_LE(std::abs(frame.center().x() - owner.center().x()), 6) << at;
          // Centred on it up and down as every other window is, title bar counted.
          if (frame.top() > room.top() + 1 && frame.bottom() < room.bottom() - 1)
            EXPECT_LE(std::abs(frame.center().y() - owner.center().y()), 1)
                << at << ", owner's centre at y " << owner.center().y();
        };
        overTheMainWindow();
        for (int i = 0; i < portfolio->AccountPopup->count(); ++i) {
          SCOPED_TRACE(portfolio->AccountPopup->itemText(i).toStdString());
          portfolio->AccountPopup->setCurrentIndex(i);
          EXPECT_TRUE(framedAsItSays(portfolio));
          for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
          overTheMainWindow();
        }
        screenShot("CW_SHOTS",
                   QStringLiteral("portfolio-%1").arg(portfolio->screen()->size().width()));
        dialog->close();
      });
      w->registerPage()->PortfolioButton->Push();
    }
    EXPECT_EQ(opened, 1);
  }
}

// The portfolio opened by its button on the demo's brokerage register after a quit and a
// start again, at each text size: a width it chose itself at the normal size is chosen again
// for the texts, as a fresh start chooses it (its names whole unless it takes the screen's
// room), about the centre it had; a width the user dragged holds, its columns giving way.
TEST_F(OtherWindowsRoomTest, thePortfolioChoosesItsOwnWidthAgainAtEachTextSizeAndKeepsTheUsers) {
  const auto withPortfolio = [&](MainWindow* w,
                                 const std::function<void(InvestmentManagerWindow&)>& look) {
    sizeMain(w, MainSize::Default);
    w->SwitchPage(PageNavigation::kRegister, accountNamed(w, QStringLiteral("Brokerage")), -1,
                  false);
    QCoreApplication::processEvents();
    int opened = 0;
    UI::ScopedModalHandler handler([&](QWidget* dialog) {
      auto* portfolio = qobject_cast<InvestmentManagerWindow*>(dialog);
      if (!portfolio) return;
      ++opened;
      EXPECT_TRUE(framedAsItSays(portfolio));
      for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
      look(*portfolio);
      dialog->close();
    });
    w->registerPage()->PortfolioButton->Push();
    EXPECT_EQ(opened, 1);
  };
  const auto atRoom = [](InvestmentManagerWindow& p) {
    return WindowStack::nativeFrame(&p).width() >= WindowStack::nativeWorkArea().width() - 1;
  };
  const auto at = [](InvestmentManagerWindow& p) {
    const QRect f = WindowStack::nativeFrame(&p);
    return QStringLiteral(" at %1,%2 %3x%4")
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .toStdString();
  };
  int fresh[3] = {};
  for (const int textSize : {0, 1, 2}) {
    SCOPED_TRACE("fresh, text size " + std::to_string(textSize));
    TearDown();
    SetUp();
    Preferences::TextSize = textSize;
    withPortfolio(openDemo(false), [&](InvestmentManagerWindow& p) {
      fresh[textSize] = p.width();
      EXPECT_TRUE(atRoom(p) || cut(*p.InvestmentList, {1}).isEmpty())
          << join(cut(*p.InvestmentList, {1})) << at(p);
      // The headings in the rows' size, each whole above its column.
      EXPECT_EQ(p.InvestmentList->header()->font().pointSize(), p.InvestmentList->CustomTextSize);
      EXPECT_TRUE(headingsWhole(*p.InvestmentList, {0, 2, 3, 4, 5, 6, 7}))
          << join(cut(*p.InvestmentList, {0, 2, 3, 4, 5, 6, 7})) << at(p);
    });
  }
  EXPECT_GT(fresh[2], fresh[0]);
  for (const bool dragged : {false, true})
    for (const int textSize : {0, 1, 2}) {
      SCOPED_TRACE((dragged ? "dragged" : "its own width") + std::string(", text size ") +
                   std::to_string(textSize));
      TearDown();
      SetUp();
      Preferences::TextSize = 0;
      MainWindow* w = openDemo(false);
      int kept = 0, centre = 0;
      withPortfolio(w, [&](InvestmentManagerWindow& p) {
        if (dragged) {
          // The user's drag of the right edge, as the window manager reports it.
          p.resize(p.width() + 40, p.height());
          EXPECT_TRUE(framedAsItSays(&p));
          EXPECT_EQ(p.width(), fresh[0] + 40);
        }
        kept = p.width();
        centre = WindowStack::nativeFrame(&p).center().x();
      });
      restartKeepingSettings(w);
      Preferences::TextSize = textSize;
      withPortfolio(openDemo(false), [&](InvestmentManagerWindow& p) {
        if (dragged) {
          EXPECT_EQ(p.width(), kept) << at(p);
          // Its figures whole; at a text size above the one it was dragged at, its headings in
          // the rows' size may lack room in it: a heading beyond its figures then yields, down
          // to its first letter and "…", only while the names read first are cut.
          const CustomListBox& list = *p.InvestmentList;
          const QList<int> figures = {0, 2, 3, 4, 5, 6, 7};
          const QStringList cuts = cut(list, figures);
          EXPECT_TRUE(QStringList(cuts).filter(QStringLiteral("heading/")) == cuts ||
                      cuts.isEmpty())
              << join(cuts) << at(p) << widthsOf(list);
          for (const int c : figures)
            if (cuts.contains(QStringLiteral("heading/%1: %2").arg(c).arg(list.Heading(c)))) {
              EXPECT_FALSE(cut(list, {1}).isEmpty()) << "column " << c << at(p);
              EXPECT_GE(list.ColumnWidthActual(c), UI::ShortHeadingWidth(list, c)) << c;
            }
        } else {
          EXPECT_EQ(p.width(), fresh[textSize]) << at(p);
          EXPECT_TRUE(atRoom(p) || cut(*p.InvestmentList, {1}).isEmpty())
              << join(cut(*p.InvestmentList, {1})) << at(p);
          const QRect frame = WindowStack::nativeFrame(&p), room = WindowStack::nativeWorkArea();
          if (frame.left() > room.left() + 1 && frame.right() < room.right() - 1)
            EXPECT_LE(std::abs(frame.center().x() - centre), 2) << at(p);
        }
        screenShot("CW_SHOTS", QStringLiteral("portfolio-%1-%2-%3")
                                   .arg(p.screen()->size().width())
                                   .arg(dragged ? QStringLiteral("dragged") : QStringLiteral("own"))
                                   .arg(textSize));
      });
    }
}

TEST_F(OtherWindowsRoomTest, picture_theWindowsBesideTheMainWindow) {
  const QString folder = qEnvironmentVariable("CW_WINDOW_PICTURES", QStringLiteral("/tmp"));
  QDir().mkpath(folder);
  for (const bool bankNames : {false, true})
    for (const bool earlierRun : {false, true}) {
      MainWindow* w = openDemo(bankNames, queueChecks);
      const qint64 checking = accountNamed(
          w, bankNames ? QString::fromLatin1(kBankNames[0].second) : QStringLiteral("Checking"));
      for (const MainSize size : {MainSize::Default, MainSize::Maximized, MainSize::Small}) {
        sizeMain(w, size);
        const auto shot = [&](QWidget* window, const QString& name) {
          window->raise();
          window->activateWindow();
          // A picture maker asserts nothing: the picture shows what came.
          (void)QTest::qWaitFor([&] { return window->isActiveWindow(); }, 3000);
          for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
          (void)WindowStack::settle();
          window->repaint();
          QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(
              QStringLiteral("%1-%2-%3-%4.png")
                  .arg(name, bankNames ? QStringLiteral("bank") : QStringLiteral("demo"),
                       earlierRun ? QStringLiteral("earlier") : QStringLiteral("fresh"),
                       sizeName(size))));
        };
        // The reminders page, and the editor of its first reminder.
        w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
        (void)WindowStack::resizeSettled(w);
        shot(w, QStringLiteral("reminders"));
        {
          UI::ScopedModalHandler handler([&](QWidget* dialog) {
            if (auto* editor = qobject_cast<ReminderWindow*>(dialog)) {
              // The longest account name the chooser offers.
              QComboBox& source = *editor->SourceAccountPopup;
              int longest = 0;
              for (int i = 0; i < source.count(); ++i)
                if (source.itemText(i).size() > source.itemText(longest).size()) longest = i;
              source.setCurrentIndex(longest);
              shot(dialog, QStringLiteral("reminder-editor"));
            }
            dialog->close();
          });
          w->remindersPage()->ReminderList->ListIndex(0);
          w->remindersPage()->EditReminderButton->Push();
        }
        // Find, as opened and maximized, over the checking account's register.
        w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
        QCoreApplication::processEvents();
        app()._EditFind_Action();
        if (FindWindow* find = findInSight()) {
          AutoCompleteTextfield_Class& category = *find->CategoryCombo;
          for (int i = 0; i < category.count(); ++i)
            if (category.itemText(i).startsWith(QLatin1String("Transfer")))
              category.setCurrentIndex(i);
          findBetween(find, QDate(2000, 1, 1), QDate(2030, 12, 31));
          EXPECT_TRUE(QTest::qWaitFor([&] { return find->TxList->RowCount() > 0; }, 5000));
          (void)WindowStack::settle();
          shot(find, QStringLiteral("find"));
          if (size == MainSize::Maximized) {
            maximizeAndRestore(find, [&] { shot(find, QStringLiteral("find-maximized")); });
          }
          find->close();
        }
        // The duplicates window over pairs of the checking account's rows.
        {
          const QList<qint64> fresh = idsIn(checking, 6, 0), kept = idsIn(checking, 6, 6);
          DuplicateTransactionsWindow duplicates(checking, fresh, kept);
          UI::ScopedModalHandler handler([&](QWidget* dialog) {
            shot(dialog, QStringLiteral("duplicates"));
            if (size == MainSize::Maximized) {
              maximizeAndRestore(dialog,
                                 [&] { shot(dialog, QStringLiteral("duplicates-maximized")); });
            }
            dialog->close();
          });
          UI::OpenWindow(&duplicates, true, false, w);
        }
        // Reconcile.
        {
          UI::ScopedModalHandler handler([&](QWidget* dialog) {
            if (answerReconcilePrompt(dialog)) return;
            shot(dialog, QStringLiteral("reconcile"));
            if (size == MainSize::Maximized) {
              maximizeAndRestore(dialog,
                                 [&] { shot(dialog, QStringLiteral("reconcile-maximized")); });
            }
            dialog->close();
          });
          w->registerPage()->ReconcileButton->Push();
        }
        // Print Checks, its list of the checks to print, and Verify Checks.
        {
          UI::ScopedModalHandler handler([&](QWidget* dialog) {
            if (auto* print = qobject_cast<Checks::PrintChecksWindow*>(dialog)) {
              shot(dialog, QStringLiteral("print-checks"));
              print->SelectedRadio->click();
              print->SelectButton->click();
            } else {
              shot(dialog, QStringLiteral("select-checks"));
            }
            dialog->close();
          });
          app()._FilePrintChecks_Action();
        }
        {
          Checks::VerifyChecksWindow verify;
          verify.Populate(idsIn(checking, 12, 0));
          UI::ScopedModalHandler handler([&](QWidget* dialog) {
            shot(dialog, QStringLiteral("verify-checks"));
            dialog->hide();
          });
          UI::OpenWindow(&verify, true, false, w);
        }
      }
      if (earlierRun) {
        TearDown();
        SetUp();
      } else {
        restartKeepingSettings(w);
      }
    }
}

}  // namespace
