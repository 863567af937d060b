// The main window as a new user meets it under a window manager, on a laptop's screen and a
// desktop's: the first frame wholly on the screen, a sidebar dragged narrow, the sidebar's
// buttons in a small window, the accounts page's headings, and the duplicates window's memos
// and Tab order. CW_NARROW_SHOTS names a folder for pictures of the screen.
#include <QDir>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <climits>
#include <QRegularExpression>
#include <QScreen>
#include <QToolTip>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "entities/budgets/BudgetGridView.h"
#include "entities/budgets/BudgetWindow.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "mainwindow/FirstFrame.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "mainwindow/sidebar/SidebarRows.h"
#include "platform/segmented/SegmentedButton.h"
#include "platform/shapes/Shapes.h"
#include "ui/FigureWidths.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/Labels.h"
#include "ui/register/RegisterFill.h"

namespace {

using UiTest::dragSplitter;

class NarrowRoomTest : public ColumnsRoomTest {
 protected:
  static void shot(const QString& name) { screenShot("CW_NARROW_SHOTS", name); }
  // The frame the window manager drew, in the X server's own pixels, on the screen's free area.
  static void expectWhollyOnTheScreen(QWidget* w) {
    const QRect area = WindowStack::nativeWorkArea();
    QRect frame;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          frame = WindowStack::nativeFrame(w);
          return !frame.isEmpty() && area.contains(frame);
        },
        5000))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " on " << area.x() << "," << area.y() << " " << area.width() << "x"
        << area.height();
  }
  static void maximize(MainWindow* w, bool on) {
    if (on)
      w->showMaximized();
    else
      w->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->isMaximized() == on; }, 10000));
    EXPECT_TRUE(UiTest::resizeSettled(w));
  }
  static void sizeTo(MainWindow* w, int width, int height) {
    w->resize(width, height);
    (void)QTest::qWaitFor([&] { return w->size() == QSize(width, height); }, 10000);
    EXPECT_TRUE(UiTest::resizeSettled(w));
  }
  // The window at each size a user tries: as it opened, maximized, then 1024×700 restored.
  static void atEverySize(MainWindow* w, const std::function<void(const QString&)>& check) {
    check(QStringLiteral("default"));
    maximize(w, true);
    check(QStringLiteral("maximized"));
    maximize(w, false);
    sizeTo(w, 1024, 700 - w->menuBar()->height());
    check(QStringLiteral("1024x700"));
  }
};

TEST_F(NarrowRoomTest, theFirstWindowOpensWhollyOnTheScreenAtTheDesignOrAsMuchAsFits) {
  MainWindow* w = openDemo(false, nullptr, true);
  const QMargins frame = WindowStack::frameBorder(w);
  const QRect area = w->screen()->availableGeometry();
  // The design, or wider for the demo's names, payees and categories within the area less its
  // margin.
  const QSize design(MainWindowLayout::FirstLength(MainWindow::kDesignWidth, w->FirstWidthWanted(),
                                                   area.width() - frame.left() - frame.right()),
                     MainWindow::kDesignHeight + w->menuBar()->sizeHint().height());
  // The design, or all the room the frame leaves; at a fractional scale a few points less (the
  // border is read rounded) and the design's width a point off (the toolkit rounds it).
  const double scale = w->screen()->devicePixelRatio();
  const int slack = scale == std::round(scale) ? 0 : 3;
  const auto fits = [&](int got, int designed, int room) {
    if (designed <= room - slack) return std::abs(got - designed) <= slack;
    return got <= room && got >= room - slack;
  };
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return fits(w->width(), design.width(), area.width() - frame.left() - frame.right()) &&
               fits(w->height(), design.height(), area.height() - frame.top() - frame.bottom());
      },
      5000))
      << w->width() << "x" << w->height() << " on " << area.width() << "x" << area.height();
  EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(w->frameGeometry()); }, 5000))
      << "frame at " << w->frameGeometry().top() << ", " << w->frameGeometry().left();
  expectWhollyOnTheScreen(w);
  shot(QStringLiteral("first-frame-%1x%2").arg(area.width()).arg(area.height()));
  // Every account's register at that size, where the window had the room the file asked for:
  // its account names read whole beside the payees and categories.
  const bool roomAsked = w->FirstWidthWanted() <= area.width() - frame.left() - frame.right() -
                                                    MainWindowLayout::kFreeAreaMargin;
  w->SwitchPage(PageNavigation::kRegister, 0, -1, false);
  QCoreApplication::processEvents();
  const CustomListBox& all = *w->registerPage()->RegisterList;
  ASSERT_GT(all.RowCount(), 0);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  if (roomAsked) {
    for (const int column : {c.account, c.payee, c.category})
      EXPECT_GE(all.ColumnWidthActual(column), UI::MeasuredNeed(all, column).value_or(INT_MAX))
          << all.Heading(column).toStdString() << " cut at the first size";
  }
  shot(QStringLiteral("first-all-transactions-%1x%2").arg(area.width()).arg(area.height()));
  // Maximized and back it returns to that frame, still on the screen.
  maximize(w, true);
  maximize(w, false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(w->frameGeometry()); }, 5000));
}

