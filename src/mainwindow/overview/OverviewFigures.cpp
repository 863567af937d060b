/*
 * Reads the overview's figures from the data file and hands them back as plain values.
 * LoadSelection turns the stored ticks into id lists; Spending passes those lists to the cash flow
 * report and splits the result into income, expense and pie slices, and CashFlow and ExpenseSlices
 * each run that same pass and keep one half. NetWorth works apart from them, from account
 * balances, with an optional cache lent by the caller. The two Save functions write the flags
 * LoadSelection reads, so a Selection loaded before a save must be loaded again to show the
 * change.
 */
#include "mainwindow/overview/OverviewFigures.h"

#include <algorithm>

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "reports/CashFlow.h"
#include "ui/AccountFigures.h"
#include "ui/DateTexts.h"

using Platform::Currency;

namespace Overview {

namespace {

// ISO text sorts in date order ("2024-03-09" before "2024-03-10"), which is what lets SQL compare
// dates as strings. An invalid date gives empty text, so validity has to be tested before this is
// used as a bound.
QString sqlDate(const QDate& d) { return d.toString(Qt::ISODate); }

// Fills in only what does not depend on the grouping; Spending adds the categories, the subtotal
// and the flags.
Reporting::CashFlowQuery queryOf(const Selection& s, const QDate& start, const QDate& end) {
  Reporting::CashFlowQuery q;
  q.startDate = sqlDate(start);
  q.endDate = sqlDate(end);
  q.accounts = s.accounts;
  q.payees = s.payees;
  return q;
}

// Whether any transaction of the selected accounts is dated within the days, through the index
// on account and date (the program stores every date as ISO text, so a day's rows sort between
// it and the next day). The cash flow's own passes work out every row's calendar day to find
// the rows of a period; a period just begun often has none.
bool anyRowsIn(Data::CWDatabase& db, const Selection& s, const QDate& start, const QDate& end) {
  // Without two valid days there is nothing to look up, so the answer is "maybe" and the report
  // itself handles the period.
  if (!start.isValid() || !end.isValid()) return true;
  // No accounts means no rows, and the IN list below is never built from an empty selection.
  if (s.accounts.isEmpty()) return false;
  // The end is exclusive and one day later, so the last day counts in full. For an end of
  // 2024-01-31 the bound is "2024-02-01": a row stored as "2024-01-31 14:05:00" is found, while a
  // test for <= "2024-01-31" would miss it.
  return db
      .SelectValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Transactions WHERE AccountID IN "
                                  "(%1) AND TransactionDate >= ? AND TransactionDate < ?)")
                       .arg(Reporting::ReportIdList(s.accounts)),
                   {sqlDate(start), sqlDate(end.addDays(1))})
      .toBool();
}

}  // namespace

QDate NetWorthAsOf(qint64 periodCode, bool showTodaysBalance, const QDate& today) {
  // The first of this month less one day, so month lengths need no table: 2024-03-15 gives
  // 2024-03-01, then 2024-02-29. This period wins over showTodaysBalance.
  if (periodCode == 5) return QDate(today.year(), today.month(), 1).addDays(-1);
  return showTodaysBalance ? today : QDate();
}

