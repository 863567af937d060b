// The forecast window's summary of what it was given.
#include "forecast/BalanceForecastWindow2.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomPushButton.h"

BalanceForecastWindow2::BalanceForecastWindow2(
    qint64 accountId, const QDateTime& startDate, const QDateTime& endDate,
    const QStringList& payees, const QStringList& memos, const QStringList& categories,
    const QStringList& dateTexts, const QStringList& dates, const QStringList& depositTexts,
    const QList<Platform::Currency>& deposits, const QStringList& withdrawalTexts,
    const QList<Platform::Currency>& withdrawals, QWidget* parent)
    : ButtonResultWindow(parent), mAccountID(accountId), mStartDate(startDate), mEndDate(endDate) {
  mRows = {payees,       memos,    categories,      dateTexts,  dates,
           depositTexts, deposits, withdrawalTexts, withdrawals};
  setObjectName(QStringLiteral("BalanceForecastWindow2"));
  Data::CWDatabase* db = app().MainDatabase.get();
  const QString account = db ? db->GenerateAccountName(accountId, false) : QString();
  setWindowTitle(UI::SmartTitleCase(Strings::kForecast()) + QStringLiteral(" - ") + account);
  resize(620, 380);

  lblAccount = new QLabel(account + QStringLiteral("   ") + UI::SafeShortDate(startDate.date()) +
                              QStringLiteral(" - ") + UI::SafeShortDate(endDate.date()),
                          this);
  lblAccount->setObjectName(QStringLiteral("lblAccount"));
  lblAccount->setGeometry(20, 14, 580, 20);
  QFont bold = lblAccount->font();
  bold.setBold(true);
  lblAccount->setFont(bold);
  lblNotAvailable = new QLabel(Strings::kForecastNotAvailableYet(), this);
  lblNotAvailable->setObjectName(QStringLiteral("lblNotAvailable"));
  lblNotAvailable->setGeometry(20, 40, 580, 36);
  lblNotAvailable->setWordWrap(true);

  // The uncleared register rows the forecast will count, as the register showed them.
  lstHanded = new QTreeWidget(this);
  lstHanded->setObjectName(QStringLiteral("lstHanded"));
  lstHanded->setGeometry(20, 82, 580, 242);
  lstHanded->setRootIsDecorated(false);
  lstHanded->setHeaderLabels(
      {UI::SmartTitleCase(Strings::kDate()), UI::SmartTitleCase(Strings::kPayee()),
       UI::SmartTitleCase(Strings::kCategory()), UI::SmartTitleCase(Strings::kWithdrawal()),
       UI::SmartTitleCase(Strings::kDeposit())});
  for (qsizetype i = 0; i < mRows.size(); ++i) {
    auto* item = new QTreeWidgetItem(
        lstHanded, {mRows.dateTexts.value(i), mRows.payees.value(i), mRows.categories.value(i),
                    mRows.withdrawalTexts.value(i), mRows.depositTexts.value(i)});
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
  }
  lstHanded->header()->resizeSection(0, 90);
  lstHanded->header()->resizeSection(1, 160);
  lstHanded->header()->resizeSection(2, 130);
  lstHanded->header()->resizeSection(3, 95);
  lstHanded->header()->setStretchLastSection(true);

  CloseButton = new CustomPushButton(UI::SmartTitleCase(Strings::kClose()), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setGeometry(510, 338, 90, 24);
  connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
}
