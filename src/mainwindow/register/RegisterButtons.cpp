// The register page's Reconcile, Forecast and Portfolio buttons.
#include "mainwindow/register/RegisterButtons.h"

#include <QCheckBox>
#include <QPointer>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "forecast/BalanceForecastWindow.h"
#include "forecast/BalanceForecastWindow2.h"
#include "mainwindow/MainWindow.h"
#include "reconcile/ReconcileWindow.h"
#include "reconcile/ReconcileWindow2.h"
#include "ui/AmountFormat.h"
#include "ui/Openers.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/RegisterRowOrder.h"

namespace RegisterButtons {

namespace {

constexpr int kInvestmentAccount = Data::kInvestment;

// A modal window shown the common way; gone when the call returns, unless it went by itself.
template <typename W>
qint64 showModal(W* window, bool reuse) {
  const QPointer<QWidget> owned(window);
  const qint64 result = UI::OpenWindow(window, true, reuse, nullptr);
  return owned ? result : 1;
}

}  // namespace

ReconcileFit reconcileFit(Data::CWDatabase& db, qint64 accountId) {
  ReconcileFit fit;
  Data::RecordSetPtr type =
      db.SQLSelectSafe(QStringLiteral("SELECT Type FROM Accounts WHERE ID = ?"), {accountId});
  if (!type->AfterLastRow()) {
    const qint64 t = type->IdxField(1).IntegerValue();
    fit.liability = t == 1 || t == 3 || t == 5;
  }
  Data::RecordSetPtr children = db.SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Accounts WHERE ParentCategoryID = ?"), {accountId});
  fit.hasSubaccounts = !children->AfterLastRow();
  return fit;
}

bool negatePositive(bool liability, const QString& typedBalance) {
  return liability && !typedBalance.startsWith(QLatin1Char('+'));
}

Forecast::HandedRows forecastRows(const CustomListBox& list) {
  Forecast::HandedRows rows;
  const int payee = int(Preferences::PayeeColumnIndex());
  const int memo = int(Preferences::MemoColumnIndex());
  const int category = int(Preferences::CategoryColumnIndex());
  const int date = int(Preferences::DateColumnIndex());
  const int cleared = int(Preferences::ClearedColumnIndex());
  const int deposit = int(UI::GetDepositColumn());
  const int withdrawal = int(UI::GetWithdrawalColumn());
  const auto money = [](const QVariant& tag) {
    return Platform::Currency::fromDouble(RegisterRowOrder::tagNumber(tag));
  };
  for (int r = 0; r < list.RowCount(); ++r) {
    const QString tag = list.RowTagRef(r).toString();
    if (tag.isEmpty() || tag.contains(QLatin1String("reminder"))) continue;
    if (!list.CellTagRef(r, cleared).toString().isEmpty()) continue;
    rows.payees << list.Cell(r, payee);
    rows.memos << list.Cell(r, memo);
    rows.categories << list.Cell(r, category);
    rows.dateTexts << list.Cell(r, date);
    rows.dates << list.CellTagRef(r, date).toString();
    rows.depositTexts << list.Cell(r, deposit);
    rows.deposits << money(list.CellTagRef(r, deposit));
    rows.withdrawalTexts << list.Cell(r, withdrawal);
    rows.withdrawals << money(list.CellTagRef(r, withdrawal));
  }
  return rows;
}

void Reconcile(MainWindow& window) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  const qint64 account = window.CurrentAccountID;
  QPointer<ReconcileWindow> prompt;
  QPointer<ReconcileWindow2> working;
  try {
    const ReconcileFit fit = reconcileFit(*db, account);
    prompt = new ReconcileWindow(account);
    prompt->BalanceText->SetText(Strings::kStatementBalance());
    if (fit.liability)
      prompt->lblNote->setVisible(true);
    else
      prompt->ShrinkHeight(prompt->lblNote->height());
    if (!fit.hasSubaccounts) {
      prompt->chkSub->hide();
      prompt->ShrinkHeight(prompt->chkSub->height());
    }
    if (showModal(prompt.data(), true) != 0) {
      delete prompt.data();
      return;
    }
    working = new ReconcileWindow2;
    working->Constructor(account, prompt->StartD, prompt->EndD, prompt->Balance,
                         negatePositive(fit.liability, prompt->BalanceText2), prompt->subaccounts);
    delete prompt.data();
    UI::OpenWindow(working.data(), true, false, nullptr);
    delete working.data();
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; no reconcile window, no refresh.
    delete prompt.data();
    delete working.data();
    return;
  }
  window.RefreshWindowContents(false, true);
}

void Forecast(MainWindow& window, const CustomListBox& list) {
  auto* prompt = new BalanceForecastWindow(window.CurrentAccountID);
  const QPointer<BalanceForecastWindow> owned(prompt);
  if (showModal(prompt, false) != 0) {
    delete owned.data();
    return;
  }
  // This register's rows belong to its account: the forecast of another account counts only
  // that account's own entries.
  const Forecast::HandedRows rows =
      prompt->AccountID == window.CurrentAccountID ? forecastRows(list) : Forecast::HandedRows();
  const QDateTime start = prompt->StartD;
  const QDateTime end = prompt->EndD;
  const qint64 account = prompt->AccountID;
  delete owned.data();
  auto* forecast = new BalanceForecastWindow2(
      account, start, end, rows.payees, rows.memos, rows.categories, rows.dateTexts, rows.dates,
      rows.depositTexts, rows.deposits, rows.withdrawalTexts, rows.withdrawals);
  UI::OpenWindow(forecast, false, false, nullptr);
}

void Portfolio(MainWindow& window) {
  UI::OpenPortfolio();
  Data::CWDatabase* db = app().MainDatabase.get();
  // Prices and holdings may have changed in the manager, which reports no result.
  if (db && window.CurrentPage == PageNavigation::kRegister && window.CurrentAccountID != -1 &&
      db->GetAccountType(window.CurrentAccountID) == kInvestmentAccount)
    window.RefreshWindowContents(false, true);
}

}  // namespace RegisterButtons