std::optional<Currency> NetWorth(Data::CWDatabase& db, const QDate& asOf,
                                 QHash<qint64, QVariant>* held) {
  UI::AccountFigures figures(db, asOf);
  // The cache belongs to one day. For any other day it is neither read nor filled, or last month's
  // balances would turn up among the current ones.
  if (held && asOf != UI::BalanceAsOfDate()) held = nullptr;
  // A cached balance is rebuilt from its raw count; a missing one is calculated and added to the
  // caller's hash.
  const auto balance = [&](qint64 id) {
    if (!held) return figures.Balance(id);
    const auto it = held->constFind(id);
    if (it != held->constEnd()) return Currency::fromCount(it->toLongLong());
    const Currency b = figures.Balance(id);
    held->insert(id, QVariant::fromValue(b.count()));
    return b;
  };
  QList<qint64> ids;
  // A NULL in Closed counts as open. With "Closed = 0" alone the comparison would yield NULL and
  // drop those accounts.
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Accounts WHERE Type != ? AND (Closed IS NULL OR Closed = 0) "
                     "ORDER BY ID"),
      {QVariant::fromValue(qint64(Data::kCategoryType))});
  for (; !rs->AfterLastRow(); rs->MoveNext()) ids.append(rs->IdxField(1).IntegerValue());
  rs->Close();
  // More than one balance still to read: every account's at once, read in parts.
  qsizetype unread = 0;
  for (const qint64 id : ids)
    if (!held || !held->contains(id)) ++unread;
  // A cache that lacks one account of ten leads to a single read; two or more missing are worth
  // the bulk read.
  if (unread > 1) figures.ReadEveryBalance();
  // Starts at zero, not empty, so a file without open accounts has a net worth of 0 and "nothing"
  // stays reserved for a figure that cannot be given.
  std::optional<Currency> total = Currency();
  for (const qint64 id : ids)
    total = UI::AccountFigures::Sum(
        total, figures.WorthInBaseCurrency(id, balance(id), figures.HoldingsOnAsOfDay(id)));
  return total;
}

