// What the running window shows of the generated data file at the default size, measured in
// the font in use: every sidebar name and balance and every register amount whole, the
// balance column in sight, the accounts page's cells while another window is in front, and
// the status bar's symbols drawn with real glyphs; and the demo file's pages with their texts
// whole at the default size and maximized.
#include <QComboBox>
#include <QGlyphRun>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTextLayout>

#include "DemoFileCopy.h"
#include "reminders/CalendarLinesCheck.h"
#include "Pictures.h"
#include "WindowLifeFixture.h"
#include "find/FindWindow.h"
#include "pages/PagesTestSupport.h"
#include "reconcile/ReconcileWindow.h"
#include "reconcile/ReconcileWindow2.h"
#include "mainwindow/pages/RegisterPage.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/Labels.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
#include "data/DemoFile.h"
#include "datagen/DataGenerator.h"
#include "entities/investments/InvestmentManagerWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/statusbar/StatusBar.h"
#include "program/ProgramWindows.h"
#include "setup/DemoDates.h"
#include "ui/ButtonResultWindow.h"
#include "ui/FigureWidths.h"
#include "ui/Openers.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

class FiguresWholeTest : public WindowLifeTest {
 protected:
  // `atFirstSize`: at the size a window opens at for the file's texts, else the design's.
  MainWindow* openGenerated(bool atFirstSize = false) {
    Bench::DataGeneratorOptions options;
    options.transactions = 1500;
    options.years = 2;
    options.attachments = 0;
    options.newFileSeed = true;
    generated = Bench::generateDataFile(tempPath(QStringLiteral("Generated.cwd")), options);
    EXPECT_FALSE(generated.path.isEmpty());
    app().InitialFilename = generated.path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    EXPECT_TRUE(app().MainDatabase);
    QCoreApplication::processEvents();
    if (atFirstSize)
      (void)QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000);
    else
      backToTheDesignSize(w);
    return w;
  }

  // The demo file as its button opens it: a copy moved to the present.
  MainWindow* openDemo(bool atFirstSize = false) {
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    const QString copy =
        TestSupport::CopyDemoFile(QFileInfo(tempPath(Data::DemoFileName())).absolutePath());
    EXPECT_FALSE(copy.isEmpty());
    {
      Data::CWDatabase db;
      db.setDatabaseFile(copy);
      EXPECT_TRUE(db.Connect());
      if (mBeforeOpen) mBeforeOpen(db);
      db.Close();
    }
    app().InitialFilename = copy;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    EXPECT_TRUE(app().MainDatabase);
    QCoreApplication::processEvents();
    if (atFirstSize)
      (void)QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000);
    else
      backToTheDesignSize(w);
    return w;
  }

  // The texts of the list's columns that do not show whole, as "row/column: text".
  static QStringList cut(const CustomListBox& list, const QList<int>& columns) {
    QStringList out;
    const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
    for (int column : columns) {
      // The heading as the header draws it: elided to its room, bold, beside the sort arrow.
      QFont bold = list.listFont();
      bold.setBold(true);
      const bool sorted = list.SortedColumn() == column;
      const int room = list.ColumnWidthActual(column) - 8 - (sorted ? 12 : 0);
      const QString heading = list.Heading(column);
      if (!heading.isEmpty() &&
          QFontMetrics(bold).elidedText(heading, Qt::ElideRight, room) != heading)
        out << QStringLiteral("heading/%1: %2").arg(column).arg(heading);
      // A text has its column's room, or what it runs over beside it.
      for (int row = 0; row < list.RowCount(); ++row)
        if (list.CellWidthNeeded(row, column, size) > list.TextRoom(row, column))
          out << QStringLiteral("%1/%2: %3").arg(row).arg(column).arg(list.CellRef(row, column));
    }
    return out;
  }
  // `shown` as cut() tells them, less the figures' headings that gave what they take beyond
  // their figures to the texts where the list has no room for all: such a heading still shows
  // its figures' width, or its first letter and "…".
  static QStringList cutBeyondTheRule(const CustomListBox& list, const QList<int>& shown,
                                      const QList<int>& figures) {
    QStringList out = cut(list, shown);
    // With room for every text whole, every heading is.
    int all = 0;
    for (int c = 0; c < list.ColumnCount(); ++c)
      if (list.ColumnWidthActual(c) > 0) all += UI::WidestCellWidths(list, {c})[0];
    if (all <= list.ColumnsAreaWidth()) return out;
    const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
    for (const int column : figures) {
      int cells = 0;
      for (int row = 0; row < list.RowCount(); ++row)
        cells = std::max(cells, list.CellWidthNeeded(row, column, size));
      if (list.ColumnWidthActual(column) >= std::max(cells, UI::ShortHeadingWidth(list, column)))
        out.removeAll(QStringLiteral("heading/%1: %2").arg(column).arg(list.Heading(column)));
    }
    return out;
  }
  // The columns' right edge against the room they have: nothing lies behind the right edge.
  static void allInSight(const CustomListBox& list) {
    int right = 0;
    for (int c = 0; c < list.ColumnCount(); ++c) right += list.ColumnWidthActual(c);
    EXPECT_LE(right, list.ColumnsAreaWidth());
    // The view drops a scroll bar whose range became empty at its next layout pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list.horizontalScrollBar()->isVisible(); }, 5000))
        << "the columns need " << right << " of " << list.ColumnsAreaWidth();
  }

  Bench::GeneratedDataFile generated;
  // Changes the demo's copy before it is opened.
  std::function<void(Data::CWDatabase&)> mBeforeOpen;
};

