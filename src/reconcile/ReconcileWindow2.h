// The reconcile working window for one account and statement: the figures (target, cleared
// balance, difference, cleared withdrawals and deposits), the item commands, Select all, Hide
// cleared, and the list of the period's unreconciled transactions, whose ticks are written to
// the data file at once. Finish now marks the ticked rows reconciled once the difference is 0;
// Finish later and the close box only close. The rows are values (ReconcileRows.h) the list
// shows; Hide cleared only hides rows, so the figures and Finish now still see them.
#pragma once

#include <QDateTime>
#include <QSet>
#include <QSize>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/currency/Currency.h"
#include "platform/menus/MenuTarget.h"
#include "reconcile/ReconcileHead.h"
#include "reconcile/ReconcileRows.h"
#include "ui/ButtonResultWindow.h"
#include "ui/WindowFrames.h"
#include "ui/register/ColumnOrderFollower.h"
#include "ui/register/RegisterModel.h"

class AmpersandSafeLabel;
class CustomHelpButton;
class CustomPushButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTimer;
class RegisterListBox;

namespace Platform {
class AnchorLayout;
}

class ReconcileWindow2 : public ButtonResultWindow,
                         public Platform::MenuTarget,
                         public UI::ColumnOrderFollower {
  Q_OBJECT

 public:
  // negatePositive turns a positive statement balance into its negative: on a liability the
  // amount owed is typed as a positive number. Reads the data file: a failure has been shown
  // and raises Data::CWDatabaseException.
  ReconcileWindow2(qint64 accountId, const QDateTime& startDate, const QDateTime& endDate,
                   Platform::Currency balance, bool negatePositive, bool subaccounts,
                   QWidget* parent = nullptr);
  ~ReconcileWindow2() override;

  qint64 mAccountID = -1;
  Platform::Currency mBalance;
  QDateTime mStartDate;
  QDateTime mEndDate;
  bool Subaccounts = false;
  Preferences::WindowStateFlags mState;

  // The accounts whose rows or balances the window changed, for every main window on the file.
  QSet<qint64> mTouchedAccounts;

  QGroupBox* TargetBox;
  QLabel* TargetText;
  QGroupBox* ClearedBox;
  QLabel* ClearedText;
  QGroupBox* DifferenceBox;
  QLabel* DifferenceText;
  CustomPushButton* AddItemButton;
  CustomPushButton* EditItemButton;
  CustomPushButton* DeleteItemsButton;
  CustomPushButton* MarkClearedButton;
  CustomPushButton* MarkUnclearedButton;
  CustomPushButton* PrintButton;
  CustomPushButton* FinishNowButton;
  CustomHelpButton* HelpButton;
  CustomPushButton* FinishLaterButton;
  QGroupBox* WithdrawalsBox;
  QLabel* WithdrawalsText;
  QGroupBox* DepositsBox;
  QLabel* DepositsText;
  QTimer* DoubleClickTimer;
  RegisterListBox* RegisterList;
  QCheckBox* HideClearedCheck;
  CustomPushButton* btnSelectAll;
  AmpersandSafeLabel* lblAccount;

  // The rows of the reconciliation, hidden ones included, and the figures last shown.
  const std::vector<Register::RegisterRow>& Rows() const { return mModel.rows(); }
  const Reconcile::Figures& CurrentFigures() const { return mFigures; }
  // The value a list row shows, or null for a row without one.
  const Register::RegisterRow* RowValue(int listRow) const;

  // Fills the list again from the data file and recomputes the figures.
  void Init();
  void ColumnOrderChanged() override { Init(); }
  void UpdateBalanceStats();
  void MarkCleared(bool cleared);

  void RegisterList_CellAction(int row, int column);
  void RegisterList_DoubleClick();
  bool RegisterList_HeaderPressed(int column);
  void HideClearedCheck_Action();
  void btnSelectAll_Action();
  void FinishNowButton_Action();
  void FinishLaterButton_Action();
  void HelpButton_Action();
  void AddItemButton_Action();
  void EditItemButton_Action();
  void DeleteItemsButton_Action();
  void PrintButton_Action();

  // File > New Transaction while the window is in front.
  bool HasMenuHandler(const QString& name) const override;
  bool HandleMenuCommand(const QString& name) override;
  void EnableMenuItems(const Platform::MenuItems& items) override;

 protected:
  void Open() override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void layOut();
  // The figures, the help button, the button row and the Select all row as the window's width
  // lays them (Reconcile::LayHead), the list under them, after every placing.
  void fitHead();
  Reconcile::Head head() const;
  std::array<CustomPushButton*, 8> rowButtons() const;
  void applyListLook();
  // Shows the values in the list in its sort order, hiding the rows held back; the row of
  // `selectKey` (a row key) is selected. Answers that row's index, -1 for none.
  int showRows(const QString& selectKey = {});
  // Reads the transaction's rows again (all dates) in place of those listed; answers the key of
  // its first row, empty when it has none in this reconciliation.
  QString reloadTransaction(qint64 txId);
  // The shown rows' keys, in list order, of the selected rows only when `selectedOnly`.
  QStringList rowKeys(bool selectedOnly) const;
  // The value of a list row (its index in the model), -1 for none.
  int sourceOf(int listRow) const;
  // After a mark was written into the row: the value takes the mark the row shows.
  void keepMark(int listRow, int source);
  // Opens the transaction editor; its result code (1 cancelled).
  qint64 openEditor(const QString& id, qint64 account, bool cleared, int row);

  Register::RegisterModel mModel;
  // Row keys Hide cleared took out of the list, until it is unticked.
  QSet<QString> mHeldBack;
  Reconcile::Figures mFigures;
  // The cleared balance read with the rows, until the figures first show it.
  std::optional<Platform::Currency> mClearedRead;
  Platform::AnchorLayout* mLayout = nullptr;
  static constexpr int kDesignWidth = 1011;
  static constexpr int kDesignHeight = 600;
  // A stored size, and the one it was narrowed to beside a smaller owner.
  std::optional<std::pair<QSize, QSize>> mNarrowed;
  int mWidthSet = 0;    // the width it opened with or last widened to; -1: a stored frame's
  bool mShown = false;  // placed at its first show
  // Centred over the window it belongs to, by the frame it gets there.
  void placeOverOwner();
  const QWidget* owner() const;
  // `wanted` no larger than its owner and the free area (Reconcile::ExtentBesideOwner), never
  // under what its head needs at its least.
  QSize besideOwner(const QSize& wanted) const;
  // Widened for its texts as far as its owner is wide.
  void widenBesideOwner();
  std::optional<QPoint> mPlacedAt;  // where it was placed, while it stands there
};
