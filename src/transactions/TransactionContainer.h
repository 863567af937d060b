// TransactionContainer: the transaction editor form, hosted by the modal form window or by
// the inline editor over a register row. It holds the fields of one entry and its split lines,
// fills them from the stored transaction, reminder or invoice, keeps them consistent while the
// user types, checks them and records the entry.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "transactions/RecordAction.h"
#include "transactions/SeeThrough.h"
#include "transactions/SplitLines.h"
#include "transactions/TransactionDraft.h"

class ButtonResultWindow;
class CategoryComboBox;
class ColonLabel;
class CustomAmountField;
class CustomComboBox;
class CustomDateControl;
class CustomHelpButton;
class CustomListBox;
class CustomPushButton;
class NoteLabel;
class ProgressWheel;
class PushButtonShortcut;
class RecordButtonsContainer;
class SafePopupMenu;
class TagFieldContainer;
class QPushButton;

namespace Transactions {

// The editor's arguments in their order, each at its value for "none".
struct EditorArgs {
  QString itemId = QStringLiteral("-1");
  qint64 reminderId = -1;
  qint64 accountId = -1;
  bool cleared = false;
  CustomListBox* list = nullptr;
  QWidget* parent = nullptr;
  qint64 scrollRow = -1;
  bool isInline = false;
  qint64 column = -1;
  qint64 invoiceId = -1;
  bool forceAccountPopup = false;
  // The account of the register the entry is seen from (-1 none): it picks the status side.
  qint64 viewingAccountId = -1;
};

}  // namespace Transactions

class TransactionContainer : public QWidget {
  Q_OBJECT

 public:
  TransactionContainer(const Transactions::EditorArgs& args, ButtonResultWindow* host);
  ~TransactionContainer() override;

  // ---- Properties -------------------------------------------------------------------------
  QString mItemId;
  qint64 mReminderID = -1;
  qint64 mAccountID = -1;
  // The own account's transfer row, left out of the category chooser; typed, it is refused as
  // the own account.
  QString mOwnTransferText;
  qint64 mViewingAccountID = -1;
  bool mCleared = false;
  QPointer<CustomListBox> mList;
  QPointer<QWidget> mParent;
  qint64 mScrollRow = -1;
  bool mInline = false;
  ButtonResultWindow* mContainerParent = nullptr;
  qint64 mColumn = -1;
  qint64 mInvoiceID = -1;
  bool mForceAccountPopup = false;
  bool mLoanReminder = false;
  Transactions::SplitLines mSplits;
  QList<qint64> mDeletedItemIDs;
  bool mSplitOpen = false;
  bool mChanged = false;
  bool mSaving = false;
  bool mSkipReminder = false;
  qint64 mNewItemID = 0;
  bool mPayOnline = false;
  QString mOfxPayeeListId, mOfxPayeeAccountNumber, mOfxPaymentMemo;
  int mDecimals = 2;  // the editor account's currency decimals, for every amount shown

  // ---- Controls ----------------------------------------------------------------------------
  CustomHelpButton* HelpButton;
  QLineEdit* MemoField;
  QLineEdit* RateField;
  CustomAmountField* CreditField;
  CustomAmountField* DebitField;
  CategoryComboBox* CategoryCombo;
  CustomComboBox* PayeeCombo;
  CustomComboBox* NumberField;
  SafePopupMenu* AccountPopup;
  QLabel* BalanceLabel;
  QLabel* ClrBalanceLabel;
  QCheckBox* ClearedBox;
  PushButtonShortcut* TSplitButton;
  QTimer* InitialFocusTimer;
  ColonLabel* AccountLabel;
  ColonLabel* RateLabel;
  QLabel* ReconciledLabel;
  ColonLabel* MemoLabel;
  ColonLabel* CreditLabel;
  ColonLabel* DebitLabel;
  ColonLabel* CategoryLabel;
  ColonLabel* PayeeLabel;
  ColonLabel* NumberLabel;
  ColonLabel* DateLabel;
  CustomPushButton* PayOnlineButton;
  RecordButtonsContainer* RecordButtonsContainer1;
  QWidget* ProgressWheel1;
  QTimer* SplitTimer;
  ColonLabel* TagLabel;
  TagFieldContainer* TagFieldContainer1;
  QLabel* lblTransferHowTo;
  CustomDateControl* TransactionDate;
  NoteLabel* lblReportNotice;
  QPushButton* btnTransparent;

  // ---- Operations --------------------------------------------------------------------------
  bool GetInline() const { return mInline; }
  QWidget* GetParent() const { return mParent; }
  qint64 GetScrollRow() const { return mScrollRow; }
  // The opening: fills the fields and fits captions and choosers to the mode.
  void Event_Open();
  bool CheckSplitOpen();
  void SizeInlineWindow();
  bool ValidateTransactionInput();
  void CheckShowRate();
  void ShowRateField(bool show, const QString& targetCode, const QString& sourceCode);
  void PopulateSplitFields();
  void PopulateTransactionFields();

  void RecordButtonsContainer1_RecordAction();
  void RecordButtonsContainer1_CancelAction();
  void RecordButtonsContainer1_AddMoreAction();
  void TSplitButton_Action();
  void SplitTimer_Action();
  void InitialFocusTimer_Action();
  void btnTransparent_Action();
  void PayeeCombo_LostFocus();
  void PayeeCombo_Change();
  void NumberField_Open();
  void NumberField_TextChanged();
  void NumberField_Change();
  void NumberField_LostFocus();
  void PayOnlineButton_Action();
  // The form as the Record action sees it.
  std::unique_ptr<Transactions::RecordForm> NewRecordForm();
  // The entry as plain values for the saver.
  Transactions::TransactionDraft Draft() const;
  // Leaves the result in the host and closes it.
  void finishHost(qint64 result);

  // The amount of an amount field's text in the user's locale; nothing for an empty or
  // unreadable text.
  static std::optional<Platform::Currency> AmountOfText(const QString& text);
  // The first field of the column map whose inline tab index is k, or null.
  QWidget* inlineFieldWithTab(qint64 k) const;

  // Pays a bill through the bank's bill-pay service (account, payee list id, account number at
  // the payee, memo, amount text, date); true when the bank accepted it, after reporting any
  // failure. The online banking library installs it; without it paying online is not available.
  using BillPayer = std::function<bool(qint64, const QString&, const QString&, const QString&,
                                       const QString&, const QDate&)>;
  static void setBillPayer(BillPayer payer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void connectHandlers();
  void loadSplitLines();
  void loadLoanLines();
  void loadReconciledMark();
  void styleForHost();
  void applyTextSize();
  void decideAccountPopup();
  QString tagTextOf(const QString& sql, const QVariantList& params);
  void setAmountText(CustomAmountField* field, double value);
  // The form's Command+Return rule: Add More when it is there to press.
  bool formKeyDown(const QString& key);
  void amountTextChange(CustomAmountField* field, CustomAmountField* other);
  void amountLostFocus(CustomAmountField* field);
  void record(bool addAnother);

  bool mRateWasVisible = false;
  // What was shown when the inline editor went see-through, so it comes back as it was.
  Transactions::SeeThroughState mSeeThrough;
  bool mCtrlHeld = false;
  // The modifier keys of the click or key that pressed Record (none when pressed from code).
  Qt::KeyboardModifiers mRecordModifiers;
  QPointer<QWidget> mFocusBeforeSplit;
};