// The budget editor is designed taller than a laptop's screen: it opens shrunk to the screen's
// free area, its Save and Cancel in reach.
TEST_F(NarrowRoomTest, onASmallScreenATallWindowOpensWithItsButtonsOnTheScreen) {
  MainWindow* w = openDemo(false);
  const QRect area = w->screen()->availableGeometry();
  w->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  Pages::SetPopupAnswer([](QWidget*, const QList<Pages::PopupItem>&) { return 0; });  // New budget
  bool seen = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      ASSERT_TRUE(qobject_cast<BudgetWindow*>(shown));
      seen = true;
      WindowStack::frameBorder(shown);
      EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(shown->frameGeometry()); }, 5000))
          << shown->frameGeometry().top() << "+" << shown->frameGeometry().height() << " on "
          << area.height();
      expectWhollyOnTheScreen(shown);
      shot(QStringLiteral("budget-editor-%1x%2").arg(area.width()).arg(area.height()));
      const auto buttons = shown->findChildren<QAbstractButton*>();
      for (const QAbstractButton* b : buttons) {
        if (!b->isVisibleTo(shown)) continue;
        const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(area.contains(onScreen)) << b->text().toStdString();
      }
    });
    w->budgetPage()->NewBudgetButton_Action();
  }
  Pages::SetPopupAnswer({});
  EXPECT_TRUE(seen);
}

// The budget editor over a maximized main window or one of 820×600, at each text size, fresh or
// at the frame an earlier open stored (as tall as a maximized owner's inside, under its title
// bar): its whole frame, title bar included, on the screen and within its owner's where that is
// as large (fresh, always: the owner holds its least), the design's size where it fits; shorter,
// its category list gives the height and every control under it shows. Fitted by the maximized
// owner's frame it ran past the screen.
TEST_F(NarrowRoomTest, onASmallScreenTheBudgetEditorsWholeFrameStandsOverItsOwnerInEveryState) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize design(919, 810);
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  for (const int textSize : {0, 1, 2}) {
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false);
    w->SwitchPage(PageNavigation::kBudget, -1, -1, false);
    ASSERT_NE(w->CurrentBudgetId, -1);
    for (const bool maximized : {true, false}) {
      if (maximized) {
        maximizeAndWait(w);
      } else {
        restoreAndSize(w, 820, 600);
        // Restored, it gets its borders back a moment later; sized again within them.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return w->frameGeometry().left() < w->geometry().left(); }, 5000));
        restoreAndSize(w, 820, 600);
      }
      EXPECT_TRUE(UiTest::resizeSettled(w));
      for (const bool stored : {false, true}) {
        const QString state = QStringLiteral("text%1-%2-%3")
                                  .arg(textSize)
                                  .arg(maximized ? QStringLiteral("maximized")
                                                 : QStringLiteral("820x600"))
                                  .arg(stored ? QStringLiteral("stored") : QStringLiteral("fresh"));
        SCOPED_TRACE(state.toStdString());
        Preferences::BudgetWindowMaximized = false;
        const int width = std::min(design.width(), area.width());
        Preferences::BudgetWindowLeft =
            stored ? area.left() + (area.width() - width) / 2 : Preferences::kUnsetGeometry;
        Preferences::BudgetWindowTop = stored ? area.top() + 19 : Preferences::kUnsetGeometry;
        Preferences::BudgetWindowWidth = stored ? width : Preferences::kUnsetGeometry;
        Preferences::BudgetWindowHeight =
            stored ? area.height() - 19 : Preferences::kUnsetGeometry;
        // The owner's frame moved onto the screen, as the editor's is (restored, the owner may
        // stand a border off it).
        QRect owner = WindowStack::nativeFrame(w);
        const QRect screenArea = WindowStack::nativeWorkArea();
        owner.moveTo(std::max(owner.left(), screenArea.left()), std::max(owner.top(), screenArea.top()));
        bool seen = false;
        UI::ScopedModalHandler handler([&](QWidget* shown) {
          auto* editor = qobject_cast<BudgetWindow*>(shown);
          ASSERT_TRUE(editor);
          seen = true;
          const QMargins frame = WindowStack::frameBorder(shown);
          expectWhollyOnTheScreen(shown);
          shot(QStringLiteral("budget-editor-") + state);
          const QRect drawn = WindowStack::nativeFrame(shown);
          if (!stored || (owner.width() >= drawn.width() && owner.height() >= drawn.height())) {
            EXPECT_TRUE(owner.contains(drawn))
                << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height()
                << " over " << owner.x() << "," << owner.y() << " " << owner.width() << "x"
                << owner.height();
          }
          const QSize room = (stored ? area.size() : w->frameGeometry().size()).shrunkBy(frame);
          if (!stored && room.width() >= design.width() && room.height() >= design.height()) {
            EXPECT_EQ(shown->size(), design);
          }
          // Shorter than the design: the list alone gives the height.
          EXPECT_EQ(editor->BudgetList->height(), 407 - (design.height() - shown->height()));
          EXPECT_GT(editor->BudgetList->height(), 100);
          for (const QWidget* below :
               {static_cast<QWidget*>(editor->NotesField), static_cast<QWidget*>(editor->GroupBox1),
                static_cast<QWidget*>(editor->RecordButtonsContainer1)}) {
            EXPECT_TRUE(shown->rect().contains(below->geometry())) << below->objectName().toStdString();
          }
        });
        w->budgetPage()->EditBudgetButton_Action();
        EXPECT_TRUE(seen);
      }
    }
    TearDown();
    SetUp();
  }
}

