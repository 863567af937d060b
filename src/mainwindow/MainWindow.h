// MainWindow: the document window of the open data file; every main window (further windows
// are workspaces on the same file) is built from the same layout. The layout holds the sidebar
// list, the navigation bar with its six page tabs, two count badges and the back and forward
// button, the page panel with one page per page code, the page titles, the overview's two cards,
// the status bar, the sidebar splitter, the hidden budget totals and the timers through which
// the window defers work. The window takes part in the menu bar: it handles the items that
// belong to it, by name, and has its own enabling step.
//
// Coordinates. Controls are placed at the points of the window's 1110 x 766 design, with the top
// bar at the top edge: the navigation bar spans y 0 to 43, the sidebar list and the page panel
// start at 43. The pages' controls are given in the design's window coordinates (the page panel
// at 220, 113) and placed with PlaceOnPage, which moves them with the page panel.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/MainWindowBase.h"
#include "app/ServiceClients.h"
#include "data/preferences/WindowGeometry.h"
#include "mainwindow/MainWindowLife.h"
#include "mainwindow/StatusBarTexts.h"
#include "mainwindow/pages/ReportFilterState.h"
#include "mainwindow/register/RegisterCommands.h"
#include "mainwindow/sidebar/SidebarRoom.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/currency/Currency.h"
#include "platform/menus/MenuTarget.h"
#include "ui/register/RegisterRows.h"

class AccountsPage;
class AmpersandSafeLabel;
class BudgetPage;
class InvoicesPage;
class OverviewPage;
class RegisterPage;
class RegisterListBox;
class RemindersPage;
class ReportsPage;
class CustomListBox;
class MyBevelButton;
class QPainter;
class QStackedWidget;
class QTimer;
class ccBudgetTitle;
namespace ReportKit {
class Document;
}

namespace Data {
class CWDatabase;
}

namespace Platform {
class Badge;
class CellGraphics;
class Canvas;
class Label;
class RecordSet;
class Rectangle;
class RoundRectangle;
class SegmentedButton;
class StatusBar;
class Timer;
class WindowSplitter;
}  // namespace Platform
namespace Sidebar {
struct AccountRow;
}

class MainWindow : public MainWindowBase, public Platform::MenuTarget {
  Q_OBJECT

 public:
  // The window's content size in its design, in points.
  static constexpr int kDesignWidth = 1110;
  static constexpr int kDesignHeight = 766;
  // Where the page panel lies in the design's window coordinates.
  static constexpr int kPagePanelLeft = 220;
  static constexpr int kPagePanelTop = 113;
  // The number of pages of the page panel; the panel index is the page code.
  static constexpr int kPageCount = 8;

  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The application's current main window as this class, or null.
  static MainWindow* Current();

  // ---- State (CurrentPage, CurrentBudgetId: MainWindowBase; the account: the register page) --

  // The pages shown, oldest first, and the one being shown.
  struct cHistory {
    qint64 AccountID = -1;
    qint64 Page = 0;
    qint64 ReportID = -1;
  };
  QList<cHistory> PageHistory;
  qint64 HistoryIndex = 0;
  // The last file dropped on the window.
  QString mDragItem;
  qint64 mReminderId = -1;
  // The day of the last automatic backup this window made.
  QDate mPreviousBackupDate;

  // ---- Controls, in creation order ------------------------------------------------------------

  Platform::Timer* DoubleClickTimer = nullptr;
  Platform::Timer* ViewCalendarReminderTimer = nullptr;
  CustomListBox* ShortcutsList = nullptr;
  Platform::Rectangle* NavigationRect = nullptr;
  Platform::RoundRectangle* NavOverviewRect = nullptr;
  Platform::Label* NavOverviewLabel = nullptr;
  Platform::RoundRectangle* NavRemindersRect = nullptr;
  Platform::Label* NavRemindersLabel = nullptr;
  Platform::RoundRectangle* NavBudgetRect = nullptr;
  Platform::Label* NavBudgetLabel = nullptr;
  Platform::RoundRectangle* NavReportsRect = nullptr;
  Platform::Label* NavReportsLabel = nullptr;
  Platform::RoundRectangle* NavAccountsRect = nullptr;
  Platform::Label* NavAccountsLabel = nullptr;
  Platform::RoundRectangle* NavInvoicesRect = nullptr;
  Platform::Label* NavInvoicesLabel = nullptr;
  Platform::Badge* BadgeReminder = nullptr;
  Platform::Badge* BadgeInvoice = nullptr;
  Platform::SegmentedButton* btnBackForward = nullptr;
  Platform::Rectangle* rectNavBorder = nullptr;
  Platform::Timer* SortDoneTimer = nullptr;
  Platform::Timer* tmrSoftwareUpdate = nullptr;
  Platform::Timer* tmrProcessReminders = nullptr;
  Platform::Timer* AttachmentTimer = nullptr;
  // The e-mail upload that AttachmentTimer follows, one at a time per window: its client, the
  // sent file, which the timer deletes afterwards, in a private folder of its own, and whether
  // it is an invoice, which the success message names.
  CWAttachment::Client AttachmentClient;
  QString mAttachmentFile;
  std::unique_ptr<QTemporaryDir> mAttachmentFolder;
  bool mAttachmentIsInvoice = false;

