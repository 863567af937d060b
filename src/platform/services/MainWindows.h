// What a writer of the data file tells the open main windows, and what it reads or sets of the
// page each one shows, through one base the main window implements: every call is checked by
// the compiler, none names a method or a property in a string.
#pragma once

#include <QList>
#include <QObject>

namespace Platform {

// One change of the data file as the main windows hear it.
struct FileChange {
  // The accounts whose rows or balances moved, ascending.
  QList<qint64> accounts;
  // When the change only added transactions, their ids: a register can put their rows in
  // instead of reading itself again.
  QList<qint64> added;
  // With `added`, the file's change stamp (SQLiteDatabase::ChangeStamp) before the first of
  // them, when known: balances that stood then sum the added rows on.
  QList<qint64> changesBefore;
  // Any part of the file may have changed: each window shows its page again, and refills its
  // sidebar with `refillSidebar`.
  bool whole = false;
  bool refillSidebar = false;

  static FileChange Accounts(QList<qint64> ids, QList<qint64> added = {},
                             QList<qint64> changesBefore = {});
  static FileChange Whole(bool refillSidebar);
};

class MainWindowFace {
 public:
  virtual ~MainWindowFace() = default;

  // The account of the register page: 0 the register of all transactions, -1 none.
  virtual qint64 CurrentAccountID() const = 0;
  // For the window's next refresh (an account deleted or merged away); the caller refreshes.
  virtual void SetCurrentAccountID(qint64 id) = 0;
  // The page code (PageNavigation); setting it takes effect at the next refresh.
  virtual qint64 ShownPage() const = 0;
  virtual void SetShownPage(qint64 page) = 0;
  // The budget the budget page shows, -1 none.
  virtual qint64 ShownBudget() const = 0;
  virtual void SetShownBudget(qint64 id) = 0;
  // The file changed: the window shows what the change moved.
  virtual void FileChanged(const FileChange& change) = 0;
};

// The host's main windows, first to last.
QList<MainWindowFace*> mainWindows();
// Tells each of these main windows (by default the host's) of a change, all but `except`
// (which shows the change itself). A window that an earlier one's refresh closed is skipped.
void tellMainWindows(const QList<QObject*>& windows, const FileChange& change,
                     const MainWindowFace* except = nullptr);
void tellMainWindows(const FileChange& change, const MainWindowFace* except = nullptr);

// A main window for headless use: keeps what is set and records each change it hears.
class RecordingMainWindow : public QObject, public MainWindowFace {
  Q_OBJECT
  Q_PROPERTY(qint64 CurrentAccountID READ CurrentAccountID WRITE SetCurrentAccountID)
  Q_PROPERTY(qint64 CurrentBudgetId READ ShownBudget WRITE SetShownBudget)
  Q_PROPERTY(qint64 CurrentPage READ ShownPage WRITE SetShownPage)

 public:
  qint64 CurrentAccountID() const override { return account; }
  void SetCurrentAccountID(qint64 id) override { account = id; }
  qint64 ShownPage() const override { return page; }
  void SetShownPage(qint64 p) override { page = p; }
  qint64 ShownBudget() const override { return budget; }
  void SetShownBudget(qint64 id) override { budget = id; }
  void FileChanged(const FileChange& change) override { told.append(change); }

  qint64 account = -1;
  qint64 page = -1;
  qint64 budget = -1;
  QList<FileChange> told;
};

}  // namespace Platform