// The budget editor over its owner as the owner stands at each opening: 1022x743, shrunk to
// 820x575, grown to 1238x775 and maximized (each within the screen), first as the program sizes
// it, then at a size the user gave it. Each time its whole frame is within the owner's and
// centred over it; until the user sizes it, it opens at the design no larger than the owner now
// and closing stores no frame; sized, it opens at that size, no larger than the owner. Kept at
// its last frame, it stood in a grown owner's corner at a small owner's size, and past a shrunk
// owner's edges at a large one's.
TEST_F(NarrowRoomTest, onASmallScreenTheBudgetEditorsFrameFollowsItsOwnerSizedSinceAndTheUsersSize) {
  const QSize design(919, 810);
  MainWindow* w = openDemo(false);
  w->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  ASSERT_NE(w->CurrentBudgetId, -1);
  const struct {
    const char* name;
    QSize owner;  // with its menu bar; empty: maximized
  } owners[] = {{"1022x743", {1022, 743}},
                {"820x575", {820, 575}},
                {"1238x775", {1238, 775}},
                {"maximized", {}},
                {"820x575 again", {820, 575}}};
  // The user's sizes: one within every owner (above the editor's least), one larger than a
  // small owner.
  for (const std::optional<QSize> users :
       {std::optional<QSize>(), std::optional<QSize>(QSize(800, 560)),
        std::optional<QSize>(QSize(900, 700))}) {
    std::optional<QSize> given;  // as the screen let the user size it
    Preferences::BudgetWindowMaximized = false;
    Preferences::BudgetWindowLeft = Preferences::BudgetWindowTop = Preferences::kUnsetGeometry;
    Preferences::BudgetWindowWidth = Preferences::BudgetWindowHeight = Preferences::kUnsetGeometry;
    for (const auto& o : owners) {
      if (o.owner.isEmpty()) {
        maximizeAndWait(w);
      } else {
        restoreAndSize(w, o.owner.width(), o.owner.height());
        // Restored, it gets its borders back a moment later; sized again within them.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return w->frameGeometry().left() < w->geometry().left(); }, 5000));
        restoreAndSize(w, o.owner.width(), o.owner.height());
      }
      EXPECT_TRUE(UiTest::resizeSettled(w));
      const QString state =
          QStringLiteral("%1-%2").arg(users ? QStringLiteral("%1x%2").arg(users->width()).arg(
                                                  users->height())
                                            : QStringLiteral("program"),
                                      QLatin1String(o.name));
      SCOPED_TRACE(state.toStdString());
      // The owner's frame moved onto the screen, as the editor's is (restored, the owner may
      // stand a border off it).
      const QRect area = WindowStack::nativeWorkArea();
      const QRect drawnOwner = WindowStack::nativeFrame(w);
      QRect owner = drawnOwner;
      owner.moveTo(std::max(owner.left(), area.left()), std::max(owner.top(), area.top()));
      bool seen = false;
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        ASSERT_TRUE(qobject_cast<BudgetWindow*>(shown));
        seen = true;
        const QMargins frame = WindowStack::frameBorder(shown);
        expectWhollyOnTheScreen(shown);
        QRect drawn;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
              drawn = WindowStack::nativeFrame(shown);
              return owner.contains(drawn);
            },
            5000))
            << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height()
            << " over " << owner.x() << "," << owner.y() << " " << owner.width() << "x"
            << owner.height();
        // Centred over the owner's frame where it stands, each centre twice: within two pixels
        // (odd sizes, a maximized owner's frame without the borders the editor's has). Placed
        // again once the window manager tells its frame, which a busy machine tells late.
        // The owner's frame is read again each time: a maximized owner's frame may still be
        // settling (a border off the screen's edge) when the editor opens over it.
        QPoint off;
        QRect ownerNow = drawnOwner;
        (void)QTest::qWaitFor(
            [&] {
              drawn = WindowStack::nativeFrame(shown);
              ownerNow = WindowStack::nativeFrame(w);
              off = (drawn.topLeft() + drawn.bottomRight()) -
                    (ownerNow.topLeft() + ownerNow.bottomRight());
              return std::abs(off.x()) <= 4 && std::abs(off.y()) <= 4;
            },
            5000);
        EXPECT_LE(std::abs(off.x()), 4) << drawn.x() << " over " << ownerNow.x();
        EXPECT_LE(std::abs(off.y()), 4)
            << drawn.y() << "+" << drawn.height() << " over " << ownerNow.y() << "+"
            << ownerNow.height() << " first " << drawnOwner.y() << "+" << drawnOwner.height()
            << " now " << WindowStack::nativeFrame(w).y() << "+"
            << WindowStack::nativeFrame(w).height() << " inside " << shown->geometry().y() << "+"
            << shown->height() << " least " << shown->minimumHeight();
        // In points: the owner's frame and the screen's free area less the editor's frame; at a
        // fractional scale a few points less (each edge is rounded).
        const QSize room = w->frameGeometry().size().shrunkBy(frame).boundedTo(
            shown->screen()->availableGeometry().size().shrunkBy(frame));
        const double scale = shown->screen()->devicePixelRatio();
        const int slack = scale == std::round(scale) ? 0 : 4;
        const QSize wanted = given.value_or(design).boundedTo(room);
        EXPECT_LE(std::abs(shown->width() - wanted.width()), slack)
            << shown->width() << " for " << wanted.width();
        EXPECT_LE(std::abs(shown->height() - wanted.height()), slack)
            << shown->height() << " for " << wanted.height();
        shot(QStringLiteral("budget-editor-follows-") + state);
        // The user sizes it over the first owner; the program's size is never stored.
        if (users && !given) {
          // Within the screen, not below the editor's least, and not the size it opened at.
          given = users->expandedTo(shown->minimumSize())
                      .boundedTo(shown->screen()->availableGeometry().size().shrunkBy(frame) -
                                 QSize(20, 20));
          shown->resize(*given);
          EXPECT_TRUE(QTest::qWaitFor([&] { return shown->size() == *given; }, 5000));
        }
      });
      w->budgetPage()->EditBudgetButton_Action();
      EXPECT_TRUE(seen);
      if (given) {
        EXPECT_EQ(Preferences::BudgetWindowWidth, given->width());
        EXPECT_EQ(Preferences::BudgetWindowHeight, given->height());
      } else {
        EXPECT_EQ(Preferences::BudgetWindowWidth, Preferences::kUnsetGeometry);
      }
    }
  }
}

