// The fixture of the column-room tests, offscreen and under a window manager: the demo file as
// its button opens it (its accounts renamed to the long names a bank connection gives them when
// asked), the texts a list cuts, and the user's drag of a splitter.
#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <cmath>
#include <functional>
#include <numeric>

#include "DemoFileCopy.h"
#include "ReportStaging.h"
#include "UiTestSupport.h"
#include "WindowLifeFixture.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
#include "data/DemoFile.h"
#include "data/preferences/WindowGeometry.h"
#include "find/BulkSet.h"
#include "find/FindWindow.h"
#include "find/FoundRows.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/accounts/AccountsListFill.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/sidebar/SidebarRoom.h"
#include "platform/services/Clock.h"
#include "platform/splitter/WindowSplitter.h"
#include "program/ProgramWindows.h"
#include "reconcile/ReconcileWindow.h"
#include "setup/DemoDates.h"
#include "transactions/SplitsWindow.h"
#include "ui/Choosers.h"
#include "ui/FigureWidths.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

// The names the bank connection gives the accounts it links, by default.
const std::pair<const char*, const char*> kBankNames[] = {
    {"Checking", "Checking 1234 (Pat Doe) - xxxx1234"},
    {"Savings", "Savings 5678 (Pat Doe) - xxxx5678"},
    {"Emergency fund", "Emergency Fund 3456 (Pat Doe) - xxxx3456"},
    {"Visa", "Visa Signature 9012 (Pat Doe) - xxxx9012"}};

class ColumnsRoomTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    saved = UI::windowOpeners();
    Program::InstallProgramWindows();
  }
  void TearDown() override {
    UI::windowOpeners() = saved;
    WindowLifeTest::TearDown();
    Platform::Clock::reset();
  }

  // The demo file as its button opens it (a copy moved to the present), its accounts renamed
  // to the bank's names when asked, at the design's size; `atFirstSize`: with fresh settings,
  // at the size it opens at for the file's texts.
  MainWindow* openDemo(bool bankNames,
                       const std::function<void(Data::CWDatabase&)>& change = nullptr,
                       bool atFirstSize = false) {
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    const QString copy =
        TestSupport::CopyDemoFile(QFileInfo(tempPath(Data::DemoFileName())).absolutePath());
    EXPECT_FALSE(copy.isEmpty());
    {
      Data::CWDatabase db;
      db.setDatabaseFile(copy);
      EXPECT_TRUE(db.Connect());
      if (bankNames)
        for (const auto& [from, to] : kBankNames)
          db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Name = ? WHERE Name = ?"),
                            {QString::fromLatin1(to), QString::fromLatin1(from)},
                            Data::CommitFlag::Yes);
      if (change) change(db);
      db.Close();
    }
    app().InitialFilename = copy;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    EXPECT_TRUE(app().MainDatabase);
    QCoreApplication::processEvents();
    // Fresh settings: the design's size at least, wider for the file's texts once the window
    // manager has framed it (an earlier run's frame is its own). (At a fractional scale the
    // toolkit rounds the window's edges: a point either way.)
    if (Preferences::MainWindowWidth == Preferences::kUnsetGeometry && !Preferences::MainWindowMaximized) {
      EXPECT_GE(w->centralWidget()->width(),
                std::min(MainWindow::kDesignWidth, w->screen()->availableGeometry().width() - 4) -
                    (w->devicePixelRatio() == std::round(w->devicePixelRatio()) ? 0 : 1));
      if (atFirstSize)
        (void)QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000);
      else
        backToTheDesignSize(w);
    }
    return w;
  }
  // The whole screen as a picture into the folder the environment variable names, if any.
  static void screenShot(const char* folderVariable, const QString& name) {
    const QString dir = qEnvironmentVariable(folderVariable);
    if (dir.isEmpty()) return;
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(dir).filePath(name + QStringLiteral(".png")));
  }
  // The account's register opened as the user does, by a click on its sidebar row; its id.
  static qint64 clickSidebarRow(MainWindow* w, const QString& name) {
    CustomListBox& sidebar = *w->ShortcutsList;
    int row = -1;
    for (int r = 0; r < sidebar.RowCount(); ++r)
      if (sidebar.Cell(r, 0).trimmed() == name) row = r;
    EXPECT_GE(row, 0) << name.toStdString();
    if (row < 0) return -1;
    sidebar.scrollTo(sidebar.model()->index(row, 0));
    QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, {},
                      sidebar.visualRect(sidebar.model()->index(row, 0)).center());
    const qint64 id = w->SidebarRowTag(row).id;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w->CurrentPage == PageNavigation::kRegister && w->CurrentAccountID() == id; },
        5000))
        << name.toStdString();
    return id;
  }
  // Whether the window's frame is as wide as the screen's free area: maximized, or on a screen
  // narrower than the design (no window is larger than its screen).
  static bool wideAsTheScreen(const QWidget* w) {
    return w->frameGeometry().width() >= w->screen()->availableGeometry().width() - 2;
  }
  // Whether the screen's free area is narrower than the designed window with its frame (a
  // 1024×700 laptop's): there the restored and the maximized window are equally wide.
  static bool screenNarrowerThanTheDesign(const QWidget* w) {
    return w->screen()->availableGeometry().width() - 2 <
           MainWindow::kDesignWidth + w->frameGeometry().width() - w->width();
  }
  // Maximized, once the window manager has given it the screen's width.
  static void maximizeAndWait(MainWindow* w) {
    w->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->isMaximized() && wideAsTheScreen(w); }, 10000));
  }
  // Restored when maximized, then `width` wide and `height` high with its menu bar (0: the
  // design's height), once it has taken the width; within the screen's free area with its
  // frame, as a user can size it.
  static void restoreAndSize(MainWindow* w, int width, int height) {
    if (w->isMaximized()) {
      w->showNormal();
      EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized() && w->width() < 1400; }, 10000));
    }
    const QRect area = w->screen()->availableGeometry();
    width = std::min(width, area.width() - (w->frameGeometry().width() - w->width()));
    w->resize(width,
              std::min(height > 0 ? height - w->menuBar()->height() : MainWindow::kDesignHeight,
                       area.height() - (w->frameGeometry().height() - w->height())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->width() == width; }, 10000));
  }
  static void resizeTo(MainWindow* w, int width) {
    w->resize(width, w->height());
    // A window manager answers the request later; offscreen it comes with the next events.
    (void)QTest::qWaitFor([&] { return w->width() == width; }, 10000);
    // The sidebar follows once the window has kept its size for a moment.
    EXPECT_TRUE(UiTest::resizeSettled(w));
  }

  static int size(const CustomListBox& list) {
    return list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  }
  // The texts of the columns that do not show whole, as "row/column: text", headings
  // included as the header draws them (beside the sort arrow, in the list's heading type).
  static QStringList cut(const CustomListBox& list, const QList<int>& columns) {
    QStringList out;
    for (int column : columns) {
      const QFont drawn = list.HeadingFont();
      const int room =
          list.ColumnWidthActual(column) - 8 - (list.SortedColumn() == column ? 12 : 0);
      const QString heading = list.Heading(column);
      if (!heading.isEmpty() &&
          QFontMetrics(drawn).elidedText(heading, Qt::ElideRight, room) != heading)
        out << QStringLiteral("heading/%1: %2").arg(column).arg(heading);
      for (int row = 0; row < list.RowCount(); ++row)
        if (list.CellWidthNeeded(row, column, size(list)) > list.TextRoom(row, column))
          out << QStringLiteral("%1/%2: %3").arg(row).arg(column).arg(list.CellRef(row, column));
    }
    return out;
  }
  // Every heading of the columns whole, waited for while the window settles.
  static bool headingsWhole(const CustomListBox& list, const QList<int>& columns) {
    return QTest::qWaitFor(
        [&] { return cut(list, columns).filter(QStringLiteral("heading/")).isEmpty(); }, 3000);
  }
  static std::string join(const QStringList& texts) {
    return texts.join(QLatin1Char('|')).toStdString();
  }
  // Every text of the columns whole; else how many are cut, and the first of them.
  static testing::AssertionResult whole(const CustomListBox& list, const QList<int>& columns) {
    const QStringList shortened = cut(list, columns);
    if (shortened.isEmpty()) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << shortened.size() << " cut, among them " << join(shortened.mid(0, 6));
  }
  // The sidebar's names as the room has them: every row that fits within the widest the sidebar
  // goes for its names (the pages at their least, the tabs whole) reads whole, and the sidebar
  // is no wider than those rows, its designed width and its least take: a name that stays cut
  // there takes no room from the pages. Every folder open.
  static testing::AssertionResult namesAsTheRoomHasThem(MainWindow* w) {
    const CustomListBox& list = *w->ShortcutsList;
    const SidebarRoom::Room room = w->SidebarRoomHere(true);
    const int bound = SidebarRoom::NamesBound(room);
    const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
    const int sidebar = list.width();
    int fitting = 0;
    for (int row = 0; row < list.RowCount(); ++row) {
      const int need = list.CellWidthNeeded(row, 0, size) +
                       (list.CellRef(row, 1).isEmpty() ? 0 : list.CellWidthNeeded(row, 1, size)) +
                       w->SidebarFrameWidth();
      if (need > bound) continue;
      fitting = std::max(fitting, need);
      if (need > sidebar)
        return testing::AssertionFailure() << list.CellRef(row, 0).toStdString() << " needs "
                                           << need << " beside the sidebar's " << sidebar
                                           << ", the bound " << bound;
    }
    const int most = std::max({room.designed, room.least, fitting});
    if (sidebar > most)
      return testing::AssertionFailure() << "sidebar " << sidebar << " past its rows' " << fitting
                                         << " (least " << room.least << ", bound " << bound << ")";
    return testing::AssertionSuccess();
  }
  static int used(const CustomListBox& list) {
    int sum = 0;
    for (int c = 0; c < list.ColumnCount(); ++c) sum += list.ColumnWidthActual(c);
    return sum;
  }
  // Nothing behind the right edge: no sideways scrolling.
  static void allInSight(const CustomListBox& list) {
    EXPECT_LE(used(list), list.ColumnsAreaWidth());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list.horizontalScrollBar()->isVisible(); }, 5000))
        << "the columns need " << used(list) << " of " << list.ColumnsAreaWidth();
  }
  static bool allEmpty(const CustomListBox& list, int column) {
    for (int row = 0; row < list.RowCount(); ++row)
      if (!list.CellRef(row, column).isEmpty()) return false;
    return true;
  }
  // The figures' columns exactly as wide as their widest texts (their headings included), every
  // text column at least as wide as its heading and an empty one no wider; the text columns
  // `readFirst` take their room before the others take more than their headings (those that
  // `yield` give up their headings down to their first letter and "…" while those read first
  // are cut), and a text is cut only where the columns fill the list.
  static void figuresTakeTheirTexts(const CustomListBox& list, const std::vector<int>& figures,
                                    const QList<int>& texts, const QList<int>& readFirst,
                                    const QList<int>& yield = {}) {
    const std::vector<int> widest = UI::WidestCellWidths(list, figures);
    // Without room for every text whole, a figure's heading gives what it takes beyond its
    // cells, down to its first letter and "…".
    const bool shortOfTheHeadings = !roomForAll(list);
    // A text is cut only by more than those headings hold beyond their cells.
    textsCutOnlyBeyondTheFiguresHeadings(list, figures, texts);
    // One with nothing to show (a card's deposits) gives its heading's room to the payees and
    // categories still cut, down to its first letter and "…".
    for (size_t k = 0; k < figures.size(); ++k) {
      if (!allEmpty(list, figures[k])) {
        if (shortOfTheHeadings) {
          const int cells = cellsWidth(list, figures[k]);
          EXPECT_GE(list.ColumnWidthActual(figures[k]), cells) << "column " << figures[k];
          EXPECT_LE(list.ColumnWidthActual(figures[k]), widest[k])
              << "column " << figures[k] << widthsOf(list);
        } else {
          EXPECT_EQ(list.ColumnWidthActual(figures[k]), widest[k]) << "column " << figures[k];
        }
        continue;
      }
      EXPECT_GE(list.ColumnWidthActual(figures[k]),
                std::min(widest[k], UI::ShortHeadingWidth(list, figures[k])))
          << "empty column " << figures[k];
      EXPECT_LE(list.ColumnWidthActual(figures[k]), widest[k]) << "empty column " << figures[k];
    }
    // Without room for every heading the text columns share what there is by their headings.
    int headings = list.ColumnsAreaWidth() - used(list);
    for (const int c : texts) headings += list.ColumnWidthActual(c) - list.HeadingWidthNeeded(c);
    if (headings < 0) {
      // Those read first take their leasts and claims from the headings that yield, as with
      // room to spare: one wider than its heading leaves those at their first letter and "…".
      bool yieldingGaveAll = !yield.isEmpty();
      for (const int c : yield)
        yieldingGaveAll =
            yieldingGaveAll && list.ColumnWidthActual(c) <= UI::ShortHeadingWidth(list, c);
      // (What the division leaves over goes to the last of them.)
      for (const int c : texts)
        if (!(yieldingGaveAll && readFirst.contains(c))) {
          EXPECT_LE(list.ColumnWidthActual(c), list.HeadingWidthNeeded(c) + int(texts.size()))
              << "column " << c << widthsOf(list);
        }
      // A register's payees, categories and account names keep their first three letters and
      // "…" beyond that: the list scrolls sideways.
      if (used(list) > list.ColumnsAreaWidth()) {
        for (const int c : readFirst)
          EXPECT_LE(list.ColumnWidthActual(c),
                    std::min(list.HeadingWidthNeeded(c), UI::ShortHeadingWidth(list, c, 3)))
              << "column " << c << widthsOf(list);
      } else {
        EXPECT_EQ(used(list), list.ColumnsAreaWidth());
      }
      return;
    }
    const bool readFirstCut = !cut(list, readFirst).isEmpty();
    // Their room may have gone to those read first, which then take no more than they need.
    bool readFirstAtTheirNeeds = true;
    for (const int c : readFirst)
      readFirstAtTheirNeeds =
          readFirstAtTheirNeeds && list.ColumnWidthActual(c) <= UI::WidestCellWidths(list, {c})[0];
    for (const int c : texts) {
      // A yielding text that reads whole, or more of whose texts do, beside one read first that
      // is cut past its thirty characters took room that showed no more of that one's cells: no
      // heading rule.
      if (yield.contains(c) && readFirstCut && !allEmpty(list, c) &&
          (whole(list, {c}) || readFirstPastTheirClaims(list, readFirst) ||
           roomAboveTheHeadingShowsMoreHere(list, c, readFirst)))
        continue;
      if (yield.contains(c) &&
          (readFirstCut ||
           (readFirstAtTheirNeeds && list.ColumnWidthActual(c) < list.HeadingWidthNeeded(c)))) {
        EXPECT_GE(list.ColumnWidthActual(c), UI::ShortHeadingWidth(list, c)) << "column " << c;
        EXPECT_LE(list.ColumnWidthActual(c), list.HeadingWidthNeeded(c)) << "column " << c;
        continue;
      }
      // One with nothing to show: its heading, down to its first letter and "…" beside a text
      // read first that is cut. (One read first shares a wide window's spare all the same while
      // nothing is cut, as the design has it.)
      if (allEmpty(list, c) && (!readFirst.contains(c) || readFirstCut)) {
        EXPECT_LE(list.ColumnWidthActual(c), list.HeadingWidthNeeded(c)) << "empty column " << c;
        EXPECT_GE(list.ColumnWidthActual(c),
                  std::min(list.HeadingWidthNeeded(c), UI::ShortHeadingWidth(list, c)))
            << "empty column " << c;
        if (readFirstCut) {
          EXPECT_LE(list.ColumnWidthActual(c),
                    std::min(list.HeadingWidthNeeded(c), UI::ShortHeadingWidth(list, c)))
              << "empty column " << c << " beside " << join(cut(list, readFirst).mid(0, 6));
        }
        continue;
      }
      // Right of a column the user sized, a text gives it its heading's room down to its first
      // letter and "…".
      bool rightOfASized = false;
      for (int k = 0; k < c; ++k) rightOfASized = rightOfASized || list.ColumnWidthChosen(k);
      EXPECT_GE(list.ColumnWidthActual(c),
                rightOfASized ? UI::ShortHeadingWidth(list, c) : list.HeadingWidthNeeded(c))
          << "column " << c << widthsOf(list);
      if (!readFirst.contains(c) && !cut(list, readFirst).isEmpty()) {
        EXPECT_EQ(list.ColumnWidthActual(c), list.HeadingWidthNeeded(c))
            << "column " << c << " beside " << join(cut(list, readFirst).mid(0, 6))
            << widthsOf(list);
      }
    }
    if (!cut(list, texts).isEmpty()) {
      EXPECT_EQ(used(list), list.ColumnsAreaWidth()) << join(cut(list, texts).mid(0, 6));
    }
    allInSight(list);
  }
  // Whether what a yielding text holds beyond its heading shows more of its cells whole than it
  // would show of any one text read first that is cut: then the cells gave it that room.
  static bool roomAboveTheHeadingShowsMoreHere(const CustomListBox& list, int column,
                                               const QList<int>& readFirst) {
    const int s = size(list);
    const int width = list.ColumnWidthActual(column);
    const int extra = width - list.HeadingWidthNeeded(column);
    if (extra <= 0) return false;
    const auto wholeBetween = [&](int c, int from, int to) {
      int n = 0;
      for (int row = 0; row < list.RowCount(); ++row) {
        const int cell = list.CellRef(row, c).isEmpty() ? 0 : list.CellWidthNeeded(row, c, s);
        if (cell > from && cell <= to) ++n;
      }
      return n;
    };
    const int here = wholeBetween(column, width - extra, width);
    for (const int r : readFirst) {
      const int w = list.ColumnWidthActual(r);
      if (wholeBetween(r, w, w + extra) > here) return false;
    }
    return true;
  }
  // The headings of `shown` that are cut, less those of figures that gave what they take
  // beyond their cells to the texts (they show their cells' width at least).
  static QStringList headingsCutBeyondTheRule(const CustomListBox& list, const QList<int>& shown,
                                              const QList<int>& texts) {
    QStringList out = cut(list, shown).filter(QStringLiteral("heading/"));
    if (roomForAll(list)) return out;
    for (const int c : shown)
      if (!texts.contains(c) &&
          list.ColumnWidthActual(c) >= std::max(cellsWidth(list, c), UI::ShortHeadingWidth(list, c)))
        out.removeAll(QStringLiteral("heading/%1: %2").arg(c).arg(list.Heading(c)));
    return out;
  }
  // A figure's column no narrower than its cells and no wider than `most` (its widest text,
  // heading included, or what it had): beside cut texts its heading gives what it takes beyond
  // the cells, down to its first letter and "…".
  static void figureKeepsItsCells(const CustomListBox& list, int column, int most) {
    const int width = list.ColumnWidthActual(column);
    EXPECT_GE(width, cellsWidth(list, column)) << "column " << column << widthsOf(list);
    EXPECT_LE(width, most) << "column " << column << widthsOf(list);
    if (width < list.HeadingWidthNeeded(column)) {
      EXPECT_GE(width, std::min(list.HeadingWidthNeeded(column), UI::ShortHeadingWidth(list, column)))
          << "column " << column << widthsOf(list);
    }
  }
  // Every text of `texts` that is cut lacks more than the figures' headings hold beyond their
  // cells (or their first letter and "…"): they would have made it whole.
  static void textsCutOnlyBeyondTheFiguresHeadings(const CustomListBox& list,
                                                   const std::vector<int>& figures,
                                                   const QList<int>& texts) {
    int surplus = 0;
    for (const int c : figures)
      surplus += std::max(0, list.ColumnWidthActual(c) -
                                 std::max(cellsWidth(list, c), UI::ShortHeadingWidth(list, c)));
    // Where the rule reads the figures' headings whole before a text keeps room for its cells
    // beyond its heading, least and claim (a register), those headings lend only to a text
    // whose widest cell is within that.
    const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
    const bool headingsFirst = std::any_of(rooms.begin(), rooms.end(), [](const UI::ColumnRoom& r) {
      return r.roomBeyondWholeMoves || r.cellsDecide;
    });
    const auto withinWhatItKeeps = [&](int c) {
      if (!headingsFirst || c >= rooms.size() || rooms[c].kind != UI::ColumnRoom::Text) return true;
      const UI::ColumnRoom& t = rooms[c];
      int kept = std::max(t.heading, std::min(t.need, t.least));
      if (t.shares > 0 && t.claim > 0) kept = std::max(kept, std::min(t.need, t.claim));
      return t.need <= kept;
    };
    for (const int c : texts) {
      const int lack = cellsWidth(list, c) - list.ColumnWidthActual(c);
      if (lack > 0 && !allEmpty(list, c) && withinWhatItKeeps(c)) {
        EXPECT_GT(lack, surplus) << "column " << c << widthsOf(list);
      }
    }
  }
  // Whether the list holds every column's widest text, heading included (the widths the user
  // dragged as they stand).
  static bool roomForAll(const CustomListBox& list) {
    int all = 0;
    for (int c = 0; c < list.ColumnCount(); ++c)
      if (list.ColumnWidthActual(c) > 0)
        all += list.ColumnWidthChosen(c) ? list.ColumnWidthActual(c)
                                         : UI::WidestCellWidths(list, {c})[0];
    return all <= list.ColumnsAreaWidth();
  }
  // The widest cell of the column, its heading left out.
  static int cellsWidth(const CustomListBox& list, int column) {
    int widest = 0;
    for (int row = 0; row < list.RowCount(); ++row)
      widest = std::max(widest, list.CellWidthNeeded(row, column, size(list)));
    return widest;
  }
  // The one rule of every list as a user sees it: every figure's cells whole; while a text read
  // first that holds something is cut, no text wider than its widest cell and heading and every
  // column with nothing to show at its heading's first letter and "…"; a text cut only by more
  // than the figures' headings hold beyond their cells, and while one that does not yield its
  // heading is under it, no figure wider than its cells or its heading's first letter.
  static void oneRuleHolds(const CustomListBox& list, const QList<int>& figures,
                           const QList<int>& texts, const QList<int>& readFirst,
                           const QList<int>& yield = {}) {
    const auto holds = [&](int c) { return !allEmpty(list, c); };
    const auto widest = [&](int c) { return UI::WidestCellWidths(list, {c})[0]; };
    bool readFirstCut = false, underItsHeading = false;
    for (const int c : texts) {
      if (!holds(c)) continue;
      if (readFirst.contains(c) && !cut(list, {c}).filter(QRegularExpression("^\\d")).isEmpty())
        readFirstCut = true;
      if (!yield.contains(c) && list.ColumnWidthActual(c) < list.HeadingWidthNeeded(c))
        underItsHeading = true;
    }
    textsCutOnlyBeyondTheFiguresHeadings(list, std::vector<int>(figures.begin(), figures.end()),
                                         texts);
    for (const int c : figures) {
      EXPECT_GE(list.ColumnWidthActual(c), cellsWidth(list, c)) << "figure " << c << widthsOf(list);
      if (underItsHeading && holds(c)) {
        EXPECT_LE(list.ColumnWidthActual(c),
                  std::max(cellsWidth(list, c), UI::ShortHeadingWidth(list, c)))
            << "figure " << c << widthsOf(list);
      }
    }
    if (!readFirstCut) return;
    for (const int c : figures + texts) {
      if (texts.contains(c)) {
        EXPECT_LE(list.ColumnWidthActual(c), widest(c)) << "text " << c << widthsOf(list);
      }
      if (!holds(c)) {
        EXPECT_LE(list.ColumnWidthActual(c),
                  std::min(list.HeadingWidthNeeded(c), UI::ShortHeadingWidth(list, c)))
            << "empty " << c << widthsOf(list);
      }
    }
  }
  // Whether every text read first that holds something is as wide as its thirty characters or
  // its texts.
  static bool readFirstPastTheirClaims(const CustomListBox& list, const QList<int>& readFirst) {
    for (const int r : readFirst)
      if (!allEmpty(list, r) &&
          list.ColumnWidthActual(r) <
              std::min(UI::WidestCellWidths(list, {r})[0], UI::ReadWholeWidth(list, r)))
        return false;
    return true;
  }
  static std::string widthsOf(const CustomListBox& list) {
    QStringList out;
    for (int c = 0; c < list.ColumnCount(); ++c)
      out << QStringLiteral("%1:%2/%3/%4[%5]")
                 .arg(c)
                 .arg(list.ColumnWidthActual(c))
                 .arg(UI::WidestCellWidths(list, {c})[0])
                 .arg(list.HeadingWidthNeeded(c))
                 .arg(list.ColumnWidthExpression(c) +
                      (list.ColumnWidthChosen(c) ? QStringLiteral("!") : QString()));
    return QStringLiteral(" area %1: ").arg(list.ColumnsAreaWidth()).toStdString() +
           out.join(QLatin1Char(' ')).toStdString();
  }
  // The memo's heading whole, or ending in "…" (its first letter at least) only for payees or
  // categories that are cut: its room goes to them.
  static void memoGivesWayToTheTextsReadFirst(const CustomListBox& list) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const int memo = list.ColumnWidthActual(c.memo);
    if (memo >= list.HeadingWidthNeeded(c.memo)) return;
    EXPECT_GE(memo, UI::ShortHeadingWidth(list, c.memo)) << widthsOf(list);
    EXPECT_FALSE(cut(list, {c.payee, c.category}).isEmpty()) << widthsOf(list);
  }
  static qint64 accountNamed(MainWindow* w, const QString& name) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->ShortcutsList->Cell(row, 0).trimmed() == name) return w->SidebarRowTag(row).id;
    return -1;
  }
  // Reconcile's first question answered with a statement balance of 100; false for another
  // window.
  static bool answerReconcilePrompt(QWidget* dialog) {
    auto* prompt = qobject_cast<ReconcileWindow*>(dialog);
    if (!prompt) return false;
    prompt->BalanceField->setText(QStringLiteral("100"));
    prompt->OKCancelButtonsContainer1->OKButton()->click();
    return true;
  }
  // The Find window in sight, once it has come up (none: a failure).
  static FindWindow* findInSight() {
    FindWindow* find = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FindWindow*>(top); f && f->isVisible()) find = f;
          return find != nullptr;
        },
        5000));
    return find;
  }
  // Find's rows dated from `first` to `last`, the dates typed as a person types them.
  static void findBetween(FindWindow* find, QDate first, QDate last) {
    QTest::mouseClick(find->DateCheck, Qt::LeftButton, {},
                      QPoint(5, find->DateCheck->height() / 2));
    for (const auto& [field, day] : {std::pair{find->StartDate, first}, {find->EndDate, last}}) {
      field->setFocus(Qt::TabFocusReason);
      field->selectAll();
      QTest::keyClicks(field, QLocale().toString(day, field->displayFormat()));
      QTest::keyClick(field, Qt::Key_Tab);
    }
    QTest::mouseClick(find->FindButton, Qt::LeftButton);
  }
  static void openEveryFolder(CustomListBox& list) {
    for (int row = 0; row < list.RowCount(); ++row)
      if (list.RowIsFolder(row) && !list.Expanded(row)) list.Expanded(row, true);
    QCoreApplication::processEvents();
  }

  UI::WindowOpeners saved;
};

// The rooms of the report windows: the bundled templates and the staging database the reports
// are made with, as the program's start gives them, put back in TearDown.
class ReportsRoomTest : public ColumnsRoomTest {
 protected:
  void SetUp() override {
    ColumnsRoomTest::SetUp();
    ASSERT_TRUE(ReportStaging::Open());
  }
  void TearDown() override {
    ReportStaging::Close();
    ColumnsRoomTest::TearDown();
  }
};
