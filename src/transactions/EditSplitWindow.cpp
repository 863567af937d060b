// The single-line split dialog: filling it from the line, the rate, and the OK check.
#include "transactions/EditSplitWindow.h"

#include <QCloseEvent>
#include <QLineEdit>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "transactions/FieldRoom.h"
#include "transactions/SplitFields.h"
#include "transactions/TransferRate.h"
#include "ui/ButtonKeys.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace {

Data::CWDatabase& db() { return *app().MainDatabase; }

// Hands back the same pointer with its own type, so a control is created, placed and stored in one
// expression.
template <typename W>
W* place(W* w, int left, int top, int width, int height) {
  w->setGeometry(left, top, width, height);
  return w;
}

}  // namespace

EditSplitWindow::EditSplitWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowTitle(Strings::kEditSplit());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The layout keeps 20 at both sides: the memo field spans 20 to 538, and the deposit, rate and
  // button columns end at 538 too (410 + 128, 317 + 221).
  setFixedSize(558, 251);
  SCategoryText = place(new ColonLabel(Strings::kCategory(), this), 20, 14, 247, 20);
  SCategoryCombo = place(new CategoryComboBox(this), 20, 34, 247, 20);
  SWithdrawalText = place(new ColonLabel(Strings::kWithdrawal(), this), 277, 14, 110, 20);
  SWithdrawalText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SWithdrawalField = place(new CustomAmountField(this), 277, 34, 110, 22);
  SWithdrawalField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SDepositText = place(new ColonLabel(Strings::kDeposit(), this), 410, 14, 128, 20);
  SDepositText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SDepositField = place(new CustomAmountField(this), 410, 34, 128, 22);
  SDepositField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TagLabel = place(new ColonLabel(Strings::kTags(), this), 20, 64, 367, 20);
  TagFieldContainer1 = place(new TagFieldContainer(this), 20, 86, 367, 25);
  SMemoText = place(new ColonLabel(Strings::kMemo(), this), 20, 121, 518, 20);
  SMemoField = place(new QLineEdit(this), 20, 141, 518, 22);
  RateText = place(new ColonLabel(Strings::kRate(), this), 410, 64, 128, 20);
  RateText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  RateField = place(new QLineEdit(this), 410, 85, 128, 22);
  RateField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  OKCancelButtonsContainer1 = place(new OKCancelButtonsContainer(this), 317, 199, 221, 32);
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);

  // RateField keeps its place in the chain while hidden; Qt passes over hidden widgets when Tab is
  // pressed.
  QWidget* order[] = {SCategoryCombo,
                      SWithdrawalField,
                      SDepositField,
                      TagFieldContainer1->TagField(),
                      SMemoField,
                      RateField,
                      OKCancelButtonsContainer1->CancelButton(),
                      OKCancelButtonsContainer1->OKButton()};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  connect(SWithdrawalField, &QLineEdit::textChanged, this,
          [this] { Transactions::AmountFieldTyped(SWithdrawalField, SDepositField); });
  connect(SDepositField, &QLineEdit::textChanged, this,
          [this] { Transactions::AmountFieldTyped(SDepositField, SWithdrawalField); });
  // The lambda reads mDecimals when the focus leaves, so the account's value set in Initialize
  // applies although the connection is made earlier.
  connect(SWithdrawalField, &CustomAmountField::LostFocus, this,
          [this] { Transactions::AmountFieldLeft(SWithdrawalField, mDecimals); });
  connect(SDepositField, &CustomAmountField::LostFocus, this,
          [this] { Transactions::AmountFieldLeft(SDepositField, mDecimals); });
  connect(SCategoryCombo, &AutoCompleteTextfield_Class::LostFocus, this,
          &EditSplitWindow::CheckShowRate);
  // Picking a row decides on the rate at once, without waiting for the chooser to lose the focus.
  connect(SCategoryCombo, &QComboBox::currentIndexChanged, this, &EditSplitWindow::CheckShowRate);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &EditSplitWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &EditSplitWindow::OKCancelButtonsContainer1_CancelAction);
}

// The base class deletes the children after this body, when this class's members are already gone
// but the lambdas above still hold the window's pointer.
EditSplitWindow::~EditSplitWindow() {
  // Fields lose the focus while they are destroyed; their handlers must not run by then.
  for (QWidget* child : findChildren<QWidget*>()) child->blockSignals(true);
}

void EditSplitWindow::Open() {
  if (Transactions::ApplyEntryTextSize(this, TagFieldContainer1)) {
    // Both helpers return the extra room the window needs, and the fixed size has to be set anew
    // to give it. If no text size is applied, the constructor's 558 by 251 stays.
    const int taller = Transactions::GiveFieldsTheirLines(*this);
    setFixedSize(width() + Transactions::GiveCaptionsTheirWidth(*this), height() + taller);
  }
  UI::ReturnPressesFocusedButton(this);
  UI::GiveMnemonics(
      {OKCancelButtonsContainer1->OKButton(), OKCancelButtonsContainer1->CancelButton()});
}

