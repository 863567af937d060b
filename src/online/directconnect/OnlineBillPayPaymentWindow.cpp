/*
 * Collects a payment's payee, account number, memo, date and amount and hands them back through
 * its public members; saving sends no payment to the bank. The constructor lays out the full form,
 * Open cuts the rows the caller wants hidden, and a timer then runs Timer1_Action, which fetches
 * the payee list and fills the fields. Hidden fields are filled and read back like shown ones, so
 * a save carries their values through. After closing, a ButtonResult of 0 means the members hold
 * the saved values, while PayeeGone means the payee was not found in the list.
 */
#include "online/directconnect/OnlineBillPayPaymentWindow.h"

#include <QLineEdit>
#include <memory>

#include "app/App.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "datawindows/SmallControls.h"
#include "online/directconnect/AccountOperations.h"
#include "online/directconnect/OnlineBillPayBusy.h"
#include "online/directconnect/OnlineBillPayPayeeWindow.h"
#include "online/directconnect/OnlineBillPaySync.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "platform/timer/Timer.h"
#include "ui/AmountFormat.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

// Pixels. The rows sit 32 apart, this height plus a gap of 10, and Open's arithmetic counts on
// that gap, so another height needs new y positions and a new window height as well.
constexpr int kFieldHeight = 22;

}  // namespace

OnlineBillPayPaymentWindow::OnlineBillPayPaymentWindow(
    qint64 accountDBId, const QString& payeeListId, const QString& payeeAccountNumber,
    const QString& memo, const std::optional<QDateTime>& date, const QString& amount,
    bool hideDateAndAmount, bool hidePayeeAndAccountNumber, QWidget* parent)
    : ButtonResultWindow(parent),
      PayeeAccountNumber(payeeAccountNumber),
      PayeeListId(payeeListId),
      PaymentAmount(amount),
      PaymentDate(date),
      PaymentMemo(memo),
      mAccountDBId(accountDBId),
      mHideDateAndAmount(hideDateAndAmount),
      mHidePayeeAndAccountNumber(hidePayeeAndAccountNumber) {
  setWindowTitle(QStringLiteral("Online bill pay"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(635, 233);

  const auto label = [this](const QString& text, int x, int y, int w) {
    auto* l = new ColonLabel(text, this);
    l->setGeometry(x, y, w, kFieldHeight);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  PayeeLabel = label(Strings::kPayee(), 20, 20, 120);
  PayeePopup = new SafePopupMenu(this);
  PayeePopup->setObjectName(QStringLiteral("PayeePopup"));
  PayeePopup->setGeometry(150, 20, 300, kFieldHeight);
  AddPayeeButton = new CustomPushButton(Strings::kAddPayee(), this);
  AddPayeeButton->setObjectName(QStringLiteral("AddPayeeButton"));
  AddPayeeButton->setGeometry(460, 19, 155, 24);
  // An auto-default button can become the dialog's default while it has the focus; Enter would
  // then open the payee window instead of saving.
  AddPayeeButton->setAutoDefault(false);
  AccountNumberLabel = label(Strings::kAccountNumber(), 20, 52, 120);
  AccountNumberField = new QLineEdit(this);
  AccountNumberField->setObjectName(QStringLiteral("AccountNumberField"));
  AccountNumberField->setGeometry(150, 52, 300, kFieldHeight);
  MemoLabel = label(Strings::kMemo(), 20, 84, 120);
  MemoField = new QLineEdit(this);
  MemoField->setObjectName(QStringLiteral("MemoField"));
  MemoField->setGeometry(150, 84, 465, kFieldHeight);
  DateLabel = label(Strings::kDate(), 20, 116, 120);
  DateField = new CustomDateControl(this);
  DateField->setObjectName(QStringLiteral("DateField"));
  DateField->setGeometry(150, 116, 130, kFieldHeight);
  // The payment refuses a date that does not exist, and says so.
  DateField->setKeepsImpossibleText(true);
  AmountLabel = label(Strings::kAmount(), 300, 116, 100);
  AmountField = new CustomAmountField(this);
  AmountField->setObjectName(QStringLiteral("AmountField"));
  AmountField->setGeometry(410, 116, 205, kFieldHeight);
  AmountField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  AmountField->AllowNegative = false;

  HelpButton = new CustomHelpButton(this);
  HelpButton->setGeometry(20, 187, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());
  ProgressWheel1 = new DataWindows::ProgressWheel(this);
  ProgressWheel1->setGeometry(370, 189, 16, 16);
  ProgressWheel1->hide();
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setGeometry(394, 181, 221, 32);
  Timer1 = new Platform::Timer(this, 100);

  QWidget* order[] = {PayeePopup, AddPayeeButton, AccountNumberField, MemoField, DateField,
                      AmountField, HelpButton->HelpButton(),
                      OKCancelButtonsContainer1->CancelButton(),
                      OKCancelButtonsContainer1->OKButton()};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(HelpButton, &CustomHelpButton::Action, this,
          &OnlineBillPayPaymentWindow::HelpButton_Action);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &OnlineBillPayPaymentWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &OnlineBillPayPaymentWindow::OKCancelButtonsContainer1_CancelAction);
  connect(AddPayeeButton, &QPushButton::clicked, this,
          &OnlineBillPayPaymentWindow::AddPayeeButton_Action);
  connect(AmountField, &CustomAmountField::LostFocus, this,
          &OnlineBillPayPaymentWindow::AmountField_LostFocus);
  Timer1->onAction = [this](Platform::Timer*) { Timer1_Action(); };
}

void OnlineBillPayPaymentWindow::Open() {
  // The account number, not the payee's list id, decides whether the title speaks of adding or
  // editing.
  setWindowTitle((PayeeAccountNumber.isEmpty() ? Strings::kAdd() : Strings::kEdit()) + u' ' +
                 windowTitle());
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kSave()));
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  int height = 233;
  if (mHideDateAndAmount) {
    // Date and amount share one row, so hiding them saves one field height and one gap: 22 + 10 =
    // 32, which makes the window 201 high.
    height -= DateField->height() + 10;
    for (QWidget* w : {static_cast<QWidget*>(DateLabel), static_cast<QWidget*>(DateField),
                       static_cast<QWidget*>(AmountLabel), static_cast<QWidget*>(AmountField)})
      w->hide();
  }
  if (mHidePayeeAndAccountNumber) {
    // Two rows and their two gaps go: 22 + 22 + 20 = 64. The memo row moves from y 84 to 20, where
    // the payee row was, and the date row from 116 to 52.
    const int shrink = PayeePopup->height() + AccountNumberField->height() + 20;
    height -= shrink;
    // The memo, date and amount rows keep their distance from the bottom edge.
    for (QWidget* w : {static_cast<QWidget*>(MemoLabel), static_cast<QWidget*>(MemoField),
                       static_cast<QWidget*>(DateLabel), static_cast<QWidget*>(DateField),
                       static_cast<QWidget*>(AmountLabel), static_cast<QWidget*>(AmountField)})
      w->move(w->x(), w->y() - shrink);
    for (QWidget* w : {static_cast<QWidget*>(PayeeLabel), static_cast<QWidget*>(PayeePopup),
                       static_cast<QWidget*>(AddPayeeButton),
                       static_cast<QWidget*>(AccountNumberLabel),
                       static_cast<QWidget*>(AccountNumberField)})
      w->hide();
  }
  // Covers both cuts at once. With both pairs of rows hidden the height is 233 - 32 - 64 = 137 and
  // the drop 96, so the button bar moves from y 181 to 85 and keeps its 20 pixels below.
  const int drop = 233 - height;
  for (QWidget* w : {static_cast<QWidget*>(HelpButton), static_cast<QWidget*>(ProgressWheel1),
                     static_cast<QWidget*>(OKCancelButtonsContainer1)})
    w->move(w->x(), w->y() - drop);
  setFixedSize(635, height);
  (mHidePayeeAndAccountNumber ? static_cast<QWidget*>(MemoField) : PayeePopup)->setFocus();
  // Open only arranges the window; the values and the bank's payee list come in Timer1_Action,
  // when the timer fires.
  Timer1->RunMode(1);
}