  Platform::Timer* DoubleClickAccountTimer = nullptr;
  Platform::Timer* tmrDrop = nullptr;
  Platform::WindowSplitter* NavShortcutsSplitter = nullptr;
  Platform::StatusBar* StatusBar1 = nullptr;
  Platform::Timer* tmrResizeOverview = nullptr;
  ccBudgetTitle* ccBudgetTitle1 = nullptr;
  Platform::Timer* SortDoneTimer2 = nullptr;
  Platform::Timer* tmrSearch = nullptr;
  QStackedWidget* MainPanel = nullptr;
  AmpersandSafeLabel* AccountNameLabel = nullptr;
  Platform::Label* AccountsLabel = nullptr;
  AmpersandSafeLabel* BudgetLabel = nullptr;
  Platform::Label* ReportsLabel = nullptr;
  Platform::Label* InvoicesLabel = nullptr;
  Platform::Label* OverviewLabel = nullptr;
  Platform::Canvas* cnvBillsDue = nullptr;
  Platform::Label* lblBillsDue = nullptr;
  CustomListBox* lstReminders = nullptr;
  Platform::Label* lblBillsDueSmall = nullptr;
  Platform::Canvas* cnvBudget = nullptr;
  CustomListBox* lstBudget = nullptr;
  Platform::Label* lblBudgetLeft = nullptr;
  Platform::Label* lblBudgetSmall = nullptr;
  Platform::Label* lblNetWorth = nullptr;
  Platform::Label* RemindersLabel = nullptr;
  MyBevelButton* btnFind = nullptr;

  // The sidebar's button bar above the list, level with the navigation bar (its segmented
  // button comes with the sidebar's own controls), and the timer that re-lays the pages out once
  // a splitter drag has ended.
  Platform::Rectangle* rectButtons = nullptr;
  Platform::Timer* tmrSplitter = nullptr;
  // The register page's New button; the register page's controls create it.
  MyBevelButton* NewTxButton = nullptr;

  // ---- Layout -------------------------------------------------------------------------------

  Platform::AnchorLayout* WindowLayout() const { return mWindowLayout; }
  // The page of a page code (0 to 7) and its layout.
  QWidget* Page(int pageCode) const;
  Platform::AnchorLayout* PageLayout(int pageCode) const;
  // Places a control on a page at its rectangle in the design's window coordinates.
  void PlaceOnPage(QWidget* control, int pageCode, const QRect& designRect,
                   Platform::Anchors anchors);
  // The tab rectangles and their captions, by navigation tab code (0 Accounts, 1 Reminders,
  // 2 Budget, 3 Reports, 4 Invoices, 5 Overview).
  Platform::RoundRectangle* NavTabRect(int tab) const;
  Platform::Label* NavTabLabel(int tab) const;

  // ---- Set-up, pages, refresh ------------------------------------------------------------------