TEST_F(FiguresWholeTest, theSidebarShowsEveryBalanceWholeAndItsNamesAsFarAsTheWindowHasRoom) {
  MainWindow* w = openGenerated(true);
  const int first = w->width();
  CustomListBox* list = w->ShortcutsList;
  ASSERT_GT(list->RowCount(), 10);
  const auto join = [](const QStringList& texts) {
    return texts.join(QLatin1Char('|')).toStdString();
  };
  // At the first size the sidebar grows for its names and balances: all show whole.
  EXPECT_TRUE(cut(*list, {0, 1}).isEmpty()) << join(cut(*list, {0, 1}));
  allInSight(*list);
  EXPECT_GT(list->width(), 220);
  // The page area keeps the rest of the window.
  EXPECT_EQ(w->MainPanel->x(), list->x() + list->width());
  EXPECT_EQ(w->MainPanel->x() + w->MainPanel->width(), w->centralWidget()->width());
  // The narrower navigation bar still holds every tab whole.
  for (Platform::RoundRectangle* tab : {w->NavOverviewRect, w->NavAccountsRect, w->NavRemindersRect,
                                        w->NavBudgetRect, w->NavReportsRect, w->NavInvoicesRect}) {
    SCOPED_TRACE(tab->objectName().toStdString());
    EXPECT_LE(tab->geometry().right(), w->NavigationRect->width());
    EXPECT_GE(tab->width(), 80);
  }
  // Every folder opened, with all its rows, in a wide window: every name whole as well.
  for (int row = 0; row < list->RowCount(); ++row)
    if (list->RowIsFolder(row) && !list->Expanded(row)) list->Expanded(row, true);
  w->resize(1920, w->height());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return cut(*list, {0, 1}).isEmpty();
      },
      5000))
      << join(cut(*list, {0, 1}));
  allInSight(*list);
  // Back at the first size the balances stay whole, and the pages keep the least room the
  // layout gives them (200 after the splitter), however far the splitter is dragged.
  w->resize(first, w->height());
  QCoreApplication::processEvents();
  EXPECT_TRUE(cut(*list, {1}).isEmpty()) << join(cut(*list, {1}));
  EXPECT_LE(w->NavShortcutsSplitter->AllowedPosition(2000),
            first - 200 - w->NavShortcutsSplitter->width());
}

TEST_F(FiguresWholeTest, theRegisterShowsEveryAmountAndTheBalanceColumnWhole) {
  MainWindow* w = openGenerated();
  for (qint64 account : {generated.checking, generated.euroChecking, generated.creditCard,
                         generated.mortgage, qint64(0)}) {
    SCOPED_TRACE(account);
    w->SwitchPage(4, account, -1, false);
    QCoreApplication::processEvents();
    CustomListBox* list = w->findChild<RegisterListBox*>(QStringLiteral("RegisterList"));
    ASSERT_TRUE(list);
    ASSERT_GT(list->RowCount(), 1);
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    // The all-accounts register has no balance column.
    QList<int> figures{c.date, c.withdrawal, c.deposit, c.cleared};
    if (account != 0) figures << c.number << c.balance;
    // A figure column with nothing to show (a card's deposits) gives its heading's room to the
    // payees and categories still cut, down to its first letter and "…".
    const auto cutFigures = [&] {
      QStringList out =
          cutBeyondTheRule(*list, figures, figures);
      for (const int column : figures) {
        bool empty = true;
        for (int row = 0; row < list->RowCount() && empty; ++row)
          empty = list->CellRef(row, column).isEmpty();
        if (empty && list->ColumnWidthActual(column) >= UI::ShortHeadingWidth(*list, column))
          out.removeAll(QStringLiteral("heading/%1: %2").arg(column).arg(list->Heading(column)));
      }
      return out;
    };
    EXPECT_EQ(cutFigures(), QStringList());
    allInSight(*list);
    // A narrower window keeps them whole and in sight as well; the # gives way before the
    // payees go under their ten characters (a bank's word there ends in "…").
    w->resize(w->width() - 120, w->height());
    QCoreApplication::processEvents();
    figures.removeAll(c.number);
    EXPECT_EQ(cutFigures(), QStringList());
    allInSight(*list);
    w->resize(w->width() + 120, w->height());
    QCoreApplication::processEvents();
  }
}

TEST_F(FiguresWholeTest, theStatusBarsSymbolsHaveGlyphsInItsFont) {
  MainWindow* w = openGenerated();
  const QFont font = w->StatusBar1->font();
  for (const QString& symbol : {QStringLiteral("ⓘ"), QStringLiteral("✅"), QStringLiteral("📅")}) {
    SCOPED_TRACE(symbol.toStdString());
    QTextLayout layout(symbol, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun& run : runs)
      for (quint32 glyph : run.glyphIndexes())
        EXPECT_NE(glyph, 0u) << run.rawFont().familyName().toStdString();
  }
}

