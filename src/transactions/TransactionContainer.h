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

#include "transactions/EditorForm.h"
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

class TransactionContainer : public EditorForm {
  Q_OBJECT

 public:
  TransactionContainer(const Transactions::EditorArgs& args, ButtonResultWindow* host);
  ~TransactionContainer() override;

  // ---- Properties -------------------------------------------------------------------------
  qint64 mReminderID = -1;
  // The own account's transfer row, left out of the category chooser; typed, it is refused as
  // the own account.
  QString mOwnTransferText;
  qint64 mInvoiceID = -1;
  bool mForceAccountPopup = false;
  bool mLoanReminder = false;
  Transactions::SplitLines mSplits;
  QList<qint64> mDeletedItemIDs;
  bool mSplitOpen = false;
  bool mSaving = false;
  bool mSkipReminder = false;
  bool mPayOnline = false;
  QString mOfxPayeeListId, mOfxPayeeAccountNumber, mOfxPaymentMemo;
  int mDecimals = 2;  // the editor account's currency decimals, for every amount shown

  // ---- Controls ----------------------------------------------------------------------------
  CustomAmountField* CreditField;
  CustomAmountField* DebitField;
  CategoryComboBox* CategoryCombo;
  CustomComboBox* PayeeCombo;
  CustomComboBox* NumberField;
  QLabel* BalanceLabel;
  PushButtonShortcut* TSplitButton;
  ColonLabel* CreditLabel;
  ColonLabel* DebitLabel;
  ColonLabel* CategoryLabel;
  ColonLabel* PayeeLabel;
  ColonLabel* NumberLabel;
  CustomPushButton* PayOnlineButton;
  QWidget* ProgressWheel1;
  QTimer* SplitTimer;
  ColonLabel* TagLabel;
  TagFieldContainer* TagFieldContainer1;
  QLabel* lblTransferHowTo;
  NoteLabel* lblReportNotice;

  // ---- Operations --------------------------------------------------------------------------
  // The opening: fills the fields and fits captions and choosers to the mode.
  void Event_Open();
  bool CheckSplitOpen();
  void SizeInlineWindow() override;
  bool ValidateTransactionInput();
  void CheckShowRate();
  void ShowRateField(bool show, const QString& targetCode, const QString& sourceCode);
  // The deposit, the rate and its caption share their row by what the rate shows.
  void PlaceRateRow();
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
  // How much taller the account row stands at the text size than in the design.
  int mAccountRowGrowth = 0;
  void decideAccountPopup();
  QString tagTextOf(const QString& sql, const QVariantList& params);
  void setAmountText(CustomAmountField* field, double value);
  // The form's Command+Return rule: Add More when it is there to press.
  bool formKeyDown(const QString& key);
  void amountTextChange(CustomAmountField* field, CustomAmountField* other);
  void amountLostFocus(CustomAmountField* field);
  void record(bool addAnother);

  bool mRateWasVisible = false;
  bool mCtrlHeld = false;
  // The modifier keys of the click or key that pressed Record (none when pressed from code).
  Qt::KeyboardModifiers mRecordModifiers;
  QPointer<QWidget> mFocusBeforeSplit;
};