  // The tabs' captions and cursors, the colours; then the open data file's start page, or the
  // empty page without one.
  void InitiateWindow() override;
  // A data file just opened: history emptied, downloaded-only filter off, sidebar filled, the
  // window shown on the overview.
  void InitiateLoadedFile() override;
  // The light or dark scheme.
  void InitiateColors() override;
  // Shows a page: CurrentPage and the register page's account from the first two arguments, the
  // page panel on that page, the page history (unless fromHistory) and the navigation tab.
  void SwitchPage(qint64 page, qint64 id, qint64 id2, bool fromHistory) override;
  // The empty page: the application reset, this window hidden and a new welcome window shown.
  // The sidebar refilled (unless the empty page shows), then the page shown again.
  void RefreshWindowContents(bool refillSidebar, bool refreshPage) override;
  void PopulateShortcutsList() override;
  void RefreshRegister();
  // ---- Recording from the register ----
  // Opens the row (its tag, or "-1" for a new entry) in the transaction editor and, unless it
  // was cancelled, refreshes what the entry touched; result 2 opens the next blank entry.
  qint64 OpenTransaction(const QString& tag, qint64 row, bool cleared, bool hideAddMore,
                         bool forceForm, qint64 column);
  // One pass of it: the guards, the editor, then the row, the transfer accounts' cached
  // balances, the balances and the selection brought up to date in place.
  qint64 OpenTransactionOnce(const QString& id, qint64 row, bool cleared, bool hideAddMore,
                             bool forceForm, qint64 column);
  // The cached balances of exactly these accounts, in this window's register, sidebar and
  // status bar, as every main window on the file hears them after a change (FileChanged); when
  // the change only added `addedTransactions`, a shown register of a touched account takes
  // their rows in place of a refill (`changesBefore`: the file's change stamp before the first
  // of them, when known).
  void RefreshAccountsAfterAdding(const QList<qint64>& accountIds,
                                  const QList<qint64>& addedTransactions,
                                  const QList<qint64>& changesBefore = {});
  // How often the window showed a change, its contents refreshed or some accounts' rows and
  // balances, for the callers' tests.
  int mRefreshes = 0;
  // The shown page's totals (overview, accounts, budget) read again after a change of some
  // accounts, so they agree with the sidebar.
  void RefreshPageFigures();
  // A change of the whole file refreshes the window; one of some accounts refreshes those.
  void FileChanged(const Platform::FileChange& change) override;
  // The all-accounts register's share of RefreshBalances: the accounts the last change touched.
  void RefreshAllAccountsBalances();
  // The end of a register refresh: the row at today selected, the downloaded-only filter and
  // the caption.
  void FinishRegisterRefresh();
  // ---- Register selection, clearing and attachments ----
  // Selects every row of the register, the blank entry row and projected rows included.
  void EditSelectAllHandler();
  // Marks the selected transactions cleared or uncleared in one database transaction; a
  // reconciled row is never demoted by clearing. A change that cannot be committed is rolled
  // back and the cells show the stored statuses again.
  void MarkCleared(bool cleared);
  // The attachments of the selected register row's transaction; then the register is shown
  // again with the same row selected.
  void OpenAttachments();
  // The attachments of the account selected on the accounts page ("No item is selected" for a
  // row that stands for no account); then the page is shown again with the same row selected.
  void OpenAccountAttachments();
  // The attachments window of an account (above 0) or else of a transaction, shown modally.
  void ShowAttachments(qint64 accountId, qint64 transactionId);
  // Accounts that the last change touched, for the all-accounts register; emptied when used.
  QList<qint64> mTouchedAccounts;
  // ---- Register filling, balances, projected rows and search: the register page's work ----
  // Running balances of the register's rows (register) and the sidebar's (sidebar).
  void RefreshBalances(bool sidebar, bool registerList);
  // The sidebar balances of this window and of every other window on the file, after a change
  // made through a reminder.
  void RefreshBalancesOfEveryWindow();
  // The projected reminder rows of the register's account made again for the current horizon.
  void RefreshFutureReminders();
  void PopulateFutureReminders(CustomListBox& list, const QDateTime& startDate,
                               const QDateTime& endDate, qint64 accountId);
  // The projected rows as one block at the far end of the register with their balances,
  // continuing from the account's balance over all dates (read here when not given).
  void PopulateFutureBalances(const Platform::Currency* allDatesBalance = nullptr);
  // Hides the register rows that do not contain the text and brings back those that do.
  void PerformSearch(const QString& text);
  void tmrSearch_Action();
  void SortDoneTimer_Action();
  // Selects the row kept in the page's mReminderListIndex again after a projected row was
  // edited.
  void SortDoneTimer2_Action();
  bool mOwnEntryOpen = false;  // the register's own entry form is open
  // ---- Commands beside an entry being typed ----
  // Takes a command of the register page or the sidebar as MainWindowLife::RuleBesideEntry says
  // while an inline entry lies over this window's register: `step` runs at once, or the entry
  // comes into view instead, or a typed entry is asked about first (Cancel leaves it and takes
  // no step) and the step runs after the entry has closed and its opener has returned. With no
  // entry open the step runs at once.
  void TakeBesideEntry(MainWindowLife::EntryCommand command, std::function<void()> step);
  // Brings this window's open inline entry into view with the keys in it; false for none.
  bool ShowOpenEntry();
  // Whether an inline entry lies open over this window's register.
  bool HasOpenEntry() const;
  // A click on a sidebar row that opens a page while an inline entry is open: taken as the rule
  // says (the row opens later, or not at all); false when no entry is open or the row opens no
  // page, and the row is to be opened at once.
  bool SidebarRowWaitsForEntry(int row);
  // What the change reports heard while it was open told of the register shown: the form's
  // owner shows it once the form has closed, in one refresh.
  struct OwnEntryChange {
    bool heard = false;
    bool onlyAdded = true;
    QList<qint64> added;
    QList<qint64> changesBefore;
  };
  OwnEntryChange mOwnEntryChange;
  // Set while RefreshWindowContents shows the current page again.
  bool mShowingPageAgain = false;
  // Marks the tab of a navigation tab code.
  void SetNavTab(qint64 tab);
  // The title from the open file's name; with two or more main windows " - Workspace n".
  // An empty text keeps the text of the last call that gave one.
  void UpdateWindowTitle(const QString& text) override;
  // Lays the window out with the sidebar hidden or shown, as Preferences::HideSidebar says.
  void HideSidebar(bool unused = false) override;
  // The count badges of the Reminders and Invoices tabs.
  void UpdateBadges() override;
  void NewAccountAction() override;
  void HandleViewSidebarAccounts() override;
  bool SidebarVisible() const override;
  void PushNewTxButton() override;
  void SortRegister(qint64 column, bool descending) override;
  bool ShowRegisterHiddenStatuses() override;
  bool ShowTransaction(qint64 accountId, qint64 transactionId) override;
  // The register page's account, read and set there (-1 before the page exists).
  qint64 CurrentAccountID() const override;
  void SetCurrentAccountID(qint64 id) override;
  // Puts the hidden budget totals over the middle of the page area.
  void PlaceBudgetTitle();

  // ---- Menus -------------------------------------------------------------------------------

  bool HasMenuHandler(const QString& name) const override;
  bool HandleMenuCommand(const QString& name) override;
  void EnableMenuItems(const Platform::MenuItems& items) override;
  // The window's own enabling step.
  void Event_EnableMenuItems(const Platform::MenuItems& items);

