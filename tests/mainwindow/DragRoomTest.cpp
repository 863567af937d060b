// A payee the user drags wide in the register at 1280×800 keeps that width wherever the list has
// the room it was dragged in or more, and gives way in less before another text is cut: in the
// register refilled, in another account and back, in the next run; back in its room it comes
// back. The forecast's list, the investment register and another account's register share its
// width but hold columns (or texts) of their own: there it stands only beside every other text
// whole, in any room.
#include <QHeaderView>
#include <QScopeGuard>
#include <functional>

#include "ColumnsRoomFixture.h"
#include "data/preferences/SettingsTable.h"
#include "forecast/BalanceForecastWindow.h"
#include "forecast/BalanceForecastWindow2.h"
#include "ui/DragRoom.h"
#include "ui/WindowOpening.h"
#include "ui/controls/MyBevelButton.h"

namespace {

enum class Shown { Refill, AnotherAccount, Restart, Forecast, Investment };
enum class Room { Equal, Smaller, Larger };

const char* nameOf(Shown s) {
  switch (s) {
    case Shown::Refill:
      return "the register refilled";
    case Shown::AnotherAccount:
      return "another account and back";
    case Shown::Restart:
      return "the next run";
    case Shown::Forecast:
      return "the forecast";
    case Shown::Investment:
      return "the investment register";
  }
  return "";
}

class DragRoomTest : public ColumnsRoomTest {
 protected:
  static void sizeWindow(QWidget* w, QSize size) {
    w->resize(size);
    (void)QTest::qWaitFor([&] { return w->size() == size; }, 10000);
    EXPECT_TRUE(UiTest::resizeSettled(w));
  }
  static void openRegister(MainWindow* w, const QString& account) {
    w->SwitchPage(PageNavigation::kRegister, accountNamed(w, account), -1, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(UiTest::resizeSettled(w));
  }
  static RegisterListBox& registerList(MainWindow* w) { return *w->registerPage()->RegisterList; }
  // The window closed as on quitting, and the program started again on the demo with every
  // setting that run left, as its preferences file carries them.
  MainWindow* restart(MainWindow* w) {
    w->close();
    QCoreApplication::processEvents();
    QList<std::pair<const Preferences::Setting*, std::optional<QString>>> left;
    for (const Preferences::Setting& s : Preferences::allSettings())
      left.append({&s, Preferences::settingText(s)});
    TearDown();
    SetUp();
    for (const auto& [setting, text] : left)
      if (text && !text->isEmpty()) Preferences::assignSettingText(*setting, *text);
    return openDemo(false);
  }
  // The forecast of the account whose register is shown, as its button opens it.
  static BalanceForecastWindow2* openForecast(MainWindow* w) {
    UI::ScopedModalHandler handler([](QWidget* shown) {
      if (auto* prompt = qobject_cast<BalanceForecastWindow*>(shown))
        prompt->OKCancelButtonsContainer1->OKButton()->click();
    });
    w->registerPage()->ForecastButton->Push();
    const QList<BalanceForecastWindow2*> windows =
        BalanceForecastWindow2::WindowsOf(app().MainDatabase.get());
    EXPECT_EQ(windows.size(), 1);
    if (windows.isEmpty()) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(windows.first(), 20000));
    EXPECT_TRUE(UiTest::resizeSettled(windows.first()));
    return windows.first();
  }
  // The forecast's window sized so that its list has `room`.
  static void forecastRoom(BalanceForecastWindow2* f, int room) {
    const CustomListBox& list = *f->ForecastList;
    sizeWindow(f, QSize(f->width() + room - UI::DragRoomOf(list), f->height()));
    EXPECT_EQ(UI::DragRoomOf(list), room);
  }
  static QList<int> widthsNow(const CustomListBox& list) {
    QList<int> out;
    for (int col = 0; col < list.ColumnCount(); ++col) out << list.ColumnWidthActual(col);
    return out;
  }
  // The columns shown, the payee and the # left out (its long bank words end in "…" at its
  // bound whatever the drag).
  static QList<int> others(const CustomListBox& list, const UI::RegisterColumns& c) {
    QList<int> out;
    for (int col = 0; col < list.ColumnCount(); ++col)
      if (col != c.payee && col != c.number && list.ColumnWidthActual(col) > 0) out << col;
    return out;
  }
  // In less room than the drag's: no wider than the drag, and no room beyond its widest text
  // (heading included) while another text is cut.
  static void givesWayBeforeAnotherIsCut(const CustomListBox& list, int dragged) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const int payee = list.ColumnWidthActual(c.payee);
    EXPECT_LE(payee, dragged) << widthsOf(list);
    const int widest =
        std::max(UI::WidestCellWidths(list, {c.payee})[0], list.HeadingWidthNeeded(c.payee));
    if (payee > widest) {
      EXPECT_TRUE(whole(list, others(list, c))) << widthsOf(list);
    }
  }
  // In a list that shares the width but is another: as in less room, and as dragged wherever
  // the list holds every other column's widest text beside it.
  static void standsOnlyBesideTheOthersWhole(const CustomListBox& list, int dragged) {
    givesWayBeforeAnotherIsCut(list, dragged);
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    int others = 0;
    for (int col = 0; col < list.ColumnCount(); ++col)
      if (col != c.payee && list.ColumnWidthActual(col) > 0)
        others += std::max(UI::WidestCellWidths(list, {col})[0], list.HeadingWidthNeeded(col));
    if (others + dragged <= list.ColumnsAreaWidth()) {
      EXPECT_EQ(list.ColumnWidthActual(c.payee), dragged) << widthsOf(list);
    }
  }
  // The payee's edge dragged `by` wider, as the mouse drags it; answers its width.
  static int dragPayee(MainWindow* w, int by) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const int dragged = registerList(w).ColumnWidthActual(c.payee) + by;
    registerList(w).header()->resizeSection(c.payee, dragged);
    registerList(w).viewport()->repaint();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preferences::PayeeColumnWidth == dragged; }, 5000));
    return dragged;
  }
  // The register `reopen` shows (after Visa's) as it lays out with no drag in the settings, the
  // payee at its designed 114; the drag put back after.
  static void laidOutAsUndragged(MainWindow* w, const std::function<RegisterListBox*()>& reopen) {
    const QList<int> shown = widthsNow(registerList(w));
    const qint64 width = Preferences::PayeeColumnWidth;
    Preferences::PayeeColumnWidth = 114;
    openRegister(w, QStringLiteral("Visa"));
    EXPECT_EQ(widthsNow(*reopen()), shown) << widthsOf(registerList(w));
    Preferences::PayeeColumnWidth = width;
    openRegister(w, QStringLiteral("Visa"));
    reopen();
  }
  static void laidOutAsUndragged(MainWindow* w, const QString& account) {
    laidOutAsUndragged(w, [&] {
      openRegister(w, account);
      return &registerList(w);
    });
  }
  // The payee's heading edge dragged `by` with the mouse, as the user drags it; answers the
  // width the settings then keep.
  static int mouseDragPayee(MainWindow* w, int by) {
    CustomListBox& list = registerList(w);
    const int payee = UI::RegisterColumns::fromPreferences().payee;
    const qint64 before = Preferences::PayeeColumnWidth;
    QHeaderView& header = *list.header();
    const QPoint at(header.sectionViewportPosition(payee) + header.sectionSize(payee) - 1,
                    header.height() / 2);
    QWidget* viewport = header.viewport();
    QTest::mouseMove(viewport, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(viewport, at + QPoint(by * step / 4, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at + QPoint(by, 0));
    list.viewport()->repaint();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preferences::PayeeColumnWidth != before; }, 5000));
    QCoreApplication::processEvents();
    return int(Preferences::PayeeColumnWidth);
  }
};