// Signed in to the cloud, its button stands at the status bar's right end: the texts end
// before it and show whole (the register's date range with its "Customize" link, the cleared
// balance, the overview's date) at the default size and maximized; a bar too short for a text
// cuts it with "…".
TEST_F(FiguresWholeTest, theStatusBarsTextsShowWholeBesideTheCloudSyncButton) {
  MainWindow* w = openGenerated();
  w->btnCloudSync->show();  // as the cloud sign-in shows it
  Platform::StatusBar* bar = w->StatusBar1;
  const auto whole = [bar](int part) {
    QString full = bar->PlainText(part);
    if (bar->HasLink(part)) full += QStringLiteral(" Customize >");
    return full;
  };
  for (const QSize size :
       {QSize(MainWindow::kDesignWidth, MainWindow::kDesignHeight), QSize(1920, 1040)}) {
    w->resize(size.width(), size.height() + w->menuBar()->height());
    for (const qint64 page : {qint64(PageNavigation::kOverview), qint64(PageNavigation::kRegister)}) {
      SCOPED_TRACE(testing::Message() << size.width() << " page " << page);
      w->SwitchPage(page, page == PageNavigation::kRegister ? generated.checking : -1, -1, false);
      QCoreApplication::processEvents();
      const int buttonLeft = bar->mapFromGlobal(w->btnCloudSync->mapToGlobal(QPoint(0, 0))).x();
      for (int part = 0; part < bar->PartCount(); ++part) {
        EXPECT_LT(bar->PartRect(part).right(), buttonLeft) << part;
        EXPECT_EQ(bar->ShownText(part), whole(part)) << part;
      }
      if (page == PageNavigation::kRegister) {
        EXPECT_TRUE(bar->HasLink(0));
        EXPECT_TRUE(bar->ShownText(0).endsWith(QStringLiteral(" Customize >")));
      }
    }
  }
  // Without the button the parts have the whole bar again.
  w->btnCloudSync->hide();
  EXPECT_EQ(bar->PartRect(bar->PartCount() - 1).right(), bar->width() - 1);
  Platform::StatusBar narrow;
  narrow.AddPart(50);
  narrow.AddPart(50);
  narrow.resize(120, 23);
  narrow.SetText(QStringLiteral("Cleared balance: $ -5,123.45"), 1, Platform::StatusBar::AlignRight);
  narrow.SetText(QStringLiteral("Tuesday, 29 December 2025"), 0, Platform::StatusBar::AlignLeft);
  for (int part = 0; part < 2; ++part)
    EXPECT_TRUE(narrow.ShownText(part).endsWith(QStringLiteral("…")))
        << narrow.ShownText(part).toStdString();
}

TEST_F(FiguresWholeTest, theAccountsPageKeepsItsCellsWhileAWindowOrMenuIsInFront) {
  MainWindow* w = openGenerated();
  w->SwitchPage(5, -1, -1, false);
  QCoreApplication::processEvents();
  CustomListBox* list = w->accountsPage()->AccountsList;
  ASSERT_GT(list->RowCount(), 10);
  list->ListIndex(-1);
  ASSERT_TRUE(w->isActiveWindow());
  const QImage active = list->viewport()->grab().toImage();
  auto texts = [list] {
    QStringList out;
    for (int row = 0; row < list->RowCount(); ++row)
      for (int c = 0; c < list->ColumnCount(); ++c) out << list->CellRef(row, c);
    return out;
  };
  const QStringList shown = texts();

  // A dialog over the window.
  int dialogs = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* dialog) {
      ++dialogs;
      ASSERT_TRUE(TestSupport::activateWindow(dialog));
      EXPECT_FALSE(w->isActiveWindow());
      QCoreApplication::processEvents();
      EXPECT_EQ(texts(), shown);
      EXPECT_TRUE(list->viewport()->grab().toImage() == active);
    });
    ButtonResultWindow dialog;
    UI::OpenWindow(&dialog, true, false, nullptr);
  }
  EXPECT_EQ(dialogs, 1);

  // A menu over it.
  QMenu menu(w);
  menu.addAction(QStringLiteral("Item"));
  menu.popup(list->mapToGlobal(QPoint(40, 40)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  QCoreApplication::processEvents();
  EXPECT_EQ(texts(), shown);
  EXPECT_TRUE(list->viewport()->grab().toImage() == active);
  menu.close();
}

// The controls of a toolbar that lie beyond its edge or are narrower than they need.
QStringList squeezed(const QWidget& bar) {
  QStringList out;
  for (QWidget* child : bar.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible()) continue;
    const QString name = child->objectName().isEmpty()
                             ? QString::fromLatin1(child->metaObject()->className())
                             : child->objectName();
    if (child->geometry().right() >= bar.width() || child->x() < 0)
      out << name + QStringLiteral(" beyond the edge");
    if (child->width() < child->minimumSizeHint().width())
      out << QStringLiteral("%1 %2 of %3")
                 .arg(name)
                 .arg(child->width())
                 .arg(child->minimumSizeHint().width());
  }
  return out;
}

