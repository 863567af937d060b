// The reconcile working window's statement summary.
#include "reconcile/ReconcileWindow2.h"

#include <QLabel>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomPushButton.h"

Platform::Currency reconcileTarget(Platform::Currency balance, bool negatePositive) {
  return negatePositive && balance.count() > 0 ? -balance : balance;
}

ReconcileWindow2::ReconcileWindow2(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("ReconcileWindow2"));
  setWindowTitle(UI::SmartTitleCase(Strings::kReconcile()));
  setFixedSize(480, 190);
  auto label = [this](const char* name, int top, int height) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(20, top, 440, height);
    l->setWordWrap(true);
    return l;
  };
  lblAccount = label("lblAccount", 18, 20);
  QFont bold = lblAccount->font();
  bold.setBold(true);
  lblAccount->setFont(bold);
  lblPeriod = label("lblPeriod", 44, 20);
  lblTarget = label("lblTarget", 68, 20);
  lblNotAvailable = label("lblNotAvailable", 100, 40);
  lblNotAvailable->setText(Strings::kReconcilingNotAvailableYet());
  CloseButton = new CustomPushButton(UI::SmartTitleCase(Strings::kClose()), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setGeometry(370, 148, 90, 24);
  CloseButton->setDefault(true);
  connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
}

void ReconcileWindow2::Constructor(qint64 accountId, const QDateTime& startDate,
                                   const QDateTime& endDate, Platform::Currency balance,
                                   bool negatePositive, bool subaccounts) {
  mAccountID = accountId;
  mStartDate = startDate;
  mEndDate = endDate;
  mTargetAmount = reconcileTarget(balance, negatePositive);
  Subaccounts = subaccounts;

  Data::CWDatabase* db = app().MainDatabase.get();
  const QString account = db ? db->GenerateAccountName(accountId, false) : QString();
  const int decimals = db ? db->GetAccountDecimalPlaces(accountId) : 2;
  setWindowTitle(UI::SmartTitleCase(Strings::kReconcile()) + QStringLiteral(" - ") + account);
  lblAccount->setText(account);
  lblPeriod->setText(UI::SmartTitleCase(Strings::kStatementEndDate()) + QStringLiteral(": ") +
                     UI::SafeShortDate(endDate.date()));
  lblTarget->setText(UI::SmartTitleCase(Strings::kStatementBalance()) + QStringLiteral(": ") +
                     UI::FormatAmount(mTargetAmount, false, decimals));
}
