// The new-reminder form: its controls, its checks and its one-transaction save.
#include "entities/reminders/ReminderWindow.h"

#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "ui/AppShell.h"
#include "ui/Choosers.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

ColonLabel* caption(const QString& text, QWidget* parent, int top) {
  auto* label = new ColonLabel(text, parent);
  label->setGeometry(20, top, 110, 20);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// A typed amount in the user's notation or in plain digits; NaN when it is no number.
double typedAmount(const QString& text) {
  bool ok = false;
  double value = QLocale().toDouble(text.trimmed(), &ok);
  if (!ok) value = QLocale::c().toDouble(text.trimmed(), &ok);
  return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

void blank(const QString& field, QWidget* focus) {
  Platform::msgBox(Strings::kFieldCantBeBlank().replace(QLatin1String("%1"), field));
  focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace

ReminderWindow::ReminderWindow(qint64 reminderId, qint64, bool hideAddMore,
                               const QString& description, QWidget* parent)
    : ButtonResultWindow(parent), mReminderID(reminderId) {
  setObjectName(QStringLiteral("ReminderWindow"));
  setWindowTitle(Strings::kReminder());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(480, 250);

  DescriptionLabel = caption(Strings::kDescription(), this, 20);
  DescriptionField = new QLineEdit(description, this);
  DescriptionField->setObjectName(QStringLiteral("DescriptionField"));
  DescriptionField->setGeometry(140, 20, 320, 22);

  AccountLabel = caption(Strings::kAccount(), this, 52);
  AccountPopup = new SafePopupMenu(this);
  AccountPopup->setObjectName(QStringLiteral("AccountPopup"));
  AccountPopup->setGeometry(140, 52, 320, 22);

  PayeeLabel = caption(Strings::kPayee(), this, 84);
  PayeeField = new QLineEdit(this);
  PayeeField->setObjectName(QStringLiteral("PayeeField"));
  PayeeField->setGeometry(140, 84, 320, 22);

  WithdrawalRadio = new QRadioButton(Strings::kWithdrawal(), this);
  WithdrawalRadio->setObjectName(QStringLiteral("WithdrawalRadio"));
  WithdrawalRadio->setGeometry(140, 114, 150, 20);
  WithdrawalRadio->setChecked(true);
  DepositRadio = new QRadioButton(Strings::kDeposit(), this);
  DepositRadio->setObjectName(QStringLiteral("DepositRadio"));
  DepositRadio->setGeometry(300, 114, 150, 20);

  AmountLabel = caption(Strings::kAmount(), this, 140);
  AmountField = new QLineEdit(this);
  AmountField->setObjectName(QStringLiteral("AmountField"));
  AmountField->setGeometry(140, 140, 150, 22);

  NextDateLabel = caption(Strings::kNextDate(), this, 172);
  NextDateField = new CustomDateControl(this);
  NextDateField->setObjectName(QStringLiteral("NextDateField"));
  NextDateField->setGeometry(140, 172, 150, 22);
  NextDateField->setDateValue(QDateTime(Platform::Clock::today(), QTime()));

  RecordButtonsContainer1 = new RecordButtonsContainer(this);
  RecordButtonsContainer1->setObjectName(QStringLiteral("RecordButtonsContainer1"));
  RecordButtonsContainer1->move(480 - 20 - RecordButtonsContainer1->sizeHint().width(), 208);
  RecordButtonsContainer1->AddMoreButton()->setVisible(!hideAddMore);
  connect(RecordButtonsContainer1, &RecordButtonsContainer::RecordAction, this,
          [this] { record(0); });
  connect(RecordButtonsContainer1, &RecordButtonsContainer::AddMoreAction, this,
          [this] { record(2); });
  connect(RecordButtonsContainer1, &RecordButtonsContainer::CancelAction, this,
          [this] { close(); });
}

void ReminderWindow::Open() {
  UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, true, false);
  if (AccountPopup->count() > 0) AccountPopup->setCurrentIndex(0);
  DescriptionField->setFocus(Qt::OtherFocusReason);
}

void ReminderWindow::record(qint64 result) {
  if (!SaveReminder()) return;
  ButtonResult = result;
  close();
}

bool ReminderWindow::SaveReminder() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return false;
  const QString description = DescriptionField->text().trimmed();
  if (description.isEmpty()) {
    blank(Strings::kDescription(), DescriptionField);
    return false;
  }
  if (AccountPopup->currentIndex() < 0) {
    blank(Strings::kAccount(), AccountPopup);
    return false;
  }
  const double amount = typedAmount(AmountField->text());
  if (std::isnan(amount) || amount < 0) {
    blank(Strings::kAmount(), AmountField);
    return false;
  }
  const QDate next = NextDateField->SafeDateValue().date();
  if (!next.isValid()) {
    blank(Strings::kNextDate(), NextDateField);
    return false;
  }
  try {
    Data::Transaction transaction(*db);
    const QString payee = PayeeField->text().trimmed();
    const qint64 payeeId = payee.isEmpty() ? 0 : db->AddPayeeToDB(payee, false);
    Data::DatabaseRecord row;
    row.Column(QStringLiteral("Description"), description);
    row.DateColumn(QStringLiteral("ReminderDate"), next);
    row.BooleanColumn(QStringLiteral("TransactionReminder"), true);
    row.IntegerColumn(QStringLiteral("AccountID"), AccountPopup->currentData().toLongLong());
    if (payeeId > 0) row.IntegerColumn(QStringLiteral("PayeeID"), payeeId);
    row.DoubleColumn(
        WithdrawalRadio->isChecked() ? QStringLiteral("Withdrawal") : QStringLiteral("Deposit"),
        amount);
    // Every month on the next date's day (32 is the last day of the month).
    const int day = next.day() == next.daysInMonth() ? 32 : next.day();
    row.Column(QStringLiteral("Repeat"), QStringLiteral("2,1,%1").arg(day));
    row.BooleanColumn(QStringLiteral("AutoRecord"), false);
    row.BooleanColumn(QStringLiteral("LoanReminder"), false);
    db->InsertRecordSafe(QStringLiteral("Reminders"), row, false);
    mReminderID = db->LastRowID();
    transaction.commit();
    return true;
  } catch (const Data::CWDatabaseException&) {
    return false;
  }
}