void OnlineBillPayPaymentWindow::Timer1_Action() {
  // Has to come first: it empties the popup and clears the choice, so a payee selected earlier
  // would be lost.
  PopulatePayeePopup();
  // Every value given is shown, so a change whose payee left the list still shows what it is.
  if (!PayeeListId.isEmpty()) selectPayee(PayeeListId);
  AccountNumberField->setText(PayeeAccountNumber);
  MemoField->setText(PaymentMemo);
  if (PaymentDate) DateField->setDateValue(*PaymentDate);
  // The caller's amount is read with the C locale, with a point for decimals, whatever the user's
  // settings; text from the field itself is read with the user's locale.
  if (!PaymentAmount.isEmpty()) AmountField->setText(formattedAmount(PaymentAmount, QLocale::c()));
}

// Rebuilds the popup from the bank's list and leaves no payee chosen, so callers select one
// afterwards. When the list cannot be fetched the popup stays empty.
void OnlineBillPayPaymentWindow::PopulatePayeePopup() {
  const DirectConnect::BillPayBusy busy(ProgressWheel1);
  PayeePopup->clear();
  DirectConnect::BillPayPayees p;
  if (DirectConnect::GetPayees(mAccountDBId, p.listId, p.name, p.address1, p.address2,
                                         p.address3, p.city, p.state, p.postalCode, p.country,
                                         p.phone, p.accountNum)) {
    // Each row carries the payee's list id as its data, which selectPayee searches and Save
    // returns. A name without a matching id gets an empty one instead of reading past the end of
    // the id list.
    for (qsizetype i = 0; i < p.name.size(); ++i) {
      PayeePopup->AddRow(p.name[i]);
      PayeePopup->setItemData(int(i), i < p.listId.size() ? p.listId[i] : QString());
      Platform::yieldToBackground();
    }
  }
  // A combo box selects its first row by itself when filled. Without this line the first payee
  // would look chosen, and Save could return a payee the user never picked.
  PayeePopup->setCurrentIndex(-1);
}