TEST_F(FiguresWholeTest, theDemosPagesShowTheirTextsWholeAtTheDefaultSizeAndMaximized) {
  const UI::WindowOpeners saved = UI::windowOpeners();
  // As the start-up does: the program's windows and report builders.
  Program::InstallProgramWindows();
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
  ASSERT_FALSE(failure.failed()) << failure.message.toStdString();
  MainWindow* w = openDemo(true);
  CustomListBox* sidebar = w->ShortcutsList;
  ASSERT_GT(sidebar->RowCount(), 10);
  // At the first size (the design's, or wider for the demo's texts) and maximized.
  const int first = w->centralWidget()->width();
  for (const QSize size : {QSize(first, MainWindow::kDesignHeight), QSize(1920, 1040)}) {
    SCOPED_TRACE(size.width());
    const bool maximized = size.width() > first;
    if (maximized) w->resize(size.width(), size.height() + w->menuBar()->height());
    ASSERT_EQ(w->centralWidget()->width(), size.width());
    // The sidebar's names and balances whole, the pages in the rest of the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cut(*sidebar, {0, 1}).isEmpty(); }, 5000))
        << cut(*sidebar, {0, 1}).join(QLatin1Char('|')).toStdString();
    allInSight(*sidebar);
    EXPECT_EQ(w->MainPanel->x() + w->MainPanel->width(), size.width());

    w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    QCoreApplication::processEvents();
    // The file was last changed by the date shift, not in the demo's own year.
    const QString updated = w->StatusBar1->PlainText(0);
    EXPECT_TRUE(updated.contains(QStringLiteral("2026")) && !updated.contains(QStringLiteral("2012")))
        << updated.toStdString();
    OverviewPage& overview = *w->overviewPage();
    ASSERT_GT(overview.lstReminders->RowCount(), 0);
    ASSERT_GT(overview.lstBudget->RowCount(), 0);
    EXPECT_EQ(cut(*overview.lstReminders, {0, 1, 2, 3}), QStringList());
    EXPECT_EQ(cut(*overview.lstBudget, {1, 2}), QStringList());
    allInSight(*overview.lstReminders);
    allInSight(*overview.lstBudget);

    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    QCoreApplication::processEvents();
    auto* calendar = w->findChild<Platform::CalendarView*>(QStringLiteral("ReminderCalendar"));
    ASSERT_TRUE(calendar);
    QStringList shortened;
    int entries = 0;
    for (const Platform::CalendarDayCell& cell : calendar->Cells())
      for (int i = 0; i < cell.shown(); ++i) {
        ++entries;
        const QString title = calendar->Event(cell.events[size_t(i)]).Title;
        // A month's day is a seventh of the calendar: at the default size a title takes the
        // lines it needs of its cell's room, a word wider than the cell cut with "…";
        // maximized it fits one line whole.
        const QStringList lines = calendar->ShownEventLines(cell, i);
        const bool cutWordsOnly = CalendarLinesCheck::Unfaithful(title, lines, true).isEmpty();
        if (!cutWordsOnly || (maximized && lines != QStringList{title}))
          shortened << title + QStringLiteral(" as ") + lines.join(QLatin1Char('|'));
      }
    EXPECT_GT(entries, 0);
    EXPECT_TRUE(shortened.isEmpty()) << shortened.join(QLatin1Char('|')).toStdString();
    // Beside it the list: dates and amounts whole, none behind the edge, and the descriptions'
    // and states' headings whole; a description gives way only where the list lacks room and
    // the states are down to their heading.
    CustomListBox& reminders = *w->remindersPage()->ReminderList;
    ASSERT_GT(reminders.RowCount(), 0);
    EXPECT_EQ(cut(reminders, {0, 2}), QStringList());
    EXPECT_EQ(cut(reminders, {1, 3}).filter(QStringLiteral("heading/")), QStringList());
    if (!cut(reminders, {1}).isEmpty()) {
      EXPECT_EQ(reminders.ColumnWidthActual(3), reminders.HeadingWidthNeeded(3));
    }
    allInSight(reminders);

    // The portfolio, as its command opens it, at its own size and maximized.
    int portfolios = 0;
    {
      UI::ScopedModalHandler handler([&](QWidget* dialog) {
        ++portfolios;
        auto* portfolio = qobject_cast<InvestmentManagerWindow*>(dialog);
        ASSERT_TRUE(portfolio);
        if (maximized) portfolio->resize(size);
        QCoreApplication::processEvents();
        CustomListBox& holdings = *portfolio->InvestmentList;
        EXPECT_GT(holdings.RowCount(), 1);
        // Every figure whole; the names too once the window has room for them.
        EXPECT_EQ(cut(holdings, maximized ? QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
                                          : QList<int>{0, 2, 3, 4, 5, 6, 7}),
                  QStringList());
        EXPECT_EQ(cut(holdings, {1}).filter(QStringLiteral("heading/")), QStringList());
        allInSight(holdings);
        dialog->close();
      });
      UI::OpenPortfolio();
    }
    EXPECT_EQ(portfolios, 1);

    w->SwitchPage(PageNavigation::kReports, -1, -1, false);
    ReportsPage& reports = *w->reportsPage();
    QCoreApplication::processEvents();
    // The option row in order, none over another, inside the page's panel; each menu's
    // current text whole in its field and each button's caption between its rounded ends.
    {
      int right = reports.ReportTypeLabel->geometry().right();
      for (QWidget* item : std::initializer_list<QWidget*>{
               reports.ReportTypePopup, reports.TimePeriodLabel, reports.ReportPeriodPopup,
               reports.btnCustomizeReport, reports.btnGenerateReport, reports.btnResetReport}) {
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_TRUE(item->isVisible());
        EXPECT_GT(item->x(), right);
        right = item->geometry().right();
        if (auto* menu = qobject_cast<QComboBox*>(item)) {
          QStyleOptionComboBox option;
          option.initFrom(menu);
          option.currentText = menu->currentText();
          const QRect field = menu->style()->subControlRect(
              QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, menu);
          EXPECT_GE(field.width() - 2, menu->fontMetrics().horizontalAdvance(menu->currentText()))
              << menu->currentText().toStdString() << " in " << menu->width();
        } else if (auto* button = qobject_cast<MyBevelButton*>(item)) {
          EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 10);
        }
      }
      EXPECT_LE(right, reports.ReportPanel->geometry().right());
    }
    QStringList said;
    {
      UI::ScopedModalHandler handler([&](QWidget* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>()) said << label->text();
        dialog->close();
      });
      reports.btnGenerateReport->Push();
    }
    EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
    ReportKit::PreviewCC& preview = *reports.SummaryPreviewCC;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return reports.ReportPanel->currentIndex() == ReportsPage::kSummaryPanel &&
                 !preview.isBusy() && preview.PageNumField->isVisible();
        },
        10000))
        << reports.ReportPanel->currentIndex() << " " << preview.Label2->text().toStdString();
    QCoreApplication::processEvents();
    EXPECT_TRUE(squeezed(*preview.PageLabel->parentWidget()).isEmpty())
        << squeezed(*preview.PageLabel->parentWidget()).join(QLatin1Char('|')).toStdString()
        << " in " << preview.PageLabel->parentWidget()->width() << " needing "
        << preview.PageLabel->parentWidget()->layout()->minimumSize().width();
    // The search field's hint shows whole between where an empty field's cursor stands (after
    // the glass) and its contents' right edge, or gives way to a tooltip naming the field.
    const QLineEdit& search = *preview.SearchField;
    EXPECT_TRUE(search.isVisible());
    if (search.placeholderText().isEmpty()) {
      EXPECT_EQ(search.toolTip(), QStringLiteral("Search"));
    } else {
      QStyleOptionFrame option;
      option.initFrom(&search);
      option.lineWidth = search.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &search);
      const int right =
          search.style()->subElementRect(QStyle::SE_LineEditContents, &option, &search).right() - 2;
      EXPECT_LE(search.fontMetrics().horizontalAdvance(search.placeholderText()),
                right - search.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x())
          << search.placeholderText().toStdString() << " in " << search.width();
    }
    // The page shows whole across: its Amount column is never behind the edge.
    EXPECT_EQ(preview.hScroll->maximum(), 0);
  }
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  App::setBundleResourcesFolderOverride(QString());
  UI::windowOpeners() = saved;
}