TEST_F(NarrowRoomTest, aSidebarDraggedNarrowShowsEveryNamesStartAndEveryBalanceWholeOrNone) {
  MainWindow* w = openDemo(true);
  w->SwitchPage(PageNavigation::kRegister,
                accountNamed(w, QString::fromLatin1(kBankNames[0].second)), -1, false);
  CustomListBox& sidebar = *w->ShortcutsList;
  openEveryFolder(sidebar);
  // 110: the demo's widest balance alone is wider than the sidebar.
  for (const int narrow : {140, 110}) {
    dragSplitter(w->NavShortcutsSplitter, narrow - sidebar.width());
    ASSERT_LE(std::abs(sidebar.width() - narrow), 2) << sidebar.width();
    ASSERT_GE(w->SidebarCurrentRow(), 0);
    atEverySize(w, [&](const QString& step) {
      shot(QStringLiteral("sidebar-%1-").arg(narrow) + step);
      const int size = sidebar.HasCustomTextSize ? int(sidebar.CustomTextSize) : 0;
      bool gaveWay = false, kept = false;
      for (int row = 0; row < sidebar.RowCount(); ++row) {
        const QString& caption = sidebar.CellRef(row, 0);
        const int need = sidebar.CellWidthNeeded(row, 0, size);
        // The name's start: its indent and arrow, three characters and "…".
        const int start = need - sidebar.TextWidthNeeded(caption, 0, size) +
                          sidebar.TextWidthNeeded(Sidebar::NameStart(caption), 0, size);
        // The name's start, or all the sidebar shows of a deep row.
        EXPECT_GE(sidebar.TextRoom(row, 0), std::min({need, start, sidebar.viewport()->width()}))
            << step.toStdString() << ": " << caption.toStdString();
        // A cut name ends in sight, where its "…" shows.
        EXPECT_LE(sidebar.TextRoom(row, 0), sidebar.viewport()->width())
            << narrow << " " << step.toStdString() << ": " << caption.toStdString();
        // A balance shows whole or not at all.
        const int balanceRoom = sidebar.TextRoom(row, 1);
        if (!sidebar.CellRef(row, 1).isEmpty() && balanceRoom > 0) {
          EXPECT_GE(balanceRoom, sidebar.CellWidthNeeded(row, 1, size))
              << step.toStdString() << ": " << sidebar.CellRef(row, 1).toStdString();
          // Whole inside the sidebar, not past its right edge, whatever its name's width.
          EXPECT_LE(sidebar.ColumnWidthActual(0) + sidebar.ColumnWidthActual(1),
                    sidebar.viewport()->width())
              << narrow << " " << step.toStdString() << ": " << caption.toStdString() << " "
              << sidebar.CellRef(row, 1).toStdString();
        }
        gaveWay = gaveWay || (!sidebar.CellRef(row, 1).isEmpty() && balanceRoom == 0);
        kept = kept || (!sidebar.CellRef(row, 1).isEmpty() && balanceRoom > 0);
      }
      // The bank's long names at 140 points: the balances gave way for the names, every row's
      // alike, so that no account reads as having none beside the others.
      EXPECT_TRUE(gaveWay) << step.toStdString();
      EXPECT_FALSE(kept) << step.toStdString();
    });
  }
}