void OnlineBillPayPaymentWindow::AddPayeeButton_Action() {
  // The empty list id makes the payee window add instead of change.
  OnlineBillPayPayeeWindow payee(mAccountDBId, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
  if (UI::OpenWindow(&payee, true, false, nullptr) != 0) return;
  // The new payee is not in the popup yet, so the list is fetched again before its id can be
  // selected. The other fields keep what was typed.
  PopulatePayeePopup();
  selectPayee(payee.PayeeListId);
}

// Takes the first row whose id matches, ignoring letter case; without a match the current choice
// stays. An empty id would match a row that has none, which is why Timer1_Action tests for it
// first.
void OnlineBillPayPaymentWindow::selectPayee(const QString& payeeListId) {
  for (int i = 0; i < PayeePopup->count(); ++i) {
    if (PayeePopup->itemData(i).toString().compare(payeeListId, Qt::CaseInsensitive) == 0) {
      PayeePopup->setCurrentIndex(i);
      return;
    }
  }
}

// Reads the text in the given locale and writes it in the display form. Text that is not an amount
// gives a default Currency value, not an error.
QString OnlineBillPayPaymentWindow::formattedAmount(const QString& text,
                                                    const QLocale& locale) const {
  const MoneyText::AmountReading r = MoneyText::readAmountText(text.trimmed(), locale);
  const Platform::Currency value =
      r.kind == MoneyText::AmountReading::Amount ? r.amount : Platform::Currency();
  // Two decimals serve when no database is open; otherwise the account decides.
  int decimals = 2;
  if (Data::CWDatabase* db = app().MainDatabase.get())
    decimals = db->GetAccountDecimalPlaces(mAccountDBId);
  return UI::FormatAmount(value, true, decimals);
}

void OnlineBillPayPaymentWindow::AmountField_LostFocus() {
  // An empty field is left empty, so that Save still finds the amount missing; formatting it would
  // put an amount there.
  if (!AmountField->text().isEmpty())
    AmountField->setText(formattedAmount(AmountField->text(), QLocale()));
}

void OnlineBillPayPaymentWindow::OKCancelButtonsContainer1_OKAction() {
  // A hidden field cannot take the focus: say which value is missing instead of beeping.
  const auto refuse = [this](QWidget* field, const QString& caption) {
    if (!field->isHidden()) {
      Platform::beep();
      field->setFocus(Qt::OtherFocusReason);
    } else {
      Platform::msgBox(Strings::kFieldCantBeBlank().arg(caption));
    }
  };
  // Must precede the general payee test, which would report a blank field the user cannot see or
  // fill.
  if (PayeePopup->currentIndex() < 0 && PayeePopup->isHidden() && !PayeeListId.isEmpty()) {
    // A change without a payee field: its payee has left the bank's list since it was paid,
    // and nothing here can choose another.
    Platform::msgBox(Strings::kThePayeeIsNoLongerAtTheBank());
    // ButtonResult is not set on this way out, so PayeeGone is what tells the caller why the
    // window closed.
    PayeeGone = true;
    close();
    return;
  }
  if (PayeePopup->currentIndex() < 0) return refuse(PayeePopup, Strings::kPayee());
  if (AccountNumberField->text().trimmed().isEmpty())
    return refuse(AccountNumberField, Strings::kAccountNumber());
  if (!mHideDateAndAmount && AmountField->text().trimmed().isEmpty())
    return refuse(AmountField, Strings::kAmount());
  // Checked last, so the user hears about the date once the other values are present. Hidden dates
  // are not checked.
  if (!mHideDateAndAmount && !DateField->ConfirmDateExists()) return;
  // Save can be triggered while the amount still has the focus, before AmountField_LostFocus has
  // formatted it.
  AmountField->setText(formattedAmount(AmountField->text(), QLocale()));
  // From here on nothing can refuse, so the public members change all together or not at all.
  // PaymentAmount now holds the field's display text, which may be written differently from the
  // C-locale text the caller passed in.
  PayeeListId = PayeePopup->currentData().toString();
  PayeeAccountNumber = AccountNumberField->text().trimmed();
  PaymentMemo = MemoField->text().trimmed();
  PaymentDate = DateField->SafeDateValue();
  PaymentAmount = AmountField->text();
  ButtonResult = 0;
  close();
}

void OnlineBillPayPaymentWindow::OKCancelButtonsContainer1_CancelAction() { close(); }

void OnlineBillPayPaymentWindow::HelpButton_Action() { app().OpenHelpManual(17); }