const QSize kDragged(1280, 800);

TEST_F(DragRoomTest, aDraggedPayeeHoldsInItsRoomAndGivesWayInLessWhereverItsWidthIsShown) {
  const struct {
    Room room;
    QList<QSize> sizes;  // the main window's; the forecast's list takes the same difference
  } rooms[] = {{Room::Equal, {kDragged}},
               {Room::Larger, {QSize(1600, 1000)}},
               {Room::Smaller, {QSize(1200, 800), QSize(1024, 700), QSize(820, 600)}}};
  for (const Shown shown :
       {Shown::Refill, Shown::AnotherAccount, Shown::Restart, Shown::Forecast, Shown::Investment})
    for (const auto& r : rooms) {
      SCOPED_TRACE(nameOf(shown));
      SCOPED_TRACE(int(r.room));
      MainWindow* w = openDemo(false);
      sizeWindow(w, kDragged);
      openRegister(w, QStringLiteral("Checking"));
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      // 150 wider: room to spare at 1280.
      const int dragged = dragPayee(w, 150);
      ASSERT_EQ(Preferences::PayeeColumnWidth, dragged);
      const int madeIn = UI::DragRoomOf(registerList(w));
      EXPECT_EQ(Preferences::PayeeColumnRoom, madeIn);

      // Where it is shown, `size` being the main window's (the forecast's list `size` less
      // the window's 1280 narrower or wider than the drag's room).
      BalanceForecastWindow2* forecast = nullptr;
      const auto show = [&](QSize size) -> CustomListBox& {
        if (shown == Shown::Forecast) {
          if (!forecast) forecast = openForecast(w);
          forecastRoom(forecast, madeIn + size.width() - kDragged.width());
          return *forecast->ForecastList;
        }
        if (shown == Shown::Restart) w = restart(w);
        sizeWindow(w, size);
        switch (shown) {
          case Shown::Refill:
            w->RefreshRegister();
            QCoreApplication::processEvents();
            break;
          case Shown::AnotherAccount:
            openRegister(w, QStringLiteral("Visa"));
            openRegister(w, QStringLiteral("Checking"));
            break;
          case Shown::Restart:
            openRegister(w, QStringLiteral("Checking"));
            break;
          case Shown::Investment:
            openRegister(w, QStringLiteral("Brokerage"));
            break;
          case Shown::Forecast:
            break;
        }
        return registerList(w);
      };
      // In the room it was dragged in or more, as a width kept without its room (one an older
      // version stored) holds: the register as it lays out without it, and as dragged where the
      // others leave it the room (the investment's securities give back for its headings).
      const auto holds = [&](const CustomListBox& list) {
        if (shown == Shown::Forecast) return standsOnlyBesideTheOthersWhole(list, dragged);
        // Another account's register: the drag is Checking's.
        if (shown == Shown::Investment) return laidOutAsUndragged(w, QStringLiteral("Brokerage"));
        EXPECT_EQ(list.ColumnWidthActual(c.payee), dragged) << widthsOf(list);
        const QList<int> kept = widthsNow(list);
        const QString account =
            w->CurrentAccountID() == accountNamed(w, QStringLiteral("Brokerage"))
                ? QStringLiteral("Brokerage")
                : QStringLiteral("Checking");
        Preferences::PayeeColumnRoom = 0;
        openRegister(w, QStringLiteral("Visa"));
        openRegister(w, account);
        EXPECT_EQ(kept, widthsNow(list)) << widthsOf(list);
        Preferences::PayeeColumnRoom = madeIn;
        openRegister(w, QStringLiteral("Visa"));
        openRegister(w, account);
      };
      for (const QSize size : r.sizes) {
        SCOPED_TRACE(size.width());
        const CustomListBox& list = show(size);
        if (r.room == Room::Smaller && shown != Shown::Forecast && shown != Shown::Investment)
          givesWayBeforeAnotherIsCut(list, dragged);
        else
          holds(list);
        // The user's width and its room stay for a wider window.
        EXPECT_EQ(Preferences::PayeeColumnWidth, dragged);
        EXPECT_EQ(Preferences::PayeeColumnRoom, madeIn);
      }
      // Back in the room it was dragged in, as dragged.
      holds(show(kDragged));
      if (forecast) forecast->close();
      TearDown();
      SetUp();
    }
}