// The properties must be set before this call, as the fields are filled from them once. The order
// matters: decimals before the amount, the category row and the rate text before CheckShowRate.
void EditSplitWindow::Initialize() {
  // The controls have opened (their captions are final) before they are filled.
  runOpen();
  // Without an account there are no decimal places to look up, and -1 is passed on in their place.
  mDecimals = AccountID > 0 ? db().GetAccountDecimalPlaces(AccountID) : -1;
  // Starts with the rate hidden, because CheckShowRate changes nothing when IgnoreRate is set or
  // the decision is Keep.
  ShowRateField(false, {}, {});
  // The line's own category or account is offered even when it has been closed since.
  Transactions::FillSplitCategoryChooser(db(), SCategoryCombo, true, CategoryID, AccountID);
  // Selecting the row would otherwise run CheckShowRate before the memo and rate are filled; it is
  // called once below instead.
  SCategoryCombo->blockSignals(true);
  SCategoryCombo->setCurrentIndex(int(UI::GetPopupRowFromTag(SCategoryCombo, CategoryID)));
  SCategoryCombo->blockSignals(false);
  SMemoField->setText(Memo);
  // A rate of 0 means none and shows as an empty field, not as "0".
  RateField->setText(Rate != 0 ? Transactions::RateText(Rate) : QString());
  CheckShowRate();
  Transactions::ShowSignedAmount(SWithdrawalField, SDepositField, Amount, mDecimals);
  Transactions::ShowTagNames(db(), TagFieldContainer1->TagField(), Tags);
}

void EditSplitWindow::CheckShowRate() {
  if (IgnoreRate) return;
  // Leaving the chooser decides on what was typed, also when no list row was picked.
  UI::EnsureComboSelection(SCategoryCombo);
  const int index = SCategoryCombo->currentIndex();
  // The tag is -1 when no row is chosen; DecideRate also gets index >= 0, so it need not infer
  // that from the tag.
  const qint64 tag = index >= 0 ? SCategoryCombo->itemData(index).toLongLong() : -1;
  const Transactions::RateDecision d = Transactions::DecideRate(db(), AccountID, index >= 0, tag);
  // Keep leaves the rate field as it stands, shown or hidden, with whatever was typed in it.
  if (d.action == Transactions::RateDecision::Action::Keep) return;
  // The target's code goes in as otherCode and the source's as ownCode; RateCaption takes the two
  // the other way round.
  ShowRateField(d.action == Transactions::RateDecision::Action::Show, d.targetCode, d.sourceCode);
}

void EditSplitWindow::ShowRateField(bool show, const QString& otherCode, const QString& ownCode) {
  if (show) {
    RateText->SetText(Transactions::RateCaption(ownCode, otherCode));
    RateText->show();
    RateField->show();
    // The tag field gives way to the rate: 20 + 367 ends at 387, short of the rate column at 410.
    // Hidden, the rate leaves its place to the tags, which then run as wide as the memo.
    TagFieldContainer1->resize(367, TagFieldContainer1->height());
    // Rate is the value the line came with, not the field's text. A line with 1.25 keeps it; one
    // with 0 gets the proposed rate, or an empty field if there is none.
    if (Rate == 0) {
      const std::optional<double> proposed = Transactions::ProposedRate(db(), otherCode, ownCode);
      RateField->setText(proposed ? Transactions::RateText(*proposed) : QString());
    }
  } else {
    RateText->hide();
    RateField->hide();
    TagFieldContainer1->resize(SMemoField->width(), TagFieldContainer1->height());
  }
  TagLabel->resize(TagFieldContainer1->width(), TagLabel->height());
}

// The properties are written only after both the entry check and the amount have passed. Until
// then a return leaves the dialog open and the opener's values untouched.
void EditSplitWindow::OKCancelButtonsContainer1_OKAction() {
  // A category typed and confirmed without leaving the chooser still decides on the rate.
  if (!RateField->isVisibleTo(this)) CheckShowRate();
  // With IgnoreRate a null pointer stands for the rate field, which is hidden then.
  if (!Transactions::CheckSplitEntry(AccountID, SCategoryCombo, SWithdrawalField, SDepositField,
                                     TagFieldContainer1, IgnoreRate ? nullptr : RateField))
    return;
  const std::optional<Platform::Currency> amount =
      Transactions::SignedAmountOf(SWithdrawalField, SDepositField, false);
  if (!amount) return;
  CategoryID = Transactions::ChosenCategoryId(SCategoryCombo);
  Memo = SMemoField->text();
  Amount = *amount;
  Tags = Transactions::TagNamesOf(TagFieldContainer1->TagField());
  // A hidden field can still hold text from an earlier choice, so its text is read only while
  // shown: 1.25 left behind after switching to a plain category gives Rate 0. isVisibleTo asks
  // about the field within this window, whether or not the window itself is on screen.
  const std::optional<double> rate =
      RateField->isVisibleTo(this) ? Transactions::ParseRate(RateField->text()) : std::nullopt;
  Rate = rate.value_or(0.0);
  // Set before close(), since 0 is what tells the opener to read the properties back.
  ButtonResult = 0;
  close();
}

// Leaves ButtonResult and the properties as they were.
void EditSplitWindow::OKCancelButtonsContainer1_CancelAction() {
  TagFieldContainer1->TagField()->HideAutoCompleteBox(nullptr);
  close();
}

// Closing by the title bar comes here without passing through Cancel, so the tag field's
// completion list is hidden here as well.
void EditSplitWindow::closeEvent(QCloseEvent* event) {
  TagFieldContainer1->TagField()->HideAutoCompleteBox(nullptr);
  ButtonResultWindow::closeEvent(event);
}
