// The reconcile working window for one account and statement period. For now it states the
// statement it was opened for (account, period and target balance) and that marking the
// statement's entries is not available yet; the list of entries grows here in place.
#pragma once

#include <QDateTime>

#include "platform/currency/Currency.h"
#include "ui/ButtonResultWindow.h"

class QLabel;
class CustomPushButton;

class ReconcileWindow2 : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit ReconcileWindow2(QWidget* parent = nullptr);
  // negatePositive turns a positive statement balance into its negative: on a liability the
  // amount owed is typed as a positive number.
  void Constructor(qint64 accountId, const QDateTime& startDate, const QDateTime& endDate,
                   Platform::Currency balance, bool negatePositive, bool subaccounts);

  qint64 mAccountID = -1;
  QDateTime mStartDate;
  QDateTime mEndDate;
  // The statement balance the cleared entries must reach.
  Platform::Currency mTargetAmount;
  bool Subaccounts = false;

  QLabel* lblAccount;
  QLabel* lblPeriod;
  QLabel* lblTarget;
  QLabel* lblNotAvailable;
  CustomPushButton* CloseButton;
};

// The target of a statement balance.
Platform::Currency reconcileTarget(Platform::Currency balance, bool negatePositive);