TEST_F(FiguresWholeTest, theInvoicePreviewsToolbarAndOutputButtonsFitItsPaneBesideTheWholeList) {
  const UI::WindowOpeners saved = UI::windowOpeners();
  Program::InstallProgramWindows();
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
  ASSERT_FALSE(failure.failed()) << failure.message.toStdString();
  // The demo has no invoices: three, one paid, with a five-figure amount and a long customer.
  mBeforeOpen = [](Data::CWDatabase& db) {
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (9001, 'Northwind Garden Supplies')"),
        Data::CommitFlag::Yes);
    db.SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Invoices (Name, PayeeID, Number, InvoiceDate, DueDate, PaidDate, Items, "
            "Amount) VALUES "
            "('Me', 9001, 'INV-1', '2025-12-01', '2025-12-31', NULL, "
            "'Design\tDecember\t1\t12345.67\t12345.67\n', 12345.67), "
            "('Me', 9001, 'INV-2', '2026-01-05', '2026-02-04', NULL, "
            "'Work\tJanuary\t2\t50\t100\n', 100), "
            "('Me', 9001, 'INV-3', '2025-11-01', '2025-11-30', '2025-11-20', "
            "'Ink\tBlack\t1\t250.5\t250.5\n', 250.5)"),
        Data::CommitFlag::Yes);
  };
  MainWindow* w = openDemo();
  mBeforeOpen = nullptr;
  // The sidebar has grown for the demo's names: the pages have less than their designed room.
  ASSERT_GT(w->ShortcutsList->width(), 220);
  for (const QSize size :
       {QSize(MainWindow::kDesignWidth, MainWindow::kDesignHeight), QSize(1920, 1040)}) {
    SCOPED_TRACE(size.width());
    if (size.width() > MainWindow::kDesignWidth)
      w->resize(size.width(), size.height() + w->menuBar()->height());
    ASSERT_EQ(w->centralWidget()->width(), size.width());
    w->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
    InvoicesPage& page = *w->invoicesPage();
    CustomListBox& list = *page.InvoiceList;
    ASSERT_GT(list.RowCount(), 0);
    if (list.ListIndex() < 0) list.ListIndex(0);
    ReportKit::PreviewCC& preview = *page.InvoicePreview;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !preview.isBusy() && preview.PageNumField->isVisibleTo(&preview); }, 10000))
        << preview.width() << " " << preview.Label2->text().toStdString();
    QCoreApplication::processEvents();
    // The toolbar's page field, count and zoom menu whole and in the pane.
    QWidget& toolbar = *preview.PageLabel->parentWidget();
    EXPECT_TRUE(squeezed(toolbar).isEmpty()) << squeezed(toolbar).join('|').toStdString();
    EXPECT_GE(toolbar.width(), toolbar.layout()->minimumSize().width())
        << "the pane is " << preview.width() << " wide";
    EXPECT_TRUE(preview.pmSize->isVisible());
    EXPECT_LT(toolbar.geometry().right(), preview.width());
    // Print, Export and Email in order, their captions whole, none over another or over the
    // toolbar, all inside the pane.
    const int left = preview.mapTo(&page, QPoint(0, 0)).x();
    int right = left;
    for (const MyBevelButton* b : {page.btnPrintInvoice, page.btnExportInvoice,
                                   page.btnEmailInvoice}) {
      SCOPED_TRACE(b->text().toStdString());
      EXPECT_TRUE(b->isVisible());
      // The caption between the face's rounded ends (arcs of 5).
      EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 10);
      EXPECT_GT(b->x(), right);
      right = b->geometry().right();
    }
    EXPECT_LT(right, toolbar.mapTo(&page, QPoint(0, 0)).x());
    // The list beside it keeps its dates, amounts and states whole.
    EXPECT_EQ(cut(list, {0, 2, 3}), QStringList());
    // The customers' heading whole, or the preview has given the list all it can spare: at
    // the default size it keeps its least width, maximized it has room for both.
    const auto headingWhole = [&] {
      return cut(list, {1}).filter(QStringLiteral("heading/")).isEmpty() ||
             (size.width() == MainWindow::kDesignWidth &&
              preview.width() <= page.PreviewWidthNeeded());
    };
    EXPECT_TRUE(QTest::qWaitFor(headingWhole, 5000))
        << "the list is " << list.width() << " beside a preview of " << preview.width();
    // Maximized the customers read whole too (their texts of thirty characters at most): the
    // list takes their room from the preview's beyond its least.
    if (size.width() > MainWindow::kDesignWidth) {
      EXPECT_TRUE(cut(list, {1}).filter(QRegularExpression("^\\d")).isEmpty())
          << "the list is " << list.width() << " beside a preview of " << preview.width();
    }
    allInSight(list);
  }
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  App::setBundleResourcesFolderOverride(QString());
  UI::windowOpeners() = saved;
}