// As a new user did: the payee's edge dragged from 681 to 900 in Checking at 1280×800, then
// the forecast opened from its button at the size it opens at. Its payees hold no name that
// wide: its categories and memos read whole first, the register as dragged.
TEST_F(DragRoomTest, aPayeeDraggedWideInTheRegisterLeavesTheForecastsTextsWhole) {
  MainWindow* w = openDemo(false);
  sizeWindow(w, kDragged);
  openRegister(w, QStringLiteral("Checking"));
  const int dragged = dragPayee(w, 219);
  const int madeIn = UI::DragRoomOf(registerList(w));
  BalanceForecastWindow2* forecast = openForecast(w);
  ASSERT_TRUE(forecast);
  // Under the window manager its list opened 33 wider than the register's.
  forecastRoom(forecast, madeIn + 33);
  const CustomListBox& list = *forecast->ForecastList;
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  EXPECT_TRUE(whole(list, others(list, c))) << widthsOf(list);
  EXPECT_GE(list.ColumnWidthActual(c.payee), UI::WidestCellWidths(list, {c.payee})[0])
      << widthsOf(list);
  EXPECT_LT(list.ColumnWidthActual(c.payee), dragged) << widthsOf(list);
  EXPECT_EQ(Preferences::PayeeColumnWidth, dragged);
  EXPECT_EQ(Preferences::PayeeColumnRoom, madeIn);
  forecast->close();
}