// Fresh settings, the demo and the bank link's long names: the window opens at its first size
// for them within the screen, and the sidebar's names read whole beside a register that keeps
// room at its least (figures whole, payees and categories ten characters), on the overview and
// the register alike; where the screen leaves less, a name that would stay cut beside the
// registers at their least takes none of their room.
TEST_F(NarrowRoomTest, onASmallScreenLongNamesReadWholeBesideARegisterWithRoom) {
  for (const bool bankNames : {false, true}) {
    SCOPED_TRACE(bankNames ? "long names" : "demo");
    MainWindow* w = openDemo(bankNames, nullptr, true);
    CustomListBox& sidebar = *w->ShortcutsList;
    openEveryFolder(sidebar);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    const QRect area = w->screen()->availableGeometry();
    const QString checking =
        bankNames ? QString::fromLatin1(kBankNames[0].second) : QStringLiteral("Checking");
    const int least = w->RegistersRoom().second;
    ASSERT_GT(least, 0);
    for (const bool beside : {false, true}) {
      SCOPED_TRACE(beside ? "the register" : "the overview");
      if (beside)
        clickSidebarRow(w, checking);
      else
        w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      shot(QStringLiteral("first-size-%1x%2-%3-")
               .arg(area.width())
               .arg(area.height())
               .arg(bankNames ? QStringLiteral("long-names") : QStringLiteral("demo")) +
           (beside ? QStringLiteral("register") : QStringLiteral("overview")));
      const int room = w->centralWidget()->width() - w->PageMargins() - least;
      if (room >= w->SidebarWidthNeeded()) {
        EXPECT_TRUE(whole(sidebar, {0, 1})) << sidebar.width() << " of " << room;
      } else {
        // A name cut even beside the registers at their least takes none of their room.
        EXPECT_TRUE(namesAsTheRoomHasThem(w)) << "registers leave " << room;
        EXPECT_TRUE(whole(sidebar, {1}));
      }
      allInSight(sidebar);
      if (!beside) continue;
      // Beside them the register keeps its payees' ten characters.
      const CustomListBox& list = *w->registerPage()->RegisterList;
      const int payee = UI::RegisterColumns::fromPreferences().payee;
      EXPECT_TRUE(whole(list, {payee}) ||
                  list.ColumnWidthActual(payee) >= UI::PayeeLeastWidth(list, payee))
          << list.ColumnWidthActual(payee);
    }
    TearDown();
    SetUp();
  }
}

// At 1024×700, the demo and the long names, fresh settings: every row shows its balance whole
// and its name at least its start, the long names ending in "…", on the overview and beside a
// register (the sidebar as wide as the balances need beside the names' starts); a row cut short
// keeps its name and balance in its tooltip.
TEST_F(NarrowRoomTest, onASmallScreenEveryRowShowsItsBalanceWholeAt1024x700) {
  for (const bool bankNames : {false, true}) {
    SCOPED_TRACE(bankNames ? "long names" : "demo");
    MainWindow* w = openDemo(bankNames, nullptr, true);
    const QRect area = w->screen()->availableGeometry();
    if (area.width() > 1024) sizeTo(w, 1024, 700 - w->menuBar()->height());
    CustomListBox& sidebar = *w->ShortcutsList;
    openEveryFolder(sidebar);
    const int size = sidebar.HasCustomTextSize ? int(sidebar.CustomTextSize) : 0;
    for (const bool beside : {false, true}) {
      SCOPED_TRACE(beside ? "the register" : "the overview");
      if (beside)
        clickSidebarRow(
            w, bankNames ? QString::fromLatin1(kBankNames[1].second) : QStringLiteral("Savings"));
      else
        w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      shot(QStringLiteral("balances-%1x%2-%3-")
               .arg(area.width())
               .arg(area.height())
               .arg(bankNames ? QStringLiteral("long-names") : QStringLiteral("demo")) +
           (beside ? QStringLiteral("register") : QStringLiteral("overview")));
      int cutRow = -1;
      for (int row = 0; row < sidebar.RowCount(); ++row) {
        const QString& caption = sidebar.CellRef(row, 0);
        if (sidebar.CellRef(row, 1).isEmpty()) continue;
        EXPECT_GE(sidebar.TextRoom(row, 1), sidebar.CellWidthNeeded(row, 1, size))
            << caption.toStdString() << " " << sidebar.CellRef(row, 1).toStdString();
        const int need = sidebar.CellWidthNeeded(row, 0, size);
        const int start = need - sidebar.TextWidthNeeded(caption, 0, size) +
                          sidebar.TextWidthNeeded(Sidebar::NameStart(caption), 0, size);
        EXPECT_GE(sidebar.TextRoom(row, 0), std::min(need, start)) << caption.toStdString();
        if (sidebar.TextRoom(row, 0) < need && cutRow < 0) cutRow = row;
      }
      if (bankNames) {
        EXPECT_GE(cutRow, 0);
      }
      if (cutRow < 0) continue;
      // The pointer rests on the cut row: its tooltip reads its whole name and its balance.
      const QModelIndex index = sidebar.model()->index(cutRow, 0);
      sidebar.scrollTo(index);
      const QPoint at = sidebar.visualRect(index).center();
      QHelpEvent help(QEvent::ToolTip, at, sidebar.viewport()->mapToGlobal(at));
      QCoreApplication::sendEvent(sidebar.viewport(), &help);
      const QString expected =
          sidebar.CellRef(cutRow, 0).trimmed() + QStringLiteral("  ") + sidebar.CellRef(cutRow, 1);
      EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == expected; }, 5000))
          << QToolTip::text().toStdString();
      QToolTip::hideText();
    }
    TearDown();
    SetUp();
  }
}