TEST_F(FiguresWholeTest, aRemindersSplitterStoredInAWiderWindowLeavesBothPanesInAnother) {
  MainWindow* wide = openDemo();
  const auto panes = [](MainWindow* w) {
    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    QCoreApplication::processEvents();
    return w->remindersPage();
  };
  // Maximized on a common screen, the reminders shown, the calendar dragged wide: the position
  // the closing stores as the user's.
  wide->resize(1920, 1040 + wide->menuBar()->height());
  RemindersPage* page = panes(wide);
  Platform::WindowSplitter* splitter = page->RemindersSplitter;
  splitter->Position(splitter->Position() + 500);
  splitter->Dragged = true;
  Preferences::RemindersSplitterPos =
      Preferences::SplitterPositionToStore(wide->SplitterWindowPosition(splitter), wide->width());
  Preferences::RemindersSplitterDragged = true;
  ASSERT_GT(Preferences::RemindersSplitterPos, MainWindow::kDesignWidth);

  // A second workspace at the default size, then grown and narrowed again: the calendar and
  // the list keep their least widths, and the list's right edge stays inside the window.
  MainWindow* w = addWorkspace();
  ASSERT_NE(w, wide);
  w->resize(MainWindow::kDesignWidth, MainWindow::kDesignHeight + w->menuBar()->height());
  for (const int width : {MainWindow::kDesignWidth, 1920, MainWindow::kDesignWidth}) {
    SCOPED_TRACE(width);
    w->resize(width, w->height());
    page = panes(w);
    const CustomListBox& list = *page->ReminderList;
    const QWidget& calendar = *page->ReminderCalendar;
    QCoreApplication::processEvents();
    const int right = list.mapTo(w, QPoint(list.width(), 0)).x();
    EXPECT_LE(right, w->width()) << "the list ends " << right - w->width() << " px outside";
    EXPECT_GE(list.width(), 200);
    EXPECT_GE(calendar.width(), 100);
    EXPECT_LE(calendar.geometry().right(), page->RemindersSplitter->x());
    EXPECT_LE(page->RemindersSplitter->geometry().right(), list.x());
  }
}

}  // namespace

