// What the register page's Reconcile, Forecast and Portfolio buttons do: the statement prompt
// fitted to the account and the sign rule of its balance, the register rows handed to a
// forecast, and the refresh after the securities manager.
#pragma once

#include <QString>

class MainWindow;
namespace Data {
class CWDatabase;
}

namespace RegisterButtons {

// How the statement prompt fits the account.
struct ReconcileFit {
  bool liability = false;       // credit card, loan or other liability: the note shows
  bool hasSubaccounts = false;  // the "Include sub-accounts" box is offered
};
ReconcileFit reconcileFit(Data::CWDatabase& db, qint64 accountId);

// A liability's statement balance is typed as the amount owed, positive; a leading "+" marks
// a credit balance that keeps its sign.
bool negatePositive(bool liability, const QString& typedBalance);

// The buttons' handlers, for the register of the window's current account.
void Reconcile(MainWindow& window);
void Forecast(MainWindow& window);
void Portfolio(MainWindow& window);

}  // namespace RegisterButtons