// At 1024×700, fresh settings, on the Overview: another program's QIF file imported from the
// File menu as a user does makes an account ("ABC Bank") and rows. The sidebar, laid out anew,
// keeps its width (a change of the file never narrows it: the pages stay where they were) and
// every row its balance whole beside its name's start, the scroll bar its rows now need counted.
TEST_F(NarrowRoomTest, onASmallScreenEveryRowKeepsItsBalanceWholeWhenAnImportMakesAnAccount) {
  MainWindow* w = openDemo(false, nullptr, true);
  const QRect area = w->screen()->availableGeometry();
  if (area.width() > 1024) sizeTo(w, 1024, 700 - w->menuBar()->height());
  CustomListBox& sidebar = *w->ShortcutsList;
  openEveryFolder(sidebar);
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int size = sidebar.HasCustomTextSize ? int(sidebar.CustomTextSize) : 0;
  auto everyBalanceWhole = [&] {
    int balances = 0;
    for (int row = 0; row < sidebar.RowCount(); ++row) {
      const QString& caption = sidebar.CellRef(row, 0);
      if (sidebar.CellRef(row, 1).isEmpty()) continue;
      ++balances;
      EXPECT_GE(sidebar.TextRoom(row, 1), sidebar.CellWidthNeeded(row, 1, size))
          << caption.toStdString() << " " << sidebar.CellRef(row, 1).toStdString();
      const int need = sidebar.CellWidthNeeded(row, 0, size);
      const int start = need - sidebar.TextWidthNeeded(caption, 0, size) +
                        sidebar.TextWidthNeeded(Sidebar::NameStart(caption), 0, size);
      EXPECT_GE(sidebar.TextRoom(row, 0), std::min(need, start)) << caption.toStdString();
    }
    EXPECT_GT(balances, 0);
  };
  everyBalanceWhole();
  const int before = sidebar.width();
  const int rowsBefore = sidebar.RowCount();
  const QSize window = w->size();
  const QString path = QStringLiteral(CW_IMPORT_TESTDATA) + QStringLiteral("/gnucash/swipe.qif");
  ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
  QStringList windows;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      windows << QString::fromLatin1(shown->metaObject()->className());
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(shown)) {
        QTest::keyClick(chooser->focusWidget() ? chooser->focusWidget() : chooser, Qt::Key_Return);
        return;
      }
      auto* assistant = qobject_cast<ImportQIFWindow*>(shown);
      if (!assistant) return;
      assistant->PackageRadio->setChecked(true);
      assistant->FilenameField->setFocus();
      QTest::keyClicks(assistant->FilenameField, QDir::toNativeSeparators(path));
      QTest::keyClick(assistant->FilenameField, Qt::Key_Return);
      ASSERT_EQ(assistant->OKCancelButtonsContainer1->CancelButton()->text(), "Finished");
      QTest::keyClick(assistant->focusWidget() ? assistant->focusWidget() : assistant,
                      Qt::Key_Return);
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
  }
  SCOPED_TRACE(windows.join(QStringLiteral(", ")).toStdString());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (int row = 0; row < sidebar.RowCount(); ++row)
          if (sidebar.CellRef(row, 0).trimmed() == QLatin1String("ABC Bank")) return true;
        return false;
      },
      10000));
  ASSERT_GT(sidebar.RowCount(), rowsBefore);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  shot(QStringLiteral("sidebar-after-an-import-%1x%2").arg(area.width()).arg(area.height()));
  EXPECT_EQ(w->size(), window);
  EXPECT_EQ(w->CurrentPage, PageNavigation::kOverview);
  EXPECT_GE(sidebar.width(), before);
  everyBalanceWhole();
  // And so it stays from page to page.
  clickSidebarRow(w, QStringLiteral("ABC Bank"));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_GE(sidebar.width(), before);
  everyBalanceWhole();
}

// A row whose short name fits in what a narrower balance leaves of the widest balance's column:
// in a sidebar narrower than that column its balance would end past the right edge, cut. It
// gives way as beside a long name. ("Car" at $ 0.00 beside savings of ten billions.)
TEST_F(NarrowRoomTest, aShortNameInASidebarNarrowerThanTheWidestBalanceLeavesNoBalancePastTheEdge) {
  MainWindow* w = openDemo(false, [](Data::CWDatabase& db) {
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE AccountID = (SELECT ID FROM "
                                     "Accounts WHERE Name = 'Taxes owed')"),
                      Data::CommitFlag::Yes);
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Name = 'Car' WHERE Name = 'Taxes owed'"),
                      Data::CommitFlag::Yes);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                     "Deposit) SELECT ID, '2025-12-01', 9999999999 FROM Accounts "
                                     "WHERE Name = 'Savings'"),
                      Data::CommitFlag::Yes);
  });
  CustomListBox& sidebar = *w->ShortcutsList;
  openEveryFolder(sidebar);
  const int size = sidebar.HasCustomTextSize ? int(sidebar.CustomTextSize) : 0;
  int car = -1, widest = 0;
  for (int row = 0; row < sidebar.RowCount(); ++row) {
    if (sidebar.CellRef(row, 0).trimmed() == QLatin1String("Car")) car = row;
    widest = std::max(widest, sidebar.CellWidthNeeded(row, 1, size));
  }
  ASSERT_GE(car, 0);
  // Its name fits beside its balance within the widest balance's column.
  ASSERT_LE(sidebar.CellWidthNeeded(car, 0, size), widest - sidebar.CellWidthNeeded(car, 1, size));
  dragSplitter(w->NavShortcutsSplitter, widest - 30 - sidebar.width());
  ASSERT_LT(sidebar.viewport()->width(), widest);
  ASSERT_TRUE(QTest::qWaitFor([&] { return sidebar.ColumnWidthActual(1) == widest; }, 3000));
  shot(QStringLiteral("sidebar-short-name"));
  for (int row = 0; row < sidebar.RowCount(); ++row)
    if (!sidebar.CellRef(row, 1).isEmpty()) {
      EXPECT_EQ(sidebar.TextRoom(row, 1), 0) << sidebar.CellRef(row, 0).toStdString();
    }
  EXPECT_EQ(sidebar.TextRoom(car, 0), sidebar.viewport()->width());
}