TEST_F(FiguresWholeTest, atTheFirstSizeTheSidebarTakesTheWidthItsNamesAndBalancesNeed) {
  // The demo file as it comes, and with a 17-letter sub-account beside its balance and a
  // 17-letter loan.
  const struct {
    const char* label;
    std::vector<std::pair<const char*, const char*>> renames;
  } files[] = {{"demo", {}},
               {"long names",
                {{"Emergency fund", "Household reserve"}, {"Loan to Sam", "Loan to Christina"}}}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.label);
    mBeforeOpen = [&](Data::CWDatabase& db) {
      for (const auto& [from, to] : file.renames)
        db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Name = ? WHERE Name = ?"),
                          {QString::fromLatin1(to), QString::fromLatin1(from)},
                          Data::CommitFlag::Yes);
    };
    MainWindow* w = openDemo(true);
    mBeforeOpen = nullptr;
    // The first size: the design's, or wider for the file's names and registers.
    const int first = w->centralWidget()->width();
    ASSERT_GE(first, MainWindow::kDesignWidth);
    CustomListBox* list = w->ShortcutsList;
    QStringList names;
    for (int row = 0; row < list->RowCount(); ++row) names << list->Cell(row, 0).trimmed();
    const int accounts = int(names.indexOf(QLatin1String("ACCOUNTS")));
    ASSERT_GE(accounts, 0);
    // Every folder open, as a user opens them one by one.
    for (int row = 0; row < list->RowCount(); ++row)
      if (list->RowIsFolder(row) && !list->Expanded(row)) list->Expanded(row, true);
    QCoreApplication::processEvents();
    names.clear();
    for (int row = 0; row < list->RowCount(); ++row) names << list->Cell(row, 0).trimmed();
    for (const auto& [from, to] : file.renames) EXPECT_TRUE(names.contains(QLatin1String(to)));
    ASSERT_TRUE(names.contains(QLatin1String(file.renames.empty() ? "Emergency fund"
                                                                    : "Household reserve")));
    // Every name and every balance whole, nothing behind the right edge, and the pages in the
    // rest of the window.
    EXPECT_EQ(cut(*list, {0, 1}), QStringList());
    allInSight(*list);
    EXPECT_GT(list->width(), 220);
    EXPECT_EQ(w->MainPanel->width(), first - list->width());
    // Drawn so: a name longer than its column stands whole where the balance column begins.
    const int sub = int(names.indexOf(QLatin1String(file.renames.empty() ? "Emergency fund"
                                                                         : "Household reserve")));
    const int size = int(list->CustomTextSize);
    EXPECT_GE(list->TextRoom(sub, 0), list->CellWidthNeeded(sub, 0, size));
    EXPECT_LE(list->TextRoom(sub, 0) + list->CellWidthNeeded(sub, 1, size),
              list->ColumnWidthActual(0) + list->ColumnWidthActual(1));
    // The sidebar is as wide as its tree: the accounts folder closed, the pages stay where they
    // were, as they do once it is opened again.
    const int open = list->width();
    list->Expanded(accounts, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->width(), open);
    EXPECT_EQ(w->MainPanel->width(), first - open);
    list->Expanded(accounts, true);
    for (int row = 0; row < list->RowCount(); ++row)
      if (list->RowIsFolder(row) && !list->Expanded(row)) list->Expanded(row, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->width(), open);
    EXPECT_EQ(cut(*list, {0, 1}), QStringList());
    TearDown();
    SetUp();
  }
}

TEST_F(FiguresWholeTest, theDemosRegistersShareTheirFreeWidthAndShowEveryFigureWhole) {
  MainWindow* w = openDemo();
  ASSERT_EQ(w->centralWidget()->width(), MainWindow::kDesignWidth);
  CustomListBox* sidebar = w->ShortcutsList;
  qint64 checking = -1;
  for (int row = 0; row < sidebar->RowCount(); ++row)
    if (sidebar->Cell(row, 0).trimmed() == QLatin1String("Checking"))
      checking = w->SidebarRowTag(row).id;
  ASSERT_GT(checking, 0);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  // Checking and every account together, as the sidebar opens them, beside the sidebar at the
  // width its names take, at the default size and maximized.
  for (const int width : {MainWindow::kDesignWidth, 1920})
  for (const qint64 account : {checking, qint64(0)}) {
    SCOPED_TRACE(account);
    SCOPED_TRACE(width);
    w->resize(width, w->height());
    w->SwitchPage(PageNavigation::kRegister, account, -1, false);
    QCoreApplication::processEvents();
    CustomListBox& list = *w->registerPage()->RegisterList;
    ASSERT_GT(list.RowCount(), 10);
    // Every date and figure whole (one account's numbers too), every heading whole (the memo's
    // and tags' at least their first letter and "…" beside cut payees and categories, a figure's
    // its figures' width beside cut texts), nothing behind the right edge; the payees and
    // categories give way only when the columns fill the list.
    QList<int> figures{c.date, c.withdrawal, c.deposit, c.cleared};
    if (account != 0) figures << c.number << c.balance;
    EXPECT_EQ(cutBeyondTheRule(list, figures, figures), QStringList());
    QList<int> shown;
    int used = 0;
    for (int col = 0; col < list.ColumnCount(); ++col) {
      used += list.ColumnWidthActual(col);
      if (list.ColumnWidthActual(col) > 0 && col != c.memo && col != c.tags) shown << col;
    }
    EXPECT_EQ(cutBeyondTheRule(list, shown, figures).filter(QStringLiteral("heading/")),
              QStringList());
    for (const int col : {c.memo, c.tags})
      EXPECT_GE(list.ColumnWidthActual(col), UI::ShortHeadingWidth(list, col));
    allInSight(list);
    if (!cut(list, {c.payee, c.category}).isEmpty()) {
      EXPECT_GE(used, list.ColumnsAreaWidth() - 1);
    }
    if (account != 0) {
      EXPECT_GT(list.ColumnWidthActual(c.balance), 0);
    }
  }
}

