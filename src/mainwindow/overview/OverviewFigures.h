// The overview's figures, read from the data file and kept as values: the net worth, the
// accounts, categories and payees the overview counts, the period's income and expense, the
// expenses by category or payee for the pie, and the budget rows as one flat list. Nothing here
// touches a widget, so all of it is tested headless.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "entities/budgets/BudgetEngine.h"
#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Overview {

// The day the net worth is taken on: last month's last day for the last-month period, else
// today when only today's balances show, else none (every transaction counts).
QDate NetWorthAsOf(qint64 periodCode, bool showTodaysBalance, const QDate& today);

// The open accounts' balances on the day (every status), each converted to the base currency
// by its currency's rate, plus the investment accounts' holdings on the same day at current
// prices (UI::AccountFigures::HoldingsOnAsOfDay). A rate that is missing or not above 0 counts 1:1, so one bad
// currency row shifts the total by that account's balance instead of hiding it. Nothing when the
// total, or a figure in it, is beyond the money type.
// `held` is a window's balance cache (each account's balance as a currency count, as of
// UI::BalanceAsOfDate(), as the sidebar shows it): on that day its balances are taken rather
// than summed again, and those it lacks are added to it.
std::optional<Platform::Currency> NetWorth(Data::CWDatabase& db, const QDate& asOf,
                                           QHash<qint64, QVariant>* held = nullptr);

// What the overview counts. Categories and payees start with 0, the rows without one.
struct Selection {
  QList<qint64> accounts;    // IncludeInCashFlow set
  QList<qint64> categories;  // 0, then every category and account not hidden from the overview
  QList<qint64> payees;      // 0, then every payee
  bool excludeTransfers = false;
};
Selection LoadSelection(Data::CWDatabase& db);

struct CashFlowFigures {
  Platform::Currency income, expense;
  Platform::Currency difference() const { return Platform::Currency::saturatingAdd(income, expense); }
};
CashFlowFigures CashFlow(Data::CWDatabase& db, const Selection& selection, const QDate& start,
                         const QDate& end);

// One sector of the expenses pie: the key's total of spending (negative) and its caption.
struct ExpenseSlice {
  qint64 key = 0;  // a category, a parent category or a payee id (0: none)
  QString caption;
  Platform::Currency amount;
};
// 0 by category, 1 by parent category, 2 by payee (anything else: by category). Only
// spending keys are kept, biggest first.
std::vector<ExpenseSlice> ExpenseSlices(Data::CWDatabase& db, const Selection& selection,
                                        const QDate& start, const QDate& end, qint64 grouping);

// Both of the period's figures, read in one pass over its rows (the page shows both at once).
struct PeriodSpending {
  CashFlowFigures cashFlow;
  std::vector<ExpenseSlice> slices;
};
PeriodSpending Spending(Data::CWDatabase& db, const Selection& selection, const QDate& start,
                        const QDate& end, qint64 grouping);

// The budget rows of the expense and transfer folders, in the engine's order (the overview's
// compact list leaves the income folder out).
std::vector<Budgets::BudgetRow> FlatBudgetRows(const Budgets::BudgetResult& result);

// The period button's name for a period code ("This Month"; the custom dates for 3, empty
// while they were never chosen; empty for an unknown code), for the overview and the budget
// page alike, and the chart heading for a grouping, both without the menu mark.
QString PeriodName(qint64 code, const QDate& customStart, const QDate& customEnd);
QString ChartHeading(qint64 grouping);
// What the expenses chart says in its place when the period holds no spending, naming the
// period as its code does ("No expenses this month"; the custom dates for 3).
QString NoExpensesText(qint64 code, const QDate& customStart, const QDate& customEnd);

// The lines a chart's title takes in `width` (measured by `widthOf`): one where the whole title
// fits; else broken at its spaces onto as few lines as fit, at most `maxLines`, and only where
// even those lack room does the last line end in "…". A no-break space keeps its words together
// (the menu mark with the word before it).
QStringList ChartTitleLines(const QString& title, int width, int maxLines,
                            const std::function<int(const QString&)>& widthOf);

// The choosers' stores, each in one transaction rolled back when a statement fails (the
// failure has been shown and raises Data::CWDatabaseException). Accounts: IncludeInCashFlow
// becomes 1 for the given ids and 0 for every other account. Categories: the given ids are
// hidden from the overview and every other category shown; the flag is stored with them.
void SaveCashFlowAccounts(Data::CWDatabase& db, const QList<qint64>& included);
void SaveOverviewCategories(Data::CWDatabase& db, const QList<qint64>& hidden,
                            bool excludeTransfers);

}  // namespace Overview
