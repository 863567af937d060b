// RegisterPage: the register of the current account: the command buttons Add, Edit, Reconcile,
// Forecast, Import and Portfolio above the list, the search field at the top right and the
// register list itself, with the handlers of their events.
#pragma once

#include <QVariant>
#include <optional>

#include "mainwindow/pages/MainWindowPage.h"
#include "ui/register/RegisterModel.h"

class CustomListBox;
class MyBevelButton;
class QDateTime;
class RegisterListBox;
class QMenu;
namespace Platform {
class CellGraphics;
class SearchField;
class Timer;
}  // namespace Platform

class RegisterPage : public MainWindowPage {
  Q_OBJECT

 public:
  RegisterPage(MainWindow* window, QWidget* parent);
  void Build() override;

  // Controls, in creation order.
  MyBevelButton* PortfolioButton = nullptr;
  MyBevelButton* ForecastButton = nullptr;
  MyBevelButton* ReconcileButton = nullptr;
  MyBevelButton* EditTxButton = nullptr;
  MyBevelButton* NewTxButton = nullptr;
  MyBevelButton* ImportBtn = nullptr;
  // "»" after the last command button that shows whole; it lists those with no room.
  MyBevelButton* MoreButton = nullptr;
  Platform::SearchField* sfRegister = nullptr;
  RegisterListBox* RegisterList = nullptr;
  // The register's rows as values, which the list shows.
  Register::RegisterModel Model;

  // Set while a double click opens a row, so the Edit button opens it instead of its menu.
  bool mNoEditPopup = false;

  void NewTxButton_Action();
  // What a double click (fromKey false, when the deferred timer fires) or Return and Enter open.
  void OpenRow(bool fromKey);
  // The selected row in the editor with that column's field first, or a new entry.
  void OpenSelectedRow(qint64 column);
  void RunEditItem(int item, const QString& caption);
  void EditTxButton_Action();
  void EditTxButton_Open();
  void ReconcileButton_Action();
  void ForecastButton_Action();
  void PortfolioButton_Action();
  void ImportBtn_Action();
  bool ImportBtn_MouseDown(int x, int y);
  void ImportBtn_Open();
  void sfRegister_Pressed();
  bool sfRegister_KeyDown(const QString& key);
  void sfRegister_KeyUp(const QString& key);
  void sfRegister_TextChanged();