TEST_F(NarrowRoomTest, theSidebarsButtonsShowWholeAndTheExtensionMenuListsTheRest) {
  MainWindow* w = openDemo(false);
  sizeTo(w, 900, 560);
  Platform::SegmentedButton& buttons = *w->shortcutButtons;
  Platform::SegmentedButton& more = *w->findChild<Platform::SegmentedButton*>("shortcutMore");
  const QWidget& bar = *w->rectButtons;
  const auto wholeButtons = [&](const std::string& step) {
    shot(QStringLiteral("buttons-%1-").arg(bar.width()) + QString::fromStdString(step));
    const int shown = w->ShortcutButtonsShown();
    // Every button in sight ends inside the bar; the extension button too, after them.
    const QRegion drawn = buttons.mask().isEmpty() ? QRegion(buttons.rect()) : buttons.mask();
    EXPECT_LE(buttons.x() + drawn.boundingRect().right(), bar.width() - 1) << step;
    EXPECT_EQ(drawn.boundingRect().width(), shown < buttons.SegmentCount()
                                                ? shown * MainWindow::kShortcutWidth + 1
                                                : buttons.width())
        << step;
    if (shown == buttons.SegmentCount()) {
      EXPECT_FALSE(more.isVisible()) << step;
      return;
    }
    ASSERT_TRUE(more.isVisible()) << step;
    EXPECT_LE(more.geometry().right(), bar.width() - 1) << step;
    EXPECT_GE(more.x(), buttons.x() + drawn.boundingRect().right()) << step;
    // Its menu names the buttons it stands for, and a choice is that button's press.
    QStringList listed;
    int asked = 0;
    Pages::SetPopupAnswer([&](QWidget* control, const QList<Pages::PopupItem>& items) {
      if (++asked == 1) {
        EXPECT_EQ(control, &more) << step;
        for (const Pages::PopupItem& item : items) listed << item.text;
        return std::optional<int>(buttons.SegmentCount() - 1);
      }
      // The help button's own menu, under the bar: nothing chosen.
      EXPECT_EQ(control, &buttons) << step;
      return std::optional<int>();
    });
    more.Press(0);
    Pages::SetPopupAnswer({});
    QStringList expected;
    for (int s = shown; s < buttons.SegmentCount(); ++s) expected << w->ShortcutName(s);
    EXPECT_EQ(listed, expected) << step;
    EXPECT_EQ(asked, 2) << step;
  };
  for (const int sidebarWidth : {0, 180, 140, 110}) {
    if (sidebarWidth > 0)
      dragSplitter(w->NavShortcutsSplitter, sidebarWidth - w->ShortcutsList->width());
    wholeButtons("900x560, sidebar " + std::to_string(bar.width()));
  }
  // The sidebar kept at 140 whatever the window's size; beside the overview's widest balance,
  // wider than the list itself, every row still draws its name.
  dragSplitter(w->NavShortcutsSplitter, 140 - w->ShortcutsList->width());
  CustomListBox& sidebar = *w->ShortcutsList;
  sidebar.viewport()->repaint();
  const QImage drawn = sidebar.viewport()->grab().toImage();
  const int lead = 48;  // past the folders' arrows and pictures
  const int inSight = std::min(sidebar.RowCount(), drawn.height() / sidebar.RowHeight());
  ASSERT_GT(inSight, 5);
  for (int row = 0; row < inSight; ++row) {
    int ink = 0;
    for (int y = row * sidebar.RowHeight(); y < (row + 1) * sidebar.RowHeight(); ++y)
      for (int x = lead; x < drawn.width(); ++x)
        if (qGray(drawn.pixel(x, y)) < 128) ++ink;
    EXPECT_GT(ink, 0) << "row " << row << ": " << sidebar.CellRef(row, 0).toStdString();
  }
  atEverySize(w, [&](const QString& step) { wholeButtons(step.toStdString()); });
  // Wide again, every button is back and the extension button gone.
  sizeTo(w, 1110, 785);
  dragSplitter(w->NavShortcutsSplitter, 220 - w->ShortcutsList->width());
  EXPECT_EQ(w->ShortcutButtonsShown(), buttons.SegmentCount());
  EXPECT_FALSE(more.isVisible());
}

