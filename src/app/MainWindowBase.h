// MainWindowBase: what the application object knows of a main window: the state that other
// code reads (page, account, budget), its place among the application's main windows (it
// becomes the current one when it comes to the front, leaves the list when it goes, and closing
// the last one resets the application and quits), and the operations the application and its
// menu commands call. The main window itself (src/mainwindow) derives from it; created on its
// own, this class is a plain window with an empty page and a page naming the open file, which
// the application's tests use.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include "platform/services/MainWindows.h"

class QLabel;
class QPushButton;
class QStackedWidget;

class MainWindowBase : public QMainWindow, public Platform::MainWindowFace {
  Q_OBJECT

 public:
  explicit MainWindowBase(QWidget* parent = nullptr);
  ~MainWindowBase() override;

  // The account of the register page: 0 the register of all transactions, -1 none. Each page
  // switch sets it; a main window's register page holds it, so there is one value to read.
  qint64 CurrentAccountID() const override;
  // Sets the account for the next refresh of the page (an account deleted or merged away); the
  // caller refreshes.
  void SetCurrentAccountID(qint64 id) override;
  qint64 ShownPage() const override { return CurrentPage; }
  void SetShownPage(qint64 page) override { CurrentPage = page; }
  qint64 ShownBudget() const override { return CurrentBudgetId; }
  void SetShownBudget(qint64 id) override { CurrentBudgetId = id; }
  // A change of the whole file shows the page again; this window keeps no account figures.
  void FileChanged(const Platform::FileChange& change) override;
  qint64 CurrentBudgetId = -1;
  // The page code: -1 and 0 the empty page, 1 reminders, 2 reports, 3 budget, 4 register,
  // 5 accounts, 6 invoices, 7 overview.
  qint64 CurrentPage = -1;
  // Closing does not quit the application.
  bool mDontQuit = false;
  // Set up for the open data file.
  bool mInitialized = false;
  // Returns the reports page to its first state; null until the reports page has one.
  QPushButton* btnResetReport = nullptr;

  // Sets the new window up: on the open data file, else on the file handed over at start, else
  // on the last file; without one it shows the empty page.
  virtual void InitiateWindow();
  // Sets the window up on a data file just opened into it.
  virtual void InitiateLoadedFile();
  virtual void InitiateColors();
  virtual void SwitchPage(qint64 page, qint64 id, qint64 id2, bool fromHistory);
  virtual void RefreshWindowContents(bool refillShortcuts, bool refreshPage);
  virtual void PopulateShortcutsList();
  // The title from the open file's name and the window's workspace number.
  virtual void UpdateWindowTitle(const QString& text);
  // Lays the window out with its sidebar hidden or shown as the preferences say.
  virtual void HideSidebar(bool unused = false);
  // Recounts the navigation badges.
  virtual void UpdateBadges();
  // Opens the account editor for a new account.
  virtual void NewAccountAction();
  // The chooser of the accounts the sidebar shows.
  virtual void HandleViewSidebarAccounts();
  // Whether the sidebar list is visible.
  virtual bool SidebarVisible() const;
  // Presses the register page's New button.
  virtual void PushNewTxButton();
  // Sorts the register list by a column in a direction, as a press of its header after the
  // direction was set (the register may refuse while an inline editor is open).
  virtual void SortRegister(qint64 column, bool descending);
  // Shows the register again with the hide-cleared and hide-reconciled settings as they stand,
  // without a refill where it can; false when the page needs a refresh for them.
  virtual bool ShowRegisterHiddenStatuses();
  // Shows the account's register with the transaction's row selected; false when the register
  // shows no row of it.
  virtual bool ShowTransaction(qint64 accountId, qint64 transactionId);
  // Tells in the status bar what a job did, until the user goes on.
  virtual void SayDone(const QString& text) { (void)text; }

  // How often the page was filled and the sidebar refilled, for the callers' tests.
  int mPageRefreshes = 0;
  int mShortcutRefills = 0;

 protected:
  // For the main window that derives from it: no pages of its own.
  MainWindowBase(QWidget* parent, bool withOwnPages);
  // Opens the file handed over at start, else the last file, when no data file is open.
  void OpenStartFile();

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void showFilePage();

  QStackedWidget* mPages = nullptr;
  QLabel* mFileLabel = nullptr;
  // Only a window of its own pages, which has no register page, keeps the account itself.
  qint64 mOwnPagesAccount = -1;
};
