// The statement prompt's controls, its balance field and its OK check.
#include "reconcile/ReconcileWindow.h"

#include <QCheckBox>
#include <QLabel>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "transactions/TransactionContainer.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/WidgetPlacing.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

namespace {

using UI::placeNamed;

// The base currency's decimals, as the statement balance is shown.
int baseDecimals() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return 2;
  Data::RecordSetPtr rs =
      db->SQLSelectSafe(QStringLiteral("SELECT Decimals FROM Currencies WHERE BaseCurrency = 1"));
  return rs->AfterLastRow() ? 2 : int(rs->IdxField(1).IntegerValue());
}

// The typed balance read in the user's locale, a leading "+" allowed; 0 when it reads as no
// number, as a typed "0" would be.
Platform::Currency amountOf(QString text) {
  text = text.trimmed();
  if (text.startsWith(QLatin1Char('+'))) text.remove(0, 1);
  return TransactionContainer::AmountOfText(text).value_or(Platform::Currency());
}

}  // namespace

ReconcileWindow::ReconcileWindow(qint64 accountId, QWidget* parent)
    : ButtonResultWindow(parent), mAccountID(accountId) {
  setObjectName(QStringLiteral("ReconcileWindow"));
  setWindowTitle(UI::SmartTitleCase(Strings::kReconcile()));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // Without a link to the bank-connection service there is no download button, so the prompt
  // is that button's width narrower than its full layout.
  setFixedSize(426, 282);

  LastDateLabel = placeNamed(new ColonLabel(Strings::kLastReconcileDate(), this), "LastDateLabel",
                             11, 23, 249, 20);
  LastDateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LastReconcileDate = placeNamed(new QLabel(this), "LastReconcileDate", 272, 23, 137, 20);
  StatementDate = placeNamed(new ColonLabel(Strings::kStatementEndDate(), this), "StatementDate",
                             11, 55, 249, 20);
  StatementDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EndDate = placeNamed(new CustomDateControl(this), "EndDate", 272, 54, 137, 23);
  // The statement period starts at the beginning: every unreconciled entry up to the end date.
  StartDate = placeNamed(new CustomDateControl(this), "StartDate", -48, 436, 140, 23);
  StartDate->hide();
  BalanceText = placeNamed(new ColonLabel(Strings::kStatementBalance(), this), "BalanceText", 11,
                           91, 249, 20);
  BalanceText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  BalanceField = placeNamed(new CustomAmountField(this), "BalanceField", 272, 87, 137, 22);
  BalanceField->AllowNegative = true;
  BalanceField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblNote = placeNamed(new NoteLabel(Strings::kIfYouNeedToEnterACreditForTheB(), this), "lblNote",
                       20, 123, 395, 60);
  lblNote->setWordWrap(true);
  lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblNote->hide();
  chkSub =
      placeNamed(new QCheckBox(Strings::kIncludeSubaccounts(), this), "chkSub", 185, 197, 221, 20);
  HelpButton = placeNamed(new CustomHelpButton(this), "HelpButton", 11, 235, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());
  OKCancelButtonsContainer1 = placeNamed(new OKCancelButtonsContainer(this),
                                         "OKCancelButtonsContainer1", 185, 231, 221, 32);

  connect(BalanceField, &CustomAmountField::LostFocus, this,
          &ReconcileWindow::BalanceField_LostFocus);
  connect(HelpButton, &CustomHelpButton::Action, this, [] { app().OpenHelpManual(11); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &ReconcileWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { close(); });
  setTabOrder(EndDate, BalanceField);
  setTabOrder(BalanceField, chkSub);
  // Opened at once, so the caller fits an opened prompt to the account.
  runOpen();
}

void ReconcileWindow::Open() {
  StartDate->setDateValue(QDateTime(QDate(1800, 1, 1), QTime(0, 0)));
  // The newest reconciled entry of the account: its own rows, transfers into it and split lines
  // that name it.
  QDate last;
  if (Data::CWDatabase* db = app().MainDatabase.get()) {
    Data::RecordSetPtr rs = db->SQLSelectSafe(
        QStringLiteral("SELECT Transactions.TransactionDate FROM Transactions LEFT JOIN Splits ON "
                       "Splits.TransactionID = Transactions.ID WHERE (Transactions.AccountID = ? "
                       "AND Transactions.Status = 2) OR (Transactions.CategoryID = ? AND "
                       "Transactions.Status2 = 2) OR (Splits.CategoryID = ? AND Splits.Status = 2) "
                       "ORDER BY Transactions.TransactionDate DESC LIMIT 1"),
        {mAccountID, mAccountID, mAccountID});
    if (!rs->AfterLastRow()) last = rs->IdxField(1).DateValue();
  }
  if (last.isValid()) {
    LastReconcileDate->setText(UI::SafeShortDate(last));
  } else {
    LastDateLabel->hide();
    LastReconcileDate->hide();
  }
  const QDateTime now = Platform::Clock::now();
  StartD = now;
  EndD = now;
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kNext()));
}

void ReconcileWindow::ShrinkHeight(int dy) {
  setFixedSize(width(), height() - dy);
  for (QWidget* w : std::initializer_list<QWidget*>{chkSub, HelpButton, OKCancelButtonsContainer1})
    w->move(w->x(), w->y() - dy);
}

void ReconcileWindow::BalanceField_LostFocus() {
  const QString text = BalanceField->text().trimmed();
  if (text.isEmpty()) return;
  const bool plus = text.startsWith(QLatin1Char('+'));
  const QString shown = UI::FormatAmount(amountOf(text), true, baseDecimals());
  BalanceField->setText(plus ? QLatin1Char('+') + shown : shown);
}

void ReconcileWindow::OKCancelButtonsContainer1_OKAction() {
  EndDate->setDateValue(QDateTime(EndDate->DateValue().date(), QTime(0, 0)));
  StartDate->setDateValue(QDateTime(StartDate->DateValue().date(), QTime(0, 0)));
  if (StartDate->DateValue() > EndDate->DateValue()) {
    Platform::msgBox(Strings::kEndDateCantBeBeforeStartDate());
    EndDate->SetFocus();
    return;
  }
  if (BalanceField->text().trimmed().isEmpty()) {
    Platform::msgBox(
        Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kBalance()));
    BalanceField->setFocus();
    return;
  }
  StartD = StartDate->DateValue();
  EndD = EndDate->SafeDateValue();
  Balance = amountOf(BalanceField->text());
  BalanceText2 = BalanceField->text();
  subaccounts = chkSub->isChecked();
  ButtonResult = 0;
  close();
}