// A drag made in the investment register is that list's own, over a restart and another list
// shown too: there it lays out as in the run it was made in, and the account's register gives
// way to its own columns' texts before they are cut.
TEST_F(DragRoomTest, aDragMadeInTheInvestmentRegisterIsItsOwnThereOverARestart) {
  MainWindow* w = openDemo(false);
  sizeWindow(w, kDragged);
  openRegister(w, QStringLiteral("Brokerage"));
  const int dragged = dragPayee(w, 150);
  EXPECT_GT(Preferences::PayeeColumnRoom, 0);
  // As the investment register lays it out in this run, another account shown between.
  openRegister(w, QStringLiteral("Visa"));
  openRegister(w, QStringLiteral("Brokerage"));
  const QList<int> stands = widthsNow(registerList(w));
  w = restart(w);
  sizeWindow(w, kDragged);
  openRegister(w, QStringLiteral("Brokerage"));
  EXPECT_EQ(widthsNow(registerList(w)), stands) << widthsOf(registerList(w));
  // In another account's register the column is laid out as undragged.
  openRegister(w, QStringLiteral("Checking"));
  laidOutAsUndragged(w, QStringLiteral("Checking"));
  EXPECT_EQ(Preferences::PayeeColumnWidth, dragged);
  openRegister(w, QStringLiteral("Brokerage"));
  EXPECT_EQ(widthsNow(registerList(w)), stands) << widthsOf(registerList(w));
}