TEST_F(NarrowRoomTest, theAccountsPagesHeadingsShowWholeWhereTheListHasRoomForThem) {
  for (const bool bankNames : {false, true}) {
    SCOPED_TRACE(bankNames ? "bank names" : "demo");
    MainWindow* w = openDemo(bankNames);
    w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
    CustomListBox& list = *w->accountsPage()->AccountsList;
    atEverySize(w, [&](const QString& step) {
      shot(QStringLiteral("accounts-%1-").arg(bankNames) + step);
      const std::string at = step.toStdString() + widthsOf(list);
      // The names beside figures cut (the bank's long ones at 1024), and the folders' captions.
      QStringList namesCut, captionsCut;
      for (const QString& cell : cut(list, {0})) {
        const int row = cell.section(QLatin1Char('/'), 0, 0).toInt();
        bool figure = false;
        for (int c = 1; c < list.ColumnCount(); ++c)
          figure = figure || !list.CellRef(row, c).isEmpty();
        (figure ? namesCut : captionsCut) << cell;
      }
      // A caption runs over its row's empty cells; the demo's names show whole at every size.
      EXPECT_EQ(captionsCut, QStringList()) << at;
      if (!bankNames) {
        EXPECT_EQ(namesCut, QStringList()) << at;
      }
      // A heading gives way only to a name beside figures that would be cut without its room.
      int names = 0;
      for (int row = 0; row < list.RowCount(); ++row)
        if (!list.CellRef(row, 1).isEmpty())
          names = std::max(names, list.CellWidthNeeded(row, 0, size(list)));
      int together = names;
      for (int c = 1; c < list.ColumnCount(); ++c)
        together += std::max(list.HeadingWidthNeeded(c), UI::WidestCellWidths(list, {c})[0]);
      int shortfall = 0;
      for (int c = 1; c < list.ColumnCount(); ++c)
        shortfall += std::max(0, list.HeadingWidthNeeded(c) - list.ColumnWidthActual(c));
      EXPECT_LE(shortfall, std::max(0, together - list.ColumnsAreaWidth()))
          << at << join(cut(list, {1, 2, 3, 4}));
      EXPECT_EQ(cut(list, {1, 2, 3, 4}).filter(QRegularExpression(QStringLiteral("^\\d"))),
                QStringList())
          << at;
      allInSight(list);
      // A name runs over only the room its balance leaves: the balance's text stays whole.
      for (int row = 0; row < list.RowCount(); ++row)
        if (!list.CellRef(row, 1).isEmpty()) {
          EXPECT_LE(list.TextRoom(row, 0), list.ColumnWidthActual(0) + list.ColumnWidthActual(1) -
                                               list.CellWidthNeeded(row, 1, size(list)))
              << at << ": " << list.CellRef(row, 1).toStdString();
        }
    });
    TearDown();
    SetUp();
  }
}

TEST_F(NarrowRoomTest, theDuplicatesWindowShowsItsMemosBesideAnEmptyColumnAndTabsInReadingOrder) {
  MainWindow* w = openDemo(false);
  const qint64 checking = accountNamed(w, QStringLiteral("Checking"));
  Data::CWDatabase& db = *app().MainDatabase;
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Transactions WHERE AccountID = ? ORDER BY ID LIMIT 2"),
      {checking});
  QList<qint64> ids;
  for (; !rs->AfterLastRow(); rs->MoveNext()) ids << rs->IdxField(1).IntegerValue();
  ASSERT_EQ(ids.size(), 2);
  // The bank's memo on the new side, longer than the screen lets the window grow for; the one
  // entered by hand has none.
  db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Memo = ? WHERE ID = ?"),
                    {QStringLiteral("Card payment at the corner shop ").repeated(8), ids[0]},
                    Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Memo = '' WHERE ID = ?"), {ids[1]},
                    Data::CommitFlag::Yes);
  auto* window = new DuplicateTransactionsWindow(checking, {ids[0]}, {ids[1]});
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, 10000));
  EXPECT_TRUE(UiTest::resizeSettled(window));
  CustomListBox& list = *window->TxList;
  const auto memoBesideTheEmptyColumn = [&](const char* step) {
    EXPECT_TRUE(UiTest::resizeSettled(window));
    QCoreApplication::processEvents();
    shot(QStringLiteral("duplicates-") + QLatin1String(step));
    // The memo cut, beside an empty column no wider than "E…": the rest whole.
    EXPECT_EQ(cut(list, {1, 2, 3, 4, 5, 6}), QStringList()) << step << widthsOf(list);
    EXPECT_EQ(cut(list, {7}).size(), 1) << step << widthsOf(list);
    EXPECT_EQ(list.ColumnWidthActual(8), UI::ShortHeadingWidth(list, 8)) << step << widthsOf(list);
  };
  memoBesideTheEmptyColumn("default");
  window->showMaximized();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 10000));
  memoBesideTheEmptyColumn("maximized");
  window->showNormal();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized(); }, 10000));
  window->resize(1024, 700);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->width() == 1024; }, 10000));
  memoBesideTheEmptyColumn("1024x700");
  // Tab goes along the line of Clear and All, to the list, to OK and round again.
  QWidget* clear = window->OKCancelButtonsContainer1->CancelButton();
  QWidget* all = window->OKCancelButtonsContainer1->OKButton();
  ASSERT_LT(clear->mapTo(window, QPoint()).x(), all->mapTo(window, QPoint()).x());
  clear->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return clear->hasFocus(); }, 5000));
  QList<QWidget*> walked;
  for (int step = 0; step < 4; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    walked << QApplication::focusWidget();
  }
  EXPECT_EQ(walked, (QList<QWidget*>{all, window->TxList, window->OKButton, clear}));
  window->close();
}

}  // namespace