  void RegisterList_CellAction(int row, int column);
  void RegisterList_DoubleClick();
  bool RegisterList_HeaderPressed(int column);
  void RegisterList_Scrolled();
  void RegisterList_Open();
  bool RegisterList_ConstructContextualMenu(QMenu& base, int x, int y);
  void RegisterList_HeaderResized(int column);
  bool RegisterList_KeyDown(const QString& key);
  void RegisterList_EditCopy();
  void RegisterList_Resized();
  void RegisterList_EditPaste();
  void RegisterList_EditClear();
  void RegisterList_EditSelectAll();
  bool RegisterList_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column);
  bool RegisterList_MouseDown(int x, int y);
  void RegisterList_MouseUp(int x, int y);
  bool RegisterList_SortColumn(int column);
  bool RegisterList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);
  void RegisterList_Change();
  bool RegisterList_HeaderContentPaint(Platform::CellGraphics& g, int column);

  // The register of an account is shown: Portfolio only for an investment account, Reconcile
  // and Forecast only for one account (not the register of all transactions, id 0).
  void PageShown(qint64 accountId);

  // The command buttons in their row's order, Portfolio only in an investment account's
  // register; how many of them show whole before the Advanced Find button (or the page's right
  // edge); and the row laid out again so: the others hidden, listed by MoreButton.
  QList<MyBevelButton*> CommandRow() const;
  int CommandButtonsShown() const;
  void RelayCommandButtons();
  void MoreButton_Action();
  static constexpr int kCommandGap = 5;
  static constexpr int kMoreWidth = 30;

  // The import menu of this page and the accounts page: OFX/QFX/QBO, QIF/QMTF, CSV and the
  // online download.
  static void ImportMenu(QWidget* under);

  // Whether a click at y lies below the list's last row (not on its header or scroll bars).
  bool BelowLastRow(int x, int y) const;

  // ---- The register's refill, balances, projected rows, sorts and search ----
  // (the main window's names of the same forward here)
  void RefreshRegister();
  // A refill for a change made elsewhere (another window, an automatic run): the rows it added
  // or removed show, and the search, the selected row and the scroll place stay. `added` not
  // empty: the change only added these transactions, whose rows are put in without a refill
  // where the list allows it; `changesBefore` as for UI::AddRegisterRows.
  void RefreshRegisterKeepingView(const QList<qint64>& added = {},
                                  const QList<qint64>& changesBefore = {});
  // The register filled again as the page is shown again (the common refresh after a print
  // run, an import): the search emptied, the selected rows still there selected
  // again, the current row kept, and the status bar's note of the job kept with them.
  void RefreshRegisterKeepingSelection();
  // The rows of newly recorded transactions put into the register in place, sorted, with the
  // projected rows and the balances made again. False when a refill is needed instead.
  bool AddRecordedRows(const QList<qint64>& added, const QList<qint64>& changesBefore = {});
  // The register shown again with the hide-cleared and hide-reconciled settings as they stand,
  // by the model's mask, the search kept. False (nothing changed) when the rows shown were not
  // read with every status, or no recorded row would show: a refill is needed.
  bool ShowHiddenStatuses();
  // The step after a refill: the row a refresh selects (else, with showNewest, the newest end)
  // selected and in view, the rows of downloaded-only left, the account's name shown.
  void FinishRefresh(bool showNewest);
  // FinishRefresh's row: the one Show wants, else the refresh's choice, else (with showNewest)
  // the newest end, selected and scrolled to.
  void ChooseRefreshedRow(bool showNewest);
  // Whether the one selected row is the one the program chose on filling (today's row, a found
  // one), the user's hand not yet on the list: such a choice is no selection of the user's.
  bool SelectionIsTheProgramsOwn() const;
  // The row a refresh selects (RegisterPane::chooseRefreshRow), -1 for none: the dates of the
  // rows drawn from the model read from its values.
  int RefreshRowChoice();
  // Running balances of the register's rows (registerList) and the sidebar's (sidebar).
  void RefreshBalances(bool sidebar, bool registerList);
  // The projected reminder rows of the register's account made again for the current horizon.
  void RefreshFutureReminders();
  void PopulateFutureReminders(CustomListBox& list, const QDateTime& startDate,
                               const QDateTime& endDate, qint64 accountId);
  // The projected rows as one block at the far end of the register with their balances,
  // continuing from the account's balance over all dates (read here when not given).
  void PopulateFutureBalances(const Platform::Currency* allDatesBalance = nullptr);
  void SortRegister(qint64 column, bool descending);
  // Hides the register rows that do not contain the text and brings back those that do.
  void PerformSearch(const QString& text);
  void tmrSearch_Action();
  void SortDoneTimer_Action();
  // The register's timers, the page's own: the step after a sort, the selection after a
  // projected row was edited, and the search's wait after the last key.
  Platform::Timer* SortDoneTimer = nullptr;
  Platform::Timer* SortDoneTimer2 = nullptr;
  Platform::Timer* tmrSearch = nullptr;
  // Selects the row kept in mReminderListIndex again after a projected row was edited.
  void SortDoneTimer2_Action();
  // The projected row that was opened in its editor, for SortDoneTimer2; -1 for none.
  qint64 mReminderListIndex = -1;
  // Set by a search: the step after its sort gives the search field the focus back.
  bool mSetFocusSearch = false;

  // ---- Showing a transaction's row ----
  // Shows the account's register with the transaction's row selected and in view: one
  // selection, of the row the model's values name. A register that already shows the account
  // is not filled again, unless the search hides the row. False when the register shows no row
  // of the transaction.
  bool Show(qint64 accountId, qint64 transactionId);
  // Selects the transaction's row among those shown, scrolled into view only when out of it;
  // false when none shows it.
  bool SelectTransaction(qint64 transactionId, bool orSplitLine = false);
  // The first shown row of the transaction (its own or incoming row; with orSplitLine also one
  // of its split lines), -1 for none: looked up in the model, then among rows written cell by
  // cell.
  int RowOfTransaction(qint64 transactionId, bool orSplitLine = false) const;
  // The account the page shows, or shows at its next fill: 0 the register of all transactions,
  // -1 none. Every page switch sets it, an account deleted or merged away before the refresh;
  // the window's CurrentAccountID reads it here.
  qint64 Account() const { return mAccount; }
  void SetAccount(qint64 accountId) { mAccount = accountId; }
  // The account whose rows the page last filled, -1 before the first fill.
  qint64 ShownAccount() const { return mShownAccount; }
  // How often the page filled its register, for the callers' tests.
  int Fills() const { return mFills; }

  // ---- What the status bar shows of the page ----
  // The shown account's cleared balance, as the last balance walk summed it.
  const Platform::Currency& ClearedBalance() const { return mClearedBalance; }
  // The selected rows' withdrawals and deposits; nothing where a sum is beyond the money type.
  const std::optional<Platform::Currency>& SelectedWithdrawals() const {
    return mSelectedWithdrawals;
  }
  const std::optional<Platform::Currency>& SelectedDeposits() const { return mSelectedDeposits; }

  // ---- Selection and clearing ----
  void EditSelectAllHandler();
  // Marks the selected recorded rows cleared or uncleared in one database transaction; a
  // reconciled row is never demoted by clearing. A change that cannot be committed is rolled
  // back and the cells show the stored statuses again.
  void MarkCleared(bool cleared);
  // The attachments of the selected row's transaction; then the register is shown again with
  // the same row selected.
  void OpenAttachments();

  // The projected rows last made, as values; the list and the model show them.
  std::vector<Register::RegisterRow> mProjectedRows;
  // The projected rows of the current horizon put into the list (unsorted).
  void addProjectedRows();
  // Set when a refresh has walked the balances after its own sort, so the sort-done step that
  // sort started walks them no second time; any other sort clears it.
  bool mBalancesFresh = false;
  // Set by a search, whose sort-done step then gives a long register's freed room back.
  bool mTrimAfterSort = false;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool mPortfolioWanted = false;
  qint64 mAccount = -1;
  qint64 mShownAccount = -1;
  int mFills = 0;
  // Set while Show fills the register: the refill selects this transaction's row, not today's.
  qint64 mWantedTransaction = 0;
  // Set while a refresh keeping the view refills: the row it keeps is selected after the refill,
  // and FinishRefresh leaves the choice of one to it.
  bool mChoiceLeftToKeeper = false;
  bool mChoiceLeft = false;
  // The tag of the row the program selected itself; cleared by a key or a click on the list.
  QVariant mProgramsChoice;
  void refreshKeeping(const QList<qint64>& added, const QList<qint64>& changesBefore,
                      bool keepSearch);
  Platform::Currency mClearedBalance;
  std::optional<Platform::Currency> mSelectedWithdrawals;
  std::optional<Platform::Currency> mSelectedDeposits;
};
