// AccountWindow: the editor of one account (bank, credit card, cash, loan, other asset, other
// liability, investment). The chosen type decides which fields show, what the opening balance
// is called and how tall the window is; amounts show in the account's own currency.
#pragma once

#include <QDate>
#include <optional>

#include "entities/AccountRecord.h"
#include "entities/ItemEditorWindow.h"
#include "platform/currency/Currency.h"

class ColonLabel;
class CustomAmountField;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class SafePopupMenu;

namespace Entities {

// The height a form of `height` keeps where its room is the least of its owner's height and the
// screen's free height (either 0 or below: not known): where it stands taller, the blank under
// its last field closes as far as that brings it within, never below the room.
int AccountHeightInRoom(int height, int blankUnderFields, int ownerHeight, int freeHeight);

class AccountWindow : public ItemEditorWindow {
  Q_OBJECT

 public:
  // id -1 for a new account; a proposed type of -1 and an empty name propose nothing. The
  // proposed balance is signed as stored.
  AccountWindow(qint64 accountId, const QString& initialName, qint64 initialType,
                Platform::Currency initialBalance, QWidget* parent = nullptr);
  ~AccountWindow() override;

  QString mInitialName;
  qint64 mInitialType;
  Platform::Currency mInitialBalance;
  QString mInitialNumber;  // a new account's proposed number

  ColonLabel* NameLabel;
  QLineEdit* NameField;
  ColonLabel* NumberLabel;
  QLineEdit* NumberField;
  ColonLabel* RoutingNumberLabel;
  QLineEdit* RoutingNumberField;
  ColonLabel* AccountTypeLabel;
  SafePopupMenu* TypePopup;
  ColonLabel* CurrencyLabel;
  SafePopupMenu* CurrencyPopup;
  ColonLabel* InitialBalanceLabel;
  CustomAmountField* InitialBalanceField;
  ColonLabel* InterestLabel;
  CustomAmountField* InterestField;
  ColonLabel* lblCreditLimit;
  CustomAmountField* txtCreditLimit;
  ColonLabel* lblParent;
  SafePopupMenu* puParent;
  ColonLabel* WebsiteLabel;
  QLineEdit* WebsiteField;
  ColonLabel* NotesLabel;
  QPlainTextEdit* NotesField;
  QCheckBox* AccountClosedCheck;
  QCheckBox* chkLendingLoan;

  // The content height the type switch settles at (the window animates towards it once open).
  int TargetHeight() const { return mTargetHeight; }
  // Runs the type switch for the selected type row.
  void TypePopup_Change();
  // The form's checks (website scheme added, no parent row meaning none); false after the
  // failure's message, with the focus in the name.
  bool ValidateAccountInput();

 protected:
  void PopulateFields() override;
  void fillFields();
  qint64 HelpPage() const override { return 3; }
  void RecordAction() override;
  bool TakesTextSize() const override { return true; }
  // Opening: the form fitted to the text size for the widest balance caption any type shows,
  // then the selected type's caption.
  void showEvent(QShowEvent* event) override;

 private:
  qint64 selectedType() const;
  AccountDraft draftFromForm(const AccountAmounts& amounts) const;
  qint64 selectedDecimals() const;
  // The window at the height of a type's rows (`content`), with the text size's growth.
  void resizeTo(int content);
  // The blank under the last field shown closed by what AccountHeightInRoom takes off the
  // height `natural` over the window's owner; answers the height to take.
  int closeBlankForRoom(int natural);
  // The rectangle moved up as far as its frame would pass the foot of the screen's free area.
  QRect liftedOntoFreeArea(QRect target) const;
  void amountLostFocus(CustomAmountField* field, bool keepPlus);
  void plainRateText();
  // The opening balance and the credit limit, where shown and edited, read as amounts; else a
  // message naming the field and the focus in it, so no unreadable text is stored as 0.
  bool amountsAccepted();
  // The interest rate of a type that has one is a number within the range, else a message and
  // the focus in its field.
  bool rateAccepted();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void refillParents(qint64 type);

  int mTargetHeight = 515;
  // What the text size's taller rows added to the height as the window opened, known from the
  // first type switch after it: every type's height keeps it.
  std::optional<int> mTextGrowth;
  // What the closed blank under the last field takes off the height: the field rows stand that
  // much lower over the foot, so the buttons alone move up.
  int mClosedBlank = 0;
  bool mFittedToRoom = false;  // its first show fitted it over its owner
  // What the fill showed, so fields left alone are saved exactly as stored.
  QString mShownBalance, mShownInterest, mShownCreditLimit;
  std::optional<double> mStoredBalance, mStoredInterest, mStoredCreditLimit;
  qint64 mStoredType = -1;
  // Whether the amount field losing the focus began with "+" before its own evaluation,
  // which reads "+12" as a sum and drops the sign.
  bool mPlusBeforeEvaluation = false;
  QVariant mStoredCurrencyId;
};

// The account editor on `firstId` (-1: a new account), then on a new one for as long as the
// user asks for another (Add more). When any pass recorded, every workspace on the file is
// told once, after the last pass has closed. True when one recorded.
bool EditAccountsInTurn(qint64 firstId);

}  // namespace Entities