// A new user dragged Checking's payee wide for its long names, quit and started again: in
// Savings (transfers, no payee in any row) and Mortgage (one short bank name) the payee stood
// 285 wide beside "Withd…", "Dep…" and "Checkin…"; another dragged Brokerage's securities wide and
// Checking's categories read "Entertainment:Mov…". A drag is the register's of the account it was
// made in (every account's register is one more): there it stands as dragged, every other
// account's register lays out as undragged, and it stays the user's width, back as dragged where
// it was made. Made in Checking, in every account's register and in Brokerage's, on a small
// laptop's screen and larger ones, at the normal and the larger text, in the run it was made in
// and the next.
TEST_F(DragRoomTest, aDragMadeInOneAccountsRegisterLeavesEveryOtherAccountsAsUndragged) {
  for (const char* made : {"Checking", "", "Brokerage"})
    for (const QSize size : {QSize(1024, 700), QSize(1280, 720), QSize(1440, 900)})
      for (const int textSize : {0, 2}) {
        SCOPED_TRACE(*made ? made : "every account's register");
        SCOPED_TRACE(size.width());
        SCOPED_TRACE(textSize == 0 ? "normal text" : "larger text");
        Preferences::TextSize = textSize;
        MainWindow* w = openDemo(false);
        sizeWindow(w, size);
        const auto open = [&](const QString& account) {
          if (account.isEmpty()) {
            w->SwitchPage(PageNavigation::kRegister, 0, -1, false);
            QCoreApplication::processEvents();
            EXPECT_TRUE(UiTest::resizeSettled(w));
          } else {
            openRegister(w, account);
          }
          return &registerList(w);
        };
        const QString madeIn = QString::fromLatin1(made);
        RegisterListBox* list = open(madeIn);
        const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
        // Wide, as for Checking's longest payees.
        const int before = list->ColumnWidthActual(c.payee);
        list->header()->resizeSection(c.payee, before + 150);
        list->viewport()->repaint();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Preferences::PayeeColumnWidth != 114; }, 5000));
        const int dragged = list->ColumnWidthActual(c.payee);
        ASSERT_GT(dragged, before);
        ASSERT_EQ(Preferences::PayeeColumnWidth, dragged);
        for (const bool stored : {false, true}) {
          SCOPED_TRACE(stored ? "the next run" : "the run it was made in");
          if (stored) {
            w = restart(w);
            sizeWindow(w, size);
          }
          // Where it was made, as the rule keeps a width the user gave (as one stored without
          // its room holds: where the drag left another text under its least, it gives back
          // for that).
          const auto standsAsDragged = [&] {
            const qint64 room = Preferences::PayeeColumnRoom;
            Preferences::PayeeColumnRoom = 0;
            open(QStringLiteral("Visa"));
            const QList<int> kept = widthsNow(*open(madeIn));
            Preferences::PayeeColumnRoom = room;
            open(QStringLiteral("Visa"));
            list = open(madeIn);
            EXPECT_EQ(widthsNow(*list), kept) << widthsOf(*list);
            EXPECT_GT(list->ColumnWidthActual(c.payee), before) << widthsOf(*list);
          };
          for (const QString& shown :
               {QStringLiteral("Checking"), QStringLiteral("Savings"), QStringLiteral("Mortgage"),
                QStringLiteral("Brokerage"), QString()}) {
            SCOPED_TRACE(shown.isEmpty() ? "every account's" : shown.toStdString());
            if (shown == madeIn) {
              standsAsDragged();
            } else {
              list = open(shown);
              ASSERT_GT(list->RowCount(), 0);
              laidOutAsUndragged(w, [&] { return open(shown); });
            }
            EXPECT_EQ(Preferences::PayeeColumnWidth, dragged);
          }
          standsAsDragged();
        }
        TearDown();
        SetUp();
      }
}

// A width an older version stored without its room holds in any room as one dragged in the room
// at hand: at 1024×700 the register is laid out as where the drag was made there.
TEST_F(DragRoomTest, aWidthStoredWithoutItsRoomHoldsAsADragMadeInTheRoomAtHand) {
  QList<int> widths[2];
  for (const bool roomKnown : {true, false}) {
    SCOPED_TRACE(roomKnown ? "dragged at 1024" : "stored without its room");
    Preferences::PayeeColumnWidth = 300;
    MainWindow* w = openDemo(false);
    sizeWindow(w, QSize(1024, 700));
    openRegister(w, QStringLiteral("Checking"));
    Preferences::PayeeColumnRoom = roomKnown ? UI::DragRoomOf(registerList(w)) : 0;
    openRegister(w, QStringLiteral("Visa"));
    openRegister(w, QStringLiteral("Checking"));
    widths[roomKnown ? 0 : 1] = widthsNow(registerList(w));
    TearDown();
    SetUp();
  }
  EXPECT_FALSE(widths[0].isEmpty());
  EXPECT_EQ(widths[1], widths[0]);
}