Selection LoadSelection(Data::CWDatabase& db) {
  Selection s;
  auto rs = db.SQLSelectSafe(QStringLiteral(
      "SELECT ID, IncludeInCashFlow FROM Accounts WHERE " CW_NOT_CATEGORY " ORDER BY ID"));
  for (; !rs->AfterLastRow(); rs->MoveNext())
    if (rs->Field(QStringLiteral("IncludeInCashFlow")).BooleanValue())
      s.accounts.append(rs->Field(QStringLiteral("ID")).IntegerValue());
  rs->Close();
  rs = db.SQLSelectSafe(
      QStringLiteral("SELECT OverviewExcludeTransfers FROM Hollenmark WHERE ID = 1"));
  if (!rs->AfterLastRow())
    s.excludeTransfers = rs->Field(QStringLiteral("OverviewExcludeTransfers")).BooleanValue();
  rs->Close();
  s.categories.append(0);
  rs = db.SQLSelectSafe(QStringLiteral("SELECT ID, Type, PlaidLastDate FROM Accounts ORDER BY ID"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const bool account = rs->Field(QStringLiteral("Type")).IntegerValue() != Data::kCategoryType;
    // Accounts stand in this list as the targets of transfers. The flag drops all of them,
    // whatever their own ticks say.
    if (account && s.excludeTransfers) continue;
    // SaveOverviewCategories writes this column: "1" hides the row from the overview, "0" keeps
    // it.
    if (rs->Field(QStringLiteral("PlaidLastDate")).BooleanValue()) continue;
    s.categories.append(rs->Field(QStringLiteral("ID")).IntegerValue());
  }
  rs->Close();
  s.payees.append(0);
  rs = db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Payees ORDER BY ID"));
  for (; !rs->AfterLastRow(); rs->MoveNext())
    s.payees.append(rs->Field(QStringLiteral("ID")).IntegerValue());
  rs->Close();
  return s;
}

PeriodSpending Spending(Data::CWDatabase& db, const Selection& selection, const QDate& start,
                        const QDate& end, qint64 grouping) {
  if (!anyRowsIn(db, selection, start, end)) return {};
  Reporting::CashFlowQuery q = queryOf(selection, start, end);
  // The totals count what the pie shows, rows without a category included: money spent or
  // received without one was still spent or received.
  q.categories = selection.categories;
  q.subtotal = grouping == 1   ? Reporting::kCashFlowByParent
               : grouping == 2 ? Reporting::kCashFlowByPayee
                               : Reporting::kCashFlowByCategory;
  q.keepParentCategory = grouping == 1;
  // Income and expense still take every row: one pass gives the pie and the totals.
  q.expensesOnly = true;
  q.withDetails = false;
  q.storedDayBounds = true;
  const Reporting::CashFlowResult r = Reporting::DetermineCashFlow(db, q);
  PeriodSpending out;
  // Taken before the slices are filtered, so leaving a key out of the pie does not change the
  // totals.
  out.cashFlow = {r.income, r.expense};
  for (qint64 key : r.keys) {
    const Currency amount = r.total(key);
    // Spending is negative: a total of -40.00 becomes a slice, while 0.00 or 15.00 has no share in
    // a pie of expenses.
    if (!(amount < Currency())) continue;
    QString caption;
    if (key == 0)
      caption = Strings::kNone();
    else
      caption = grouping == 2 ? db.GetPayeeName(key) : db.GenerateAccountName(key, true);
    out.slices.push_back({key, caption, amount});
  }
  // Amounts are negative, so ascending order puts the biggest spending first: -300, -120, -5.
  // Equal amounts keep the report's order.
  std::stable_sort(out.slices.begin(), out.slices.end(),
                   [](const ExpenseSlice& a, const ExpenseSlice& b) { return a.amount < b.amount; });
  return out;
}

CashFlowFigures CashFlow(Data::CWDatabase& db, const Selection& selection, const QDate& start,
                         const QDate& end) {
  return Spending(db, selection, start, end, 0).cashFlow;
}

std::vector<ExpenseSlice> ExpenseSlices(Data::CWDatabase& db, const Selection& selection,
                                        const QDate& start, const QDate& end, qint64 grouping) {
  // Runs the full pass and drops the totals. A caller that needs both halves saves a pass by
  // calling Spending.
  return Spending(db, selection, start, end, grouping).slices;
}

std::vector<Budgets::BudgetRow> FlatBudgetRows(const Budgets::BudgetResult& result) {
  std::vector<Budgets::BudgetRow> rows;
  // The compact list has no income folder: it shows what may still be spent.
  for (const Budgets::BudgetFolder f :
       {Budgets::BudgetFolder::Expense, Budgets::BudgetFolder::Transfer}) {
    const std::vector<Budgets::BudgetRow>& folder = result.rows(f);
    rows.insert(rows.end(), folder.begin(), folder.end());
  }
  return rows;
}

QString PeriodName(qint64 code, const QDate& customStart, const QDate& customEnd) {
  // NoExpensesText switches on the same codes, so a code added here needs its sentence there too.
  switch (code) {
    case 1:
      return UI::SmartTitleCase(Strings::kThisMonth());
    case 5:
      return UI::SmartTitleCase(Strings::kLastMonth());
    case 4:
      return UI::SmartTitleCase(Strings::kThisWeek());
    case 7:
      return UI::SmartTitleCase(Strings::kLastWeek());
    case 2:
      return UI::SmartTitleCase(Strings::kThisYear());
    case 12:
      return UI::SmartTitleCase(Strings::kYearToDate());
    case 11:
      return UI::SmartTitleCase(Strings::kLastYear());
    case 3:
      // Custom dates never chosen name no period.
      if (!customStart.isValid() || !customEnd.isValid()) return QString();
      return UI::SafeShortDate(customStart) + QLatin1Char(' ') + Strings::kTo() + QLatin1Char(' ') +
             UI::SafeShortDate(customEnd);
    default:
      return QString();
  }
}

QString NoExpensesText(qint64 code, const QDate& customStart, const QDate& customEnd) {
  switch (code) {
    case 1:
      return QStringLiteral("No expenses this month");
    case 5:
      return QStringLiteral("No expenses last month");
    case 4:
      return QStringLiteral("No expenses this week");
    case 7:
      return QStringLiteral("No expenses last week");
    case 2:
      return QStringLiteral("No expenses this year");
    case 12:
      return QStringLiteral("No expenses so far this year");
    case 11:
      return QStringLiteral("No expenses last year");
    case 3:
      if (customStart.isValid() && customEnd.isValid())
        return QStringLiteral("No expenses from %1 to %2")
            .arg(UI::SafeShortDate(customStart), UI::SafeShortDate(customEnd));
      break;
    default:
      break;
  }
  return QStringLiteral("No expenses in this period");
}

QString ChartHeading(qint64 grouping) {
  if (grouping == 2) return Strings::kExpensesByPayee();
  if (grouping == 1) return Strings::kExpensesByParentCategory();
  return Strings::kExpensesByCategory();
}

QStringList ChartTitleLines(const QString& title, int width, int maxLines,
                            const std::function<int(const QString&)>& widthOf) {
  if (widthOf(title) <= width) return {title};
  const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList lines;
  qsizetype next = 0;
  // Each line as many words as fit (at least one), the last line all that are left.
  while (next < words.size() && lines.size() < std::max(1, maxLines) - 1) {
    // The first word is taken unmeasured, so the loop moves on even when one word is wider than
    // the line. Example with one unit per character, width 10 and two lines: "Expenses by Parent
    // Category" gives "Expenses" (adding "by" makes 11), then "by Parent Category", which is cut
    // below to "by Parent…".
    QString line = words[next++];
    while (next < words.size() && widthOf(line + QLatin1Char(' ') + words[next]) <= width)
      line += QLatin1Char(' ') + words[next++];
    lines << line;
  }
  if (next < words.size()) lines << QStringList(words.mid(next)).join(QLatin1Char(' '));
  // A line still too wide keeps what fits of it and ends in "…".
  for (QString& line : lines) {
    if (widthOf(line) <= width) continue;
    QString kept = line;
    while (!kept.isEmpty() && widthOf(kept + QChar(0x2026)) > width) kept.chop(1);
    // Trimming avoids a space before the mark. Where not even the mark fits, the line is the mark
    // alone.
    line = kept.trimmed() + QChar(0x2026);
  }
  return lines;
}

void SaveCashFlowAccounts(Data::CWDatabase& db, const QList<qint64>& included) {
  Data::Transaction tx(db);
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Accounts WHERE " CW_NOT_CATEGORY));
  // The ids are collected and the record set closed first, so no row is updated while the same
  // table is still being read.
  QList<qint64> ids;
  for (; !rs->AfterLastRow(); rs->MoveNext())
    ids.append(rs->Field(QStringLiteral("ID")).IntegerValue());
  rs->Close();
  // Every account is written, not just the ticked ones, because an account missing from the list
  // must be set to 0. CommitFlag::No leaves the commit to the transaction, so a failure part way
  // keeps none of the updates.
  for (qint64 id : ids)
    db.SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET IncludeInCashFlow = ? WHERE ID = ?"),
        {QString(QLatin1String(included.contains(id) ? "1" : "0")), QVariant::fromValue(id)},
        Data::CommitFlag::No);
  tx.commit();
}

void SaveOverviewCategories(Data::CWDatabase& db, const QList<qint64>& hidden,
                            bool excludeTransfers) {
  Data::Transaction tx(db);
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Accounts"));
  QList<qint64> ids;
  for (; !rs->AfterLastRow(); rs->MoveNext())
    ids.append(rs->Field(QStringLiteral("ID")).IntegerValue());
  rs->Close();
  // Covers categories and accounts alike, and apart from the transfer flag: an account's own tick
  // is stored even while excludeTransfers keeps it out of the selection.
  for (qint64 id : ids)
    db.SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET PlaidLastDate = ? WHERE ID = ?"),
        {QString(QLatin1String(hidden.contains(id) ? "1" : "0")), QVariant::fromValue(id)},
        Data::CommitFlag::No);
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Hollenmark SET OverviewExcludeTransfers = ? WHERE ID = 1"),
      {QString(QLatin1String(excludeTransfers ? "1" : "0"))}, Data::CommitFlag::No);
  tx.commit();
}

}  // namespace Overview