  // ---- Printing and export of the page shown ----
  // The page's document for print and PDF, and the orientation it prints in; no document on
  // pages with nothing to print.
  struct PageDocument {
    std::shared_ptr<ReportKit::Document> document;
    bool landscape = false;
  };
  // The page documents and the reports page's CSV come from the report builders, which the
  // program installs.
  struct PageOutputs {
    std::function<PageDocument(MainWindow& window)> document;
    std::function<QString(MainWindow& window)> reportCsv;
  };
  static void SetPageOutputs(PageOutputs outputs);
  // Prints the page shown through the application's printer setup.
  void HandlePrint();
  // Writes the page shown as PDF to the file, or to one the user chooses when none is given;
  // true when the file was written ("Error saving PDF file." when it could not be).
  bool HandleExportPDF(const QString& file = QString());
  // The page's list (the reports page: the report shown) as CSV, the same way.
  bool FileExportCSVMenuHandler(const QString& file = QString());
  // E-mails the page shown, as the CSV (spreadsheet) or PDF that its export writes, under the
  // attachment name: asks for the recipient and, without the service's sign-in, for that;
  // then starts the upload that AttachmentTimer follows. A second e-mail while one is being
  // sent is refused.
  void EmailShownPage(bool spreadsheet, const QString& attachmentName, bool invoice);
  // The CSV text of the page shown.
  QString PageExportText();
  // Edit > Copy on the reports page: the text report shown, as CSV, on the clipboard. False
  // where there is none.
  bool CopyShownReport();
  // Save report: the settings of the reports page under a name the user gives.
  void OpenSaveReport();

  bool _FileNewTransaction_Action();
  bool _FileDirectConnectCoinwickConnect_Action();
  bool _FileFirstAid_Action();
  bool _FileSaveAs_Action();
  bool _FileSaveReport_Action();
  bool _FileExportCSV_Action();
  bool _FileExportPDF_Action();
  bool _FilePrint_Action();
  bool _ToolsCurrencies_Action();
  bool _ToolsDirectConnectSetup_Action();
  bool _ToolsCoinwickConnectSetup_Action();
  bool _ToolsCoinwickCloud_Action();
  bool _ViewSidebarAccounts_Action();
  bool _ViewTodaysBalance_Action();
  // The accounts page's selected account: its register, its editor, its website (http and
  // https only).
  bool _ViewRegister_Action();
  bool _EditAccount_Action();
  bool _GoToWebsiteAccount_Action();
  // The reminders list's and the register's reminder commands.
  bool _GoToWebsiteReminder_Action();
  bool _CreateReminderFromTransaction_Action();
  bool _EditReminder_Action();
  // The attachments of the selected account (no account register shown) or register row.
  bool _FileAttachment_Action();
  bool _EditMarkCleared_Action();
  bool _EditMarkUncleared_Action();
  bool _FutureTransactionsHide_Action();
  bool _FutureTransactionsNext30_Action();
  bool _FutureTransactionsNext60_Action();
  bool _FutureTransactionsNext90_Action();
  bool _WindowMinimize_Action();
  bool _WindowZoom_Action();
  bool _WindowOverview_Action();
  bool _WindowAccounts_Action();
  bool _WindowReminders_Action();
  bool _WindowBudget_Action();
  bool _WindowReports_Action();
  bool _WindowInvoices_Action();

  // ---- Event handlers of the layout's controls
  // ----------------------------------------------------

