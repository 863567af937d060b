// The main window's handlers of its layout's controls: sidebar list, navigation tabs and the
// back and forward button, the daily timer, dropped files, splitter, status bar, overview cards
// and the register page's find button.
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include "app/App.h"
#include "app/menus/AppMenuHandlers.h"
#include "core/strings/Strings.h"
#include "data/AccountOrder.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/register/RegisterPainting.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/listbox/KeyText.h"
#include "platform/services/Clock.h"
#include "platform/services/FreedMemory.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/statusbar/StatusBar.h"
#include "platform/timer/Timer.h"
#include "ui/DateTexts.h"
#include "ui/Openers.h"
#include "ui/PageCodes.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

namespace {

QColor debitColor(bool dark) {
  const auto colors = Preferences::AmountColors(dark);
  return Preferences::ToQColor(colors.debit);
}

QColor creditColor(bool dark) {
  const auto colors = Preferences::AmountColors(dark);
  return Preferences::ToQColor(colors.credit);
}

// The two cards of the overview: white with a grey border, or their dark colours.
void paintCard(QPainter& g, const QSize& size, bool dark) {
  g.fillRect(QRect(QPoint(0, 0), size), QColor(QRgb(dark ? 0x1B1B1B : 0xFFFFFF)));
  g.setPen(QColor(QRgb(dark ? 0x4C4C4C : 0xD6D6D6)));
  g.drawRect(0, 0, size.width() - 1, size.height() - 1);
}

// A press on a list's scroll bar is the scroll bar's, not a row's.
bool onScrollBar(const CustomListBox* list, int x, int y) {
  const QScrollBar* v = list->verticalScrollBar();
  const QScrollBar* h = list->horizontalScrollBar();
  return (v && v->isVisible() && x >= list->width() - v->width()) ||
         (h && h->isVisible() && y >= list->height() - h->height());
}

int compareTexts(const QString& a, const QString& b) {
  const int c = QString::compare(a, b, Qt::CaseInsensitive);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// ---- Sidebar list -------------------------------------------------------------------------------

void MainWindow::ShortcutsList_Open() {
  ShortcutsList->AutoHideScrollbars(true);
  ShortcutsList->setCursor(Qt::PointingHandCursor);
}

void MainWindow::ShortcutsList_EnableMenuItems(const Platform::MenuItems& items) {
  items.Disable(QStringLiteral("EditCopy"));
}

bool MainWindow::ShortcutsList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int,
                                             int) {
  // The row under the blue current-row bar is written in white.
  if (row == SidebarCurrentRow()) {
    g.ForeColor(QColor(Qt::white));
    return false;
  }
  if (column != 1) return false;
  const bool dark = IsBlackMode();
  g.ForeColor(ShortcutsList->Cell(row, 1).contains(QLatin1Char('-')) ? debitColor(dark)
                                                                     : creditColor(dark));
  return false;
}

bool MainWindow::ShortcutsList_CompareRows(int row1, int row2, int, int& result) {
  const QVariant a = ShortcutsList->CellTag(row1, 1);
  const QVariant b = ShortcutsList->CellTag(row2, 1);
  // Rows without a key follow the keyed ones and keep their order among themselves, so the
  // order is a strict one whatever mix of rows a folder holds.
  if (!a.isValid() || !b.isValid()) {
    result = a.isValid() == b.isValid() ? 0 : (a.isValid() ? -1 : 1);
    return true;
  }
  const QString x = a.toString(), y = b.toString();
  result = Data::ListedBefore(x, y) ? -1 : (Data::ListedBefore(y, x) ? 1 : 0);
  return true;
}

// ---- Navigation --------------------------------------------------------------------------------

bool MainWindow::NavOverviewLabel_MouseDown(int, int) {
  SwitchPageBesideEntry(PageNavigation::kOverview);
  return false;
}

bool MainWindow::NavRemindersLabel_MouseDown(int, int) {
  SwitchPageBesideEntry(PageNavigation::kReminders);
  return false;
}

bool MainWindow::NavBudgetLabel_MouseDown(int, int) {
  SwitchPageBesideEntry(PageNavigation::kBudget);
  return false;
}

bool MainWindow::NavReportsLabel_MouseDown(int, int) {
  SwitchPageBesideEntry(PageNavigation::kReports);
  return false;
}

bool MainWindow::NavAccountsLabel_MouseDown(int, int) {
  SwitchPageBesideEntry(PageNavigation::kAccounts);
  return false;
}

bool MainWindow::NavInvoicesLabel_MouseDown(int, int) {
  SwitchPageBesideEntry(PageNavigation::kInvoices);
  return false;
}

// A page tab takes its page once a typed entry over the register is recorded or discarded.
void MainWindow::SwitchPageBesideEntry(qint64 page) {
  const QPointer<MainWindow> self(this);
  TakeBesideEntry(MainWindowLife::EntryCommand::PageTab, [self, page] {
    if (self) self->SwitchPage(page, -1, -1, false);
  });
}

void MainWindow::btnBackForward_Pressed(int segmentIndex) {
  if (HasOpenEntry()) {
    // The history moves only once the entry is answered: a Cancel leaves the page where it is.
    const QPointer<MainWindow> self(this);
    TakeBesideEntry(MainWindowLife::EntryCommand::BackForward, [self, segmentIndex] {
      if (self) self->btnBackForward_Pressed(segmentIndex);
    });
    return;
  }
  if (segmentIndex == 0) {
    if (HistoryIndex <= 0) return;
    --HistoryIndex;
  } else {
    ++HistoryIndex;
    if (HistoryIndex > PageHistory.size() - 1) {
      HistoryIndex = PageHistory.size() - 1;
      return;
    }
  }
  const cHistory entry = PageHistory.at(HistoryIndex);
  SwitchPage(entry.Page, entry.AccountID, entry.ReportID, true);
}

// ---- Timers ------------------------------------------------------------------------------------

void MainWindow::tmrSoftwareUpdate_Action(Platform::Timer*) {
  App& a = app();
  // Once per calendar day: the whole date is compared, so a later month's same day counts too.
  const QDate today = Platform::Clock::today();
  if (today != mPreviousBackupDate && a.MainDatabase) {
    const auto outcome = Data::MakeAutomatedBackup(a.MainDatabase.get(), 1);
    // A backup held back by an open transaction is tried again at the next activation.
    if (outcome != Data::AutomatedBackupOutcome::Deferred) mPreviousBackupDate = today;
    // Compacting a long file frees as much room as the file takes; given back now, it does not
    // stay with the program for the rest of the session.
    if (outcome == Data::AutomatedBackupOutcome::Made) Platform::GiveBackFreedMemory();
  }
  a.CheckShowShare();
  a.CheckUpdate(false, false);
}

void MainWindow::tmrDrop_Action(Platform::Timer*) {
  if (!app().MainDatabase) return;
  const QString file = mDragItem;
  const QString name = QFileInfo(file).fileName().toUpper();
  if (name.endsWith(QLatin1String(".QIF")) || name.endsWith(QLatin1String(".QMTF")))
    UI::OpenImportQifWindow(file);
  else if (name.endsWith(QLatin1String(".OFX")) || name.endsWith(QLatin1String(".QFX")) ||
           name.endsWith(QLatin1String(".QBO")))
    UI::OpenImportOfxWindow(file);
  else if (name.endsWith(QLatin1String(".CSV")))
    UI::OpenImportCsvWindow(file);
}

// ---- Splitter and status bar -----------------------------------------------------------------

void MainWindow::NavShortcutsSplitter_Open() {
  NavShortcutsSplitter->AddControl(ShortcutsList, true);
  NavShortcutsSplitter->AddControl(rectButtons, true);
  NavShortcutsSplitter->AddControl(MainPanel, false);
  NavShortcutsSplitter->AddControl(StatusBar1, false);
  NavShortcutsSplitter->AddControl(NavigationRect, false);
}

void MainWindow::NavShortcutsSplitter_Paint(QPainter& g, bool) {
  const bool dark = IsBlackMode();
  const int top = StatusBar1->y() - NavShortcutsSplitter->y();
  const int width = NavShortcutsSplitter->width();
  g.fillRect(QRect(0, top, width, StatusBar1->height()), QColor(QRgb(dark ? 0x000000 : 0xF7F7F7)));
  g.setPen(QColor(QRgb(dark ? 0x4C4C4C : 0xD6D6D6)));
  g.drawLine(0, 0, 0, NavShortcutsSplitter->height());
  g.drawLine(0, top, width, top);
}

void MainWindow::NavShortcutsSplitter_SplitterMoved(int, int) {
  NoteSidebarDrag();
  // Each step of the user's drag lays the reminders out again once the bar stands at it (inside
  // the step the panel has its new width before the bar its new place), and the drag's bound
  // follows the page shown.
  if (const RemindersPage* page = remindersPage(); page && page->isVisible())
    KeepRemindersCalendarRoom();
  if (mSidebarPressedAt) KeepPagesRoom();
  if (tmrSplitter->RunMode() == 1) tmrSplitter->RunMode(0);
  tmrSplitter->RunMode(1);
}

void MainWindow::StatusBar1_Open() {
  StatusBar1->RemoveAll();
  StatusBar1->AddPart(50);
  StatusBar1->AddPart(50);
  StatusBar1->ShowSeparators(false);
  RegisterPane::applyDateRangeLink(*StatusBar1, IsBlackMode());
}

// ---- Overview cards -------------------------------------------------------------------------

void MainWindow::cnvBillsDue_Paint(QPainter& g) {
  paintCard(g, cnvBillsDue->size(), IsBlackMode());
}

void MainWindow::cnvBudget_Paint(QPainter& g) { paintCard(g, cnvBudget->size(), IsBlackMode()); }

void MainWindow::lblBillsDue_Open() { lblBillsDue->TextColor(debitColor(IsBlackMode())); }

void MainWindow::lblBillsDueSmall_Open() {
  lblBillsDueSmall->setText(UI::SmartTitleCase(lblBillsDueSmall->text()));
}

void MainWindow::lblBudgetLeft_Open() { lblBudgetLeft->TextColor(creditColor(IsBlackMode())); }

void MainWindow::lblBudgetSmall_Open() { lblBudgetSmall->setCursor(Qt::PointingHandCursor); }

bool MainWindow::lblBudgetSmall_MouseDown(int, int) { return true; }

void MainWindow::lstReminders_Open() {
  lstReminders->AutoHideScrollbars(true);
  lstReminders->setCursor(Qt::PointingHandCursor);
}

void MainWindow::lstBudget_Open() {
  lstBudget->AutoHideScrollbars(true);
  lstBudget->setCursor(Qt::PointingHandCursor);
}

bool MainWindow::lstReminders_CellTextPaint(Platform::CellGraphics& g, int row, int column, int,
                                            int) {
  const bool dark = IsBlackMode();
  if (column == 2) {
    g.ForeColor(lstReminders->Cell(row, 2).contains(QLatin1Char('-')) ? debitColor(dark)
                                                                      : creditColor(dark));
  } else if (column == 0 || column == 1 || column == 3) {
    const QString due = lstReminders->Cell(row, 3);
    if (due.contains(Strings::kPastDue()) || due.contains(Strings::kToday()))
      g.ForeColor(debitColor(dark));
  }
  return false;
}

bool MainWindow::lstReminders_CompareRows(int row1, int row2, int column, int& result) {
  if (column != 0 && column != 2) return false;
  if (column == 0) {
    result = compareTexts(lstReminders->CellTag(row1, 0).toString(),
                          lstReminders->CellTag(row2, 0).toString());
  } else {
    const double a = lstReminders->CellTag(row1, 2).toDouble();
    const double b = lstReminders->CellTag(row2, 2).toDouble();
    result = a < b ? -1 : (a > b ? 1 : 0);
  }
  // Ties fall back to the rows' further cells, then to their tags.
  for (int c = 0; result == 0 && c < lstReminders->ColumnCount(); ++c)
    if (c != column)
      result = compareTexts(lstReminders->Cell(row1, c), lstReminders->Cell(row2, c));
  if (result == 0)
    result =
        compareTexts(lstReminders->RowTag(row1).toString(), lstReminders->RowTag(row2).toString());
  return true;
}

bool MainWindow::lstReminders_MouseDown(int x, int y) {
  if (onScrollBar(lstReminders, x, y)) return false;
  lstReminders_OpenRow(lstReminders->RowFromXY(x, y));
  return true;
}

void MainWindow::lstReminders_OpenRow(int row) {
  if (row >= 0 && row < lstReminders->RowCount() && lstReminders->RowTag(row).isValid()) {
    mReminderId = lstReminders->RowTag(row).toLongLong();
    ViewCalendarReminderTimer->RunMode(1);
  }
}

bool MainWindow::lstReminders_KeyDown(const QString& key) {
  const int row = lstReminders->ListIndex();
  if (Pages::RowKeyOf(Platform::keyCode(key), row >= 0) != Pages::RowKey::Open) return false;
  lstReminders_OpenRow(row);
  return true;
}

bool MainWindow::lstReminders_HeaderContentPaint(Platform::CellGraphics& g, int) {
  g.Bold(true);
  return false;
}

bool MainWindow::lstBudget_HeaderContentPaint(Platform::CellGraphics& g, int) {
  g.Bold(true);
  return false;
}

// ---- Register page -----------------------------------------------------------------------------

void MainWindow::btnFind_Open() { btnFind->setText(btnFind->text() + QStringLiteral("...")); }

void MainWindow::btnFind_Action() {
  // The find window opens the way Edit > Find opens it.
  Menus::RunAppMenuHandler(app(), QStringLiteral("EditFind"));
}
