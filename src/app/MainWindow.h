// Stand-in for the main window until its own subsystems replace it in place: the properties
// and methods the application shell calls on it, an empty page without a data file and a page
// naming the open file. It opens the data file as the real one does, makes itself the current
// main window when it comes to the front, and quits the application when it closes, unless it
// is told not to.
#pragma once

#include <QMainWindow>
#include <QPointer>

class QLabel;
class QPushButton;
class QStackedWidget;

class MainWindow : public QMainWindow {
  Q_OBJECT
  Q_PROPERTY(qint64 CurrentBudgetId MEMBER CurrentBudgetId)
  Q_PROPERTY(qint64 CurrentAccountID MEMBER CurrentAccountID)
  Q_PROPERTY(qint64 CurrentPage MEMBER CurrentPage)

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  qint64 CurrentAccountID = -1;
  qint64 CurrentBudgetId = -1;
  // The page code: -1 and 0 the empty page, 1 reminders, 2 reports, 3 budget, 4 register,
  // 5 accounts, 6 invoices, 7 overview.
  qint64 CurrentPage = -1;
  // Closing does not quit the application.
  bool mDontQuit = false;
  // Set up for the open data file.
  bool mInitialized = false;
  // Returns the reports page to its first state.
  QPushButton* btnResetReport = nullptr;

  // Sets the new window up: on the open data file, else on the file handed over at start, else
  // on the last file; without one it shows the empty page.
  void InitiateWindow();
  void InitiateColors();
  void SwitchPage(qint64 page, qint64 id, qint64 id2, bool fromHistory);
  void RefreshWindowContents(bool refillShortcuts, bool refreshPage);
  void PopulateShortcutsList();

  // How often the page was filled and the sidebar refilled, for the callers' tests.
  int mPageRefreshes = 0;
  int mShortcutRefills = 0;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void showFilePage();

  QStackedWidget* mPages = nullptr;
  QLabel* mFileLabel = nullptr;
};