  void ShortcutsList_Open();
  void ShortcutsList_EnableMenuItems(const Platform::MenuItems& items);
  bool ShortcutsList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);
  bool ShortcutsList_CompareRows(int row1, int row2, int column, int& result);
  bool NavOverviewLabel_MouseDown(int x, int y);
  bool NavRemindersLabel_MouseDown(int x, int y);
  bool NavBudgetLabel_MouseDown(int x, int y);
  bool NavReportsLabel_MouseDown(int x, int y);
  bool NavAccountsLabel_MouseDown(int x, int y);
  bool NavInvoicesLabel_MouseDown(int x, int y);
  void btnBackForward_Pressed(int segmentIndex);
  void SwitchPageBesideEntry(qint64 page);
  void tmrSoftwareUpdate_Action(Platform::Timer* timer);
  void tmrDrop_Action(Platform::Timer* timer);
  // Records the due automatic reminders once per calendar day.
  void tmrProcessReminders_Action();
  void NavShortcutsSplitter_Open();
  void NavShortcutsSplitter_Paint(QPainter& g, bool flag);
  void NavShortcutsSplitter_SplitterMoved(int x, int y);
  void StatusBar1_Open();
  void cnvBillsDue_Paint(QPainter& g);
  void cnvBudget_Paint(QPainter& g);
  void lblBillsDue_Open();
  void lblBillsDueSmall_Open();
  void lblBudgetLeft_Open();
  void lblBudgetSmall_Open();
  bool lblBudgetSmall_MouseDown(int x, int y);
  void lstReminders_Open();
  void lstBudget_Open();
  bool lstReminders_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);
  bool lstReminders_CompareRows(int row1, int row2, int column, int& result);
  bool lstReminders_MouseDown(int x, int y);
  // A press on a bill and Return on the selected one open it alike: the record form, nothing
  // recorded until the user says so.
  void lstReminders_OpenRow(int row);
  bool lstReminders_KeyDown(const QString& key);
  bool lstReminders_HeaderContentPaint(Platform::CellGraphics& g, int column);
  bool lstBudget_HeaderContentPaint(Platform::CellGraphics& g, int column);
  void btnFind_Open();
  void btnFind_Action();

  // ---- Pages, the sidebar's button bar and the controls outside the pages (pages/) ----------

  // The page widgets of the page panel, by page.
  RegisterPage* registerPage() const;
  // The register page's list, null before the page is made.
  RegisterListBox* registerList() const;
  // Opens the selected register row as RegisterPage::OpenRow does.
  void OpenRegisterRow(bool fromKey);
  AccountsPage* accountsPage() const;
  OverviewPage* overviewPage() const;
  RemindersPage* remindersPage() const;
  BudgetPage* budgetPage() const;
  InvoicesPage* invoicesPage() const;
  ReportsPage* reportsPage() const;
  // The filters of the reports page: what a report covers and which filters apply.
  ReportFilterState ReportFilters;

  Platform::Rectangle* rectButtonsBorder = nullptr;
  Platform::SegmentedButton* shortcutButtons = nullptr;
  Platform::Rectangle* rectButtonsBorder1 = nullptr;
  // Shown while signed in to the cloud service, at the right end of the status bar's row.
  MyBevelButton* btnCloudSync = nullptr;
  // The register's reset-view link, left of it, shown with the register page.
  Platform::Label* lblResetView = nullptr;

  void ResizeOverviewScreen();
  void CloseReportPopups();
  // The sidebar bar's tooltip at x in the segmented button.
  QString ShortcutTooltipAt(int x) const;
  // A button's name, as its tool tip and the extension menu give it.
  QString ShortcutName(int segment) const;
  // How many of the bar's buttons show whole; the extension button lists the others.
  int ShortcutButtonsShown() const;
  void relayShortcutButtons();
  void shortcutMore_Pressed();
  static constexpr int kShortcutWidth = 36;
  static constexpr int kShortcutMoreWidth = 24;
  Platform::SegmentedButton* shortcutMore = nullptr;
  void shortcutButtons_MouseMove(int x, int y);
  void shortcutButtons_Open();
  void shortcutButtons_Pressed(int segmentIndex);
  void tmrSplitter_Action();
  void btnCloudSync_Action();
  void btnCloudSync_Open();
  bool lblResetView_MouseDown(int x, int y);
  void lblResetView_MouseUp(int x, int y);
  void lblResetView_Open();

  // Raised when the window comes to the front.
  void Event_Activate();

  // Whether the application is drawn dark.
  bool IsBlackMode() const;

  // ---- Window life: set-up, activation, closing, window state ---------------------------------

  // Set at the start of the first activation; never reset.
  bool alreadyActivated = false;
  // Whether the start still has work to do on the window: its first activation, or the first
  // frame that the window manager's border settles.
  bool StartWorkPending() const;
  // Set once the closing of the last window has gone through.
  bool alreadyCalled = false;
  // Kept by the window-state events; closing reads the window's real state instead.
  bool mMaximized = false;
  bool mMinimized = false;
  // The splitters take their stored positions once, at the first activation.
  bool mFirstResize = true;
  // The window's cache of account balances, by account id.
  QHash<qint64, QVariant> mAccountBalanceDict;
  // The sums behind the balances read after a change, each with the file's change stamp after
  // its reading: an entry recorded while the file still stood there sums only its own rows on.
  struct BalanceTally {
    Data::AccountTally sums;
    std::pair<qint64, qint64> stamp{-1, -1};
  };
  QHash<qint64, BalanceTally> mBalanceTallies;
  qint64 mOverviewChartSubtotal = 0;
  // The register's copied or cut transactions, as values; empty with none.
  RegisterCommands::Clipboard mCopiedTransactions;

  // ---- Register transaction commands (register/RegisterCommandsWindow.cpp) ----
  // Each asks its questions first, then changes the file in one transaction and tells every
  // main window on the file which accounts it touched.
  // Fills the clipboard from the selected register rows; false after a failed read (shown).
  bool CopyTransactions();
  // The page's rows onto the system clipboard; false when the register's copy failed (shown).
  bool EditCopyMenuHandler();
  // The clipboard into the shown register; with a date every new row gets it.
  void EditPasteMenuHandler(const std::optional<QDate>& date = std::nullopt);
  void EditClearMenuHandler();
  void DeleteTx();
  // The register commands' menu handlers by item name (the menu bar's and the context menu's).
  bool HasRegisterCommand(const QString& name) const;
  bool RunRegisterCommand(const QString& name);
  bool _EditCopy_Action();
  bool _EditCut_Action();
  bool _DuplicateTransaction_Action();
  bool _DuplicateAndUseTodaysDate_Action();
  bool _GotoTransfer_Action();
  bool _GoToWebsite_Action();
  bool _AcceptDownloadedTransaction_Action();
  bool _SplitTransaction_Action();
  bool _SetPayee_Action();
  bool _SetCategory_Action();
  bool _SetNumber_Action();
  bool _SetTags_Action();
  bool _SetMemo_Action();
  bool _SetDate_Action();
  // The bulk set of one field on the selected register rows, by the field's flag.
  void SetBulkField(bool category, bool memo, bool number, bool payee, bool tags, bool date);

  // The window's answer to a close request: true keeps it open. quitting is true while the
  // application quits.
  bool Event_CancelClose(bool quitting);
  // After the close went through: quits the application unless mDontQuit.
  void Event_Close();
  void Event_Deactivate();
  void Event_Moved();
  void Event_Minimize();
  void Event_Maximize();
  void Event_Restore();
  // Raised repeatedly while the window's size changes, and once after the last change.
  void Event_Resizing();
  void Event_Resized();
  // Keeps the first dropped file and hands it to the drop timer.
  void Event_DropObject(const QString& file);

  // The splitters at their stored positions, once.
  void SetInitialSplitterPosition();
  // Refills the overview page, drawing its chart from the kept totals with the flag.
  void RefreshOverviewPage(bool fromKeptTotals);
  // Writes the overview's period, bills due, budget list and headings (after a refresh).
  void PopulateOverviewPage();
  // Opens the reminder viewer on mReminderId, then brings the page on view up to date.
  void ViewCalendarReminderTimer_Action();
  // Follows an e-mail upload until it ends, then says how it ended.
  void AttachmentTimer_Action();
  // Draws the report chart again at the chart canvas's size.
  void RedrawReportChart();
  // The pages' splitters, by name; null until the page has one.
  Platform::WindowSplitter* RemindersSplitterControl() const;
  Platform::WindowSplitter* InvoicesSplitterControl() const;
  // A splitter's position and minimum as x coordinates in the window.
  int SplitterWindowPosition(const Platform::WindowSplitter* splitter) const;
  void SetSplitterWindowPosition(Platform::WindowSplitter* splitter, int x);
  // The state the window's enabling step reads.
  MainWindowLife::EnableSnapshot EnableSnapshot() const;
  // How long the window waits after the last size change before it counts as resized.
  static constexpr int kResizedDelayMs = 150;

  // ---- Page switching, status bar and sidebar tree -------------------------------------------

  // The figures the status bar shows, kept by the pages that fill them.
  qint64 mAccountCount = 0;
  QString mAccountTotal;
  qint64 mReminderCount = 0;
  qint64 mReminderDue = 0;
  qint64 mBudgetCategoryCount = 0;
  qint64 mBudgetOverCountExpense = 0;
  qint64 mBudgetOverCountTransfer = 0;
  // The unpaid invoices due today or earlier and their sum (nothing: beyond the money type).
  qint64 mDueInvoicesCount = 0;
  std::optional<Platform::Currency> mDueInvoicesBalance = Platform::Currency();
  // The navigation bar's top when the window first showed a page.
  int mOldTop = 0;
  // What the last job said it did, and where the user stood when it said it.
  struct DoneNote {
    QString text;
    QString fewerWords;
    qint64 page = -1;
    qint64 accountId = -1;
    int selected = -1;
    int listIndex = -1;
  } mDoneNote;
  DoneNote doneNoteWhereTheUserIs() const;

  // The status bar's texts for the page shown, then the badges. It never writes the file.
  void UpdateStatusBar();
  // Tells in the status bar what a job on the page shown did. It stands there, in place of the
  // page's count, until the user goes on: another page or account, or another selection.
  void SayDone(const QString& text) override;
  // The same, with the report in fewer words for a bar too narrow for `text`.
  void SayDone(const QString& text, const QString& fewerWords);
  StatusBarTexts::PageState StatusState() const;
  void StatusBar1_ClickedPart(int part);
  // The budget of the budget and overview pages: the stored one while it exists, else the
  // oldest budget, else none (-1).
  void ChooseBudget();
  // Puts a saved report's settings on the reports page and generates it; false when the
  // saved report no longer exists (nothing is then applied).
  bool ApplySavedReport(qint64 reportId);
  // Refills the accounts page's list, its count and its total.
  void PopulateAccountList();

  // The sidebar's row tag at row; none outside the rows.
  SidebarTag SidebarRowTag(int row) const;
  void ShortcutsList_ExpandRow(int row);
  void ShortcutsList_CollapseRow(int row);
  bool ShortcutsList_MouseDown(int x, int y);
  // Return or Space on a row does what a click does.
  bool ShortcutsList_KeyDown(const QString& key);
  bool ShortcutsList_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column);
  // Writes the balance column: each account row its cached balance (with the holdings of an
  // investment account), a parent its cached balance and its open sub-accounts' in its currency.
  // A balance missing from the cache is looked up and kept.
  void PopulateShortcutsListBalances();
  // Every sidebar balance shows whole, and every name while the sidebar has room for it; a
  // sidebar not set by the user in a shown window takes SidebarWidthWanted; a name wider than
  // that ends in "…".
  void KeepSidebarTextsWhole();
  // The pages keep their room: the sidebar leaves them at least the layout's least page area,
  // whether the user drags the splitter, a stored position comes back or the sidebar grows for
  // its names. A sidebar wider than that (the window made smaller) comes back to it.
  void KeepPagesRoom();
  // The pointer taking and letting go of the sidebar's bar (global x): while the user holds it,
  // a drag stops where the page shown keeps its least; let go, a drag the bar could not follow
  // (held where it stands) is the user's drag all the same.
  void SidebarBarPressed(int x);
  void SidebarBarReleased(int x);
  // What the page shown needs in its panel while the user drags the sidebar's bar beside it (0:
  // it states no least, or it is not laid out yet).
  int ShownPageDragLeast() const;
  // The widest the sidebar may be in the window's present width.
  int WidestSidebar() const;
  // The width the sidebar takes by itself for its names in the window's present width, on
  // every page alike (SidebarRoom::Width).
  int SidebarWidthWanted() const;
  // The narrowest it gives itself there: its buttons in sight and every balance whole
  // (SidebarRoom::LeastWidth), the list's scroll bar counted where its rows need it.
  int SidebarLeastWidth(bool scrollBar = true) const;
  // The sidebar's room in the window's present width, beside the file's registers at their
  // least where `besideThePages` (measuring them once), and beside every page at its least.
  SidebarRoom::Room SidebarRoomHere(bool besideThePages) const;
  // The navigation bar's width at which every page tab reads whole, its badges beside them.
  int NavTabsWholeWidthNow() const;
  QList<int> NavBadgeRooms() const;
  // The width the user dragged the sidebar to, the window's width then (0: not known), and
  // whether every balance showed whole there (unknown for a drag restored from an earlier run
  // until its rows are measured): a drag holds by SidebarRoom::DraggedWidth.
  // The text it was made at (its size, -1: not noted yet, and weight), and the width the
  // sidebar took by itself there (0: not measured yet): another text measures it again.
  struct SidebarDrag {
    int width = 0, window = 0;
    std::optional<bool> balancesWhole;
    int textSize = -1, own = 0;
    bool bold = false;
    // The width a drag outwards the window stopped was aimed at (0: none), for it grown to give.
    int aimed = 0;
  };
  SidebarDrag mSidebarDrag;
  // Where the pointer took the sidebar's bar, in global x (unset: not held).
  std::optional<int> mSidebarPressedAt;
  // Takes the user's drag as the sidebar stands now (its splitter moved by the user or restored).
  void NoteSidebarDrag(bool restored = false);
  // The sidebar at the width its drag holds in the window's room now.
  void KeepDraggedSidebar();
  // The splitter's position to store for the drag: where the user left it, not where a
  // narrower window holds it.
  int SidebarDragToStore() const;
  // The least window width at which the sidebar's names read whole beside a page `page` wide.
  int WindowWidthForSidebarNames(int page) const;
  // The window width at which the sidebar's names and a register's payees, categories and
  // figures read whole, measured on the open file's registers once (0: no file open yet).
  int FirstWidthWanted();
  // The width the file's registers take with their figures, payees and categories whole and
  // the other texts' headings, and at their least (payees and categories ten characters, the
  // other texts' headings their first letter and "…"), their border and scroll bar included,
  // over the first accounts the sidebar lists and their latest rows, and every account's
  // register with its account names over the file's latest rows (FirstSize.h); measured once
  // (0, 0: none).
  std::pair<int, int> RegistersRoom() const;
  // Where it was taken, its least room; where not yet, 1 if it would find any, else 0: what a
  // width the sidebar keeps needs of it, without the measure.
  int RegistersRoomFound() const;
  // Whether it was taken on the open file.
  bool RegistersRoomTaken() const;
  // That measure taken again, and the register rows it filled (RegistersRoomRows).
  std::pair<int, int> MeasureRegistersRoom() const;
  qint64 RegistersRoomRows() const { return mRegistersRoomRows; }
  // The width the page panel's margins take beside a register.
  int PageMargins() const;
  // The least the reminders list takes (its dates, amounts and states whole and its
  // descriptions' heading), and what it takes with every text whole.
  std::pair<int, int> RemindersListWidths() const;
  // Places the reminders page's splitter by its rule (RemindersLayout): the calendar keeps its
  // room, the list takes the rest.
  void KeepRemindersCalendarRoom();
  // What each page needs in the page panel at its stated least (0: none stated yet), beside
  // the page's margins (SidebarRoom::SplitPageLeast): the reminders' list and calendar at
  // theirs, the invoices' preview at its output buttons and list at its customers' first
  // letters, the budget's list at its columns' least.
  int RemindersPageLeast() const;
  int InvoicesPageLeast() const;
  int BudgetPageLeast() const;
  // What a page needing `inPanel` there needs right of the sidebar (0 for 0).
  int PageLeastBesideSidebar(int inPanel) const;
  // The width at which every sidebar name and balance shows whole, its folders closed as open
  // (SidebarRoom::TreeNeed).
  int SidebarWidthNeeded() const;
  // What the rows of each folder needed when it was last open, on the open file at a text size.
  struct FoldedNeeds {
    const void* file = nullptr;
    int textSize = -1;
    std::map<long long, int> byFolder;
  };
  mutable FoldedNeeds mFoldedNeeds;
  // Set while the sidebar is refilled: the folders' fills leave the balance column to its end.
  bool mDeferSidebarBalances = false;
  // The width the sidebar last took by itself, the window width, file and text size and weight
  // it took it in, and what its rows needed then: it follows what its own rows need, both ways,
  // and a register measured again with new rows leaves it (SidebarRoom::SameRoom,
  // SidebarRoom::KeptWidth).
  using SidebarKept = SidebarRoom::Kept;
  SidebarKept mSidebarKept;
  // The width the sidebar had at the last quit, the window's width then and the file it opens
  // with; taken as kept once the window is as wide (width 0: none).
  SidebarKept mSidebarAtQuit;
  // The room the sidebar is in now, its width not yet taken.
  SidebarKept SidebarRoomNow() const;
  // What the sidebar's border and scroll bar take beside its columns (SidebarRoom::FrameWidth).
  int SidebarFrameWidth() const;
  // The page a plain click on an account or saved-report row opens.
  void OpenSidebarRow(int row);
  // The row that carries the current-row bar, or -1.
  int SidebarCurrentRow() const;
  struct SidebarMenuItem {
    QString name;
    QString caption;
    bool enabled = false;
  };
  // The context menu of a row, in its order; empty for rows without one.
  QList<SidebarMenuItem> SidebarMenuItems(const SidebarTag& tag) const;
  void SidebarMenuAction(const SidebarTag& tag, const QString& name);
  // When set, answers a context menu's choice (an item name, empty for none) instead of
  // showing it; for tests.
  std::function<QString(const QList<SidebarMenuItem>&)> SidebarMenuChooser;

 protected:
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void buildFrame();
  void buildNavigationBar();
  // The tabs follow the navigation bar's width, so a wider sidebar never pushes one out of it.
  void relayNavigationTabs();
  void placeNavBadges();
  void buildPages();
  void buildStatusBarAndSplitter();
  void openControls();
  // The page widget of a page code, made while the page panel is built.
  QWidget* CreatePage(int pageCode, QWidget* panel);
  void buildPageControls();
  void buildSidebarButtonBar();
  // The handlers of the sidebar tree and the status bar.
  void connectNavigationControls();
  void showEmptyPage(qint64 page);
  void setUpPage(qint64 page, qint64 reportId);
  // The sidebar's top folders, each opened as last left; a failing select raises.
  void fillShortcutFolders(Data::CWDatabase& db);
  void AddSidebarAccountRow(const Sidebar::AccountRow& account);
  void CacheSidebarBalance(qint64 id, const Platform::Currency& balance);
  // The accounts of this run's imported transactions, which the sidebar marks.
  QSet<qint64> importedAccounts(Data::CWDatabase& db) const;
  void reportNotAvailable(const QString& what) const;
  bool setFutureTransactions(qint64 setting);

  Platform::AnchorLayout* mWindowLayout = nullptr;
  Platform::AnchorLayout* mNavigationBarLayout = nullptr;
  QList<Platform::AnchorLayout*> mPageLayouts;
  QString mTitleText;
  RegisterPage* mRegisterPage = nullptr;
  AccountsPage* mAccountsPage = nullptr;
  OverviewPage* mOverviewPage = nullptr;
  RemindersPage* mRemindersPage = nullptr;
  BudgetPage* mBudgetPage = nullptr;
  InvoicesPage* mInvoicesPage = nullptr;
  ReportsPage* mReportsPage = nullptr;
  // Where the page panel's left edge was before the sidebar was hidden.
  int mSidebarWidth = 220;
  void firstActivation();
  void openStartPage();
  void openCloudWorkingCopy();
  void takeConnectSignIn();
  void clampPageSplitters();
  // Fires kResizedDelayMs after the last size change.
  QTimer* mResizedTimer = nullptr;
  // The title bar and border the window manager gave the window while it was last normal
  // (a maximized window may have others), for the normal frame stored at closing.
  QMargins mNormalFrameMargins;
  void noteNormalFrameMargins();
  // The designed size, or the width the pages need for the file's texts (FirstWidthWanted),
  // shrunk to the main screen's available area with `border` around it and centred on it.
  void PlaceFirstFrame(const QMargins& border);
  int mFirstWidthWanted = 0;
  // RegistersRoom's measure, and the file and text it was measured on.
  mutable std::optional<std::pair<int, int>> mRegistersRoom;
  mutable SidebarRoom::MeasuredOn mRegistersRoomOn;
  // The file open and the lists' text now, as a measure of the registers' room is taken on.
  SidebarRoom::MeasuredOn RegistersRoomOnNow() const;
  mutable std::pair<qint64, qint64> mRegistersRoomStamp;
  mutable qint64 mRegistersRoomRows = 0;
  // A first frame waits for the window manager's border to be fitted with it.
  bool mFirstFramePending = false;
  // So does a stored frame applied before the window manager framed the window, until the
  // window is first normal with a border.
  std::optional<Preferences::Frame> mStoredFramePending;
  // A window manager that frames the window where it stands neither moves nor resizes it: no
  // event tells of the border, so a frame waiting for it looks again `tries` more times.
  void lookForTheFrame(int tries);
  Preferences::StoredFrameOnWindow applyStoredFrame(const Preferences::Frame& stored,
                                                    const QMargins& border);
};