// What the program itself does to the register's widths is no drag: an account shown, the register
// refilled, the window narrowed and widened back, an entry opened and closed. A width an older
// version stored without its room and a drag made in Checking stay in the settings as they were,
// made where they were made.
TEST_F(DragRoomTest, theProgramsOwnResizesAreNoDrag) {
  const auto stored = [] {
    return QList<qint64>{Preferences::PayeeColumnWidth, Preferences::PayeeColumnRoom,
                         Preferences::PayeeColumnRoomList};
  };
  for (const bool olderVersion : {true, false}) {
    SCOPED_TRACE(olderVersion ? "stored without its room" : "dragged in Checking");
    MainWindow* w = openDemo(false);
    sizeWindow(w, kDragged);
    openRegister(w, QStringLiteral("Checking"));
    if (olderVersion) {
      Preferences::PayeeColumnWidth = 300;
      Preferences::PayeeColumnRoom = 0;
      Preferences::PayeeColumnRoomList = 0;
      w->RefreshRegister();
      QCoreApplication::processEvents();
    } else {
      dragPayee(w, 150);
    }
    const QList<qint64> before = stored();
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"another account and back",
         [&] {
           openRegister(w, QStringLiteral("Brokerage"));
           openRegister(w, QStringLiteral("Visa"));
           openRegister(w, QStringLiteral("Checking"));
         }},
        {"the register refilled", [&] { w->RefreshRegister(); }},
        {"the window narrowed and widened back",
         [&] {
           sizeWindow(w, QSize(1024, 700));
           sizeWindow(w, kDragged);
         }},
    };
    for (const auto& [name, step] : steps) {
      SCOPED_TRACE(name);
      step();
      registerList(w).viewport()->repaint();
      QCoreApplication::processEvents();
      EXPECT_EQ(stored(), before);
    }
    TearDown();
    SetUp();
  }
}

// Right after the user lets go of a heading's edge the register is laid out as the rule lays out
// that drag wherever it is shown again: with the account selected again and in the next run (a new
// user saw "Withdra…" after the drag and "Withdrawal" whole after a restart). On the screens a
// user meets, at the normal and the larger text.
TEST_F(DragRoomTest, rightAfterADragTheRegisterIsLaidOutAsItIsShownAgainAndInTheNextRun) {
  for (const QSize size : {QSize(1024, 700), QSize(1366, 768), QSize(1600, 1000)})
    for (const int textSize : {0, 2}) {
      SCOPED_TRACE(size.width());
      SCOPED_TRACE(textSize == 0 ? "normal text" : "larger text");
      Preferences::TextSize = textSize;
      MainWindow* w = openDemo(false);
      sizeWindow(w, size);
      openRegister(w, QStringLiteral("Checking"));
      const int dragged = mouseDragPayee(w, 150);
      const QList<int> rightAfter = widthsNow(registerList(w));
      const int payee = UI::RegisterColumns::fromPreferences().payee;
      EXPECT_GT(rightAfter[payee], 0);
      openRegister(w, QStringLiteral("Visa"));
      openRegister(w, QStringLiteral("Checking"));
      EXPECT_EQ(widthsNow(registerList(w)), rightAfter) << widthsOf(registerList(w));
      w = restart(w);
      sizeWindow(w, size);
      openRegister(w, QStringLiteral("Checking"));
      EXPECT_EQ(widthsNow(registerList(w)), rightAfter) << widthsOf(registerList(w));
      EXPECT_EQ(Preferences::PayeeColumnWidth, dragged);
      TearDown();
      SetUp();
    }
}

}  // namespace