// Run by hand (scripts/pictures): on the demo file at the default size and maximized, light
// and dark, the sidebar with every folder open, Print Checks, the reconcile windows and Find
// with every row found, written to CW_PICTURES_DIR (or /tmp/cw-figures).
CW_PICTURE(FiguresWholeTest, sidebarChecksReconcileAndFindOfTheDemo) {
  const QString folder = qEnvironmentVariable("CW_PICTURES_DIR", QStringLiteral("/tmp/cw-figures"));
  QDir().mkpath(folder);
  const UI::WindowOpeners saved = UI::windowOpeners();
  Program::InstallProgramWindows();
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    QApplication::setPalette(dark ? PagesTest::DarkPalette(light) : light);
    MainWindow* w = openDemo();
    w->InitiateColors();
    CustomListBox* list = w->ShortcutsList;
    for (int row = 0; row < list->RowCount(); ++row)
      if (list->RowIsFolder(row) && !list->Expanded(row)) list->Expanded(row, true);
    qint64 checking = -1;
    for (int row = 0; row < list->RowCount(); ++row)
      if (list->Cell(row, 0).trimmed() == QLatin1String("Checking"))
        checking = w->SidebarRowTag(row).id;
    ASSERT_GT(checking, 0);
    for (const QSize size :
         {QSize(MainWindow::kDesignWidth, MainWindow::kDesignHeight), QSize(1920, 1040)}) {
      const bool maximized = size.width() > MainWindow::kDesignWidth;
      const QString suffix = QStringLiteral("-%1-%2.png")
                                 .arg(maximized ? QStringLiteral("maximized") : QStringLiteral("default"),
                                      dark ? QStringLiteral("dark") : QStringLiteral("light"));
      // On a screen with a window manager the picture is the screen as the user sees it, the
      // window maximized by the manager; offscreen it is the window alone at the size.
      const bool onScreen = QGuiApplication::platformName() == QLatin1String("xcb");
      const auto picture = [&](QWidget* window, const QString& name) {
        QCoreApplication::processEvents();
        if (!onScreen) {
          window->grab().save(folder + u'/' + name + suffix);
          return;
        }
        // A picture maker asserts nothing: the picture shows what came.
        (void)QTest::qWaitFor([&] { return window->isActiveWindow(); }, 3000);
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
        window->repaint();
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name + suffix);
      };
      const auto place = [&](QWidget* window) {
        if (!onScreen) {
          if (maximized) window->resize(size);
          return;
        }
        if (maximized) {
          window->showMaximized();
          (void)QTest::qWaitFor([&] { return window->width() > MainWindow::kDesignWidth; }, 3000);
        }
        window->raise();
        window->activateWindow();
      };
      if (onScreen) {
        if (maximized) place(w);
        else w->showNormal();
      } else {
        w->resize(size.width(), size.height() + w->menuBar()->height());
      }
      (void)QTest::qWaitFor([&] { return w->isActiveWindow(); }, 3000);
      w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
      picture(w, QStringLiteral("sidebar-register-checking"));
      w->SwitchPage(PageNavigation::kRegister, 0, -1, false);
      picture(w, QStringLiteral("register-all"));
      w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
      QCoreApplication::processEvents();
      const auto shoot = [&](QWidget* dialog, const QString& name) {
        place(dialog);
        picture(dialog, name);
      };
      {
        UI::ScopedModalHandler handler([&](QWidget* dialog) {
          shoot(dialog, QStringLiteral("print-checks"));
          dialog->close();
        });
        app()._FilePrintChecks_Action();
      }
      {
        UI::ScopedModalHandler handler([&](QWidget* dialog) {
          if (auto* prompt = qobject_cast<ReconcileWindow*>(dialog)) {
            shoot(prompt, QStringLiteral("reconcile-start"));
            prompt->BalanceField->setText(QStringLiteral("100"));
            prompt->OKCancelButtonsContainer1->OKButton()->click();
            return;
          }
          shoot(dialog, QStringLiteral("reconcile-working"));
          dialog->close();
        });
        w->registerPage()->ReconcileButton->Push();
      }
      app()._EditFind_Action();
      QCoreApplication::processEvents();
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* find = qobject_cast<FindWindow*>(top); find && find->isVisible()) {
          // December's rows, the dates typed as a person types them.
          QTest::mouseClick(find->DateCheck, Qt::LeftButton, {},
                            QPoint(5, find->DateCheck->height() / 2));
          for (const auto& [field, day] :
               {std::pair{find->StartDate, QDate(2025, 12, 1)}, {find->EndDate, QDate(2025, 12, 31)}}) {
            field->setFocus(Qt::TabFocusReason);
            field->selectAll();
            QTest::keyClicks(field, QLocale().toString(day, field->displayFormat()));
            QTest::keyClick(field, Qt::Key_Tab);
          }
          QTest::mouseClick(find->FindButton, Qt::LeftButton);
          QCoreApplication::processEvents();
          shoot(find, QStringLiteral("find"));
          find->close();
        }
    }
    TearDown();
    SetUp();
  }
  QApplication::setPalette(light);
  UI::windowOpeners() = saved;
}
