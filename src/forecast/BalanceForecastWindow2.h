// The forecast window of one account between two dates, given the register's uncleared rows
// to count with the account's own entries and projected reminders. For now it names the
// account and the period, lists the rows it was given, and says that the forecast itself is
// not available yet; the forecast list and chart grow here in place.
#pragma once

#include <QDateTime>

#include "forecast/ForecastRows.h"
#include "ui/ButtonResultWindow.h"

class CustomPushButton;
class QLabel;
class QTreeWidget;

class BalanceForecastWindow2 : public ButtonResultWindow {
  Q_OBJECT

 public:
  BalanceForecastWindow2(qint64 accountId, const QDateTime& startDate, const QDateTime& endDate,
                         const QStringList& payees, const QStringList& memos,
                         const QStringList& categories, const QStringList& dateTexts,
                         const QStringList& dates, const QStringList& depositTexts,
                         const QList<Platform::Currency>& deposits,
                         const QStringList& withdrawalTexts,
                         const QList<Platform::Currency>& withdrawals, QWidget* parent = nullptr);

  qint64 mAccountID;
  QDateTime mStartDate;
  QDateTime mEndDate;
  Forecast::HandedRows mRows;

  QLabel* lblAccount;
  QLabel* lblNotAvailable;
  QTreeWidget* lstHanded;
  CustomPushButton* CloseButton;
};
