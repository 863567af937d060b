// The budget engine: the budget's row and items, three grouped queries (transactions, split
// lines by their parent's date and account, budget transfers), then the row rules in C++.
#include "entities/budgets/BudgetEngine.h"

#include <QCollator>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/LentRead.h"
#include "platform/sqlite/SqlValues.h"

namespace Budgets {

using Platform::Currency;

namespace {

using Data::kCategoryType;

// The engine's sums of stored amounts: a figure beyond the money type is held at the type's
// end and the result is marked, so a file holding such amounts is shown with a word instead of
// wrapped figures (or a stop).
thread_local bool tBeyond = false;

Currency plus(Currency a, Currency b) {
  if (!Currency::checkedAdd(a, b)) tBeyond = true;
  return BudgetPlus(a, b);
}
Currency minus(Currency a, Currency b) {
  if (!Currency::checkedSub(a, b)) tBeyond = true;
  return BudgetMinus(a, b);
}
Currency times(Currency c, qint64 n) {
  if (const auto p = Currency::checkedTimes(c, n)) return *p;
  tBeyond = true;
  return Currency::fromCount((c.count() < 0) == (n < 0) ? std::numeric_limits<qint64>::max()
                                                        : std::numeric_limits<qint64>::min());
}

// Actual as a percentage of a budget figure: the quotient to four decimals, then times 100.
std::optional<Currency> percentOf(Currency actual, Currency of) {
  if (of.count() == 0) return std::nullopt;
  const Currency q = Currency::fromDouble(double(actual.count()) / double(of.count()));
  return times(q, 100);
}

struct AccountRow {
  qint64 type = 0;
  bool expense = false;
  qint64 parent = 0;  // 0: none
  QString name, digits;
};

class Accounts {
 public:
  explicit Accounts(Data::CWDatabase& db) {
    Data::RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral(
        "SELECT ID, Type, Expense, ParentCategoryID, Name, LastFourDigits FROM Accounts"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
      AccountRow a;
      a.type = rs->Field(QStringLiteral("Type")).IntegerValue();
      a.expense = rs->Field(QStringLiteral("Expense")).BooleanValue();
      a.parent = rs->Field(QStringLiteral("ParentCategoryID")).IntegerValue();
      a.name = rs->Field(QStringLiteral("Name")).StringValue();
      a.digits = rs->Field(QStringLiteral("LastFourDigits")).StringValue();
      mRows.insert(rs->Field(QStringLiteral("ID")).IntegerValue(), a);
    }
  }
  const AccountRow* find(qint64 id) const {
    const auto it = mRows.constFind(id);
    return it == mRows.cend() ? nullptr : &*it;
  }
  bool isAccount(qint64 id) const {
    const AccountRow* a = find(id);
    return a && a->type != kCategoryType;
  }
  // The sign rule of an item: an account (a transfer) and the id 0 count as expenses.
  bool isExpenseItem(qint64 id) const {
    const AccountRow* a = find(id);
    return !a || a->type != kCategoryType || a->expense;
  }
  // Spending outside the items counts in expense categories only (and under the id 0).
  bool isUnbudgetedExpense(qint64 id) const {
    if (id == 0) return true;
    const AccountRow* a = find(id);
    return a && a->type == kCategoryType && a->expense;
  }
  // Category names from the top down; an account is its parent account's name and its own.
  QStringList path(qint64 id) const {
    QStringList out;
    const AccountRow* a = find(id);
    if (!a) return out;
    if (a->type != kCategoryType) {
      if (a->parent != 0 && a->parent != id)
        if (const AccountRow* p = find(a->parent)) out << p->name;
      out << (a->digits.isEmpty() ? a->name : a->name + QLatin1Char(' ') + a->digits);
      return out;
    }
    QSet<qint64> seen;
    for (qint64 at = id; at != 0 && !seen.contains(at); at = a->parent) {
      seen.insert(at);
      a = find(at);
      if (!a) break;
      out.prepend(a->name);
    }
    return out;
  }
  QString caption(qint64 id) const { return path(id).join(QLatin1Char(':')); }
  qint64 ultimateParent(qint64 id) const {
    QSet<qint64> seen;
    qint64 at = id;
    while (const AccountRow* a = find(at)) {
      seen.insert(at);
      if (a->parent == 0 || a->parent == at || seen.contains(a->parent) || !find(a->parent)) break;
      at = a->parent;
    }
    return at;
  }

 private:
  QHash<qint64, AccountRow> mRows;
};

// Net (deposits less withdrawals, base currency) of one category, in the period and before it.
struct Sums {
  Currency period, before;
};

// The divisor of an amount in an account's currency; a currency without a row or a rate
// counts at par, as in the account figures.
const char* const kRate =
    "(CASE WHEN c.ID IS NULL OR c.BaseCurrency IN (1, '1', 'true', 'True', 'TRUE') THEN 1.0 "
    "WHEN IFNULL(c.Rate, 0) = 0 THEN 1.0 ELSE c.Rate END)";

// A buy, sell, short sell, cover short, reinvested dividend or share move without a category
// only turns an investment account's cash into holdings or back (or moves shares alone): it is
// no spending and no refund, so the uncategorized figure leaves it out.
const char* const kNoTrade =
    " AND NOT (t.CategoryID = 0 AND a.Type = 6 AND t.InvestmentAction IN (0, 1, 3, 4, 5, 10, 11))";

// Each row's deposit and withdrawal pass through the money type on their own (ten-thousandths,
// half away from zero) and are summed exactly, so the sums are the same whatever the order of
// the rows and however they are split into parts.
QString totalColumn(const QString& table, const QString& amount, const QString& rate) {
  return QStringLiteral(
             "cw_exact_sum(cw_currency_count(IFNULL(%1.%2, 0) * IFNULL(%1.Rate, 1) / %3))")
      .arg(table, amount, rate);
}

// One group of a sums query: its category, whether before the period, its lowest row id and
// the sums of its deposits and withdrawals in ten-thousandths.
struct SumRow {
  qint64 cat = 0;
  bool before = false;
  qint64 first = 0;
  Platform::ExactSum deposits, withdrawals;
};

// The groups of a sums query (columns Cat, Before, First, Deposits, Withdrawals).
std::vector<SumRow> sumRows(const Data::ReadConnection& c, const QString& sql,
                            const QVariantList& params) {
  std::vector<SumRow> rows;
  Data::RecordSetPtr rs = c.select(sql, params);
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const auto sum = [&](int column) {
      const QByteArray bytes = rs->IdxField(column).BlobValue();
      return Data::exactSumOf(bytes.constData(), int(bytes.size()));
    };
    rows.push_back({rs->IdxField(1).IntegerValue(), rs->IdxField(2).IntegerValue() != 0,
                    rs->IdxField(3).IntegerValue(), sum(4), sum(5)});
  }
  return rows;
}

// A sum beyond the money type is held at the type's end, and the result marked.
Currency exactCurrency(__int128 count) {
  if (count > std::numeric_limits<qint64>::max() || count < std::numeric_limits<qint64>::min()) {
    tBeyond = true;
    return Currency::fromCount(count > 0 ? std::numeric_limits<qint64>::max()
                                         : std::numeric_limits<qint64>::min());
  }
  return Currency::fromCount(qint64(count));
}

void addSums(const std::vector<SumRow>& rows, QHash<qint64, Sums>& sums,
             std::vector<std::pair<qint64, qint64>>* firstSeen) {
  for (const SumRow& row : rows) {
    const Currency net = exactCurrency(row.deposits.total - row.withdrawals.total);
    Sums& s = sums[row.cat];
    if (row.before) {
      s.before = plus(s.before, net);
    } else {
      s.period = plus(s.period, net);
      if (firstSeen) firstSeen->push_back({row.first, row.cat});
    }
  }
}

// The groups of the parts joined as one query over every row groups them: each group's sums
// added, its lowest id the lowest of the parts'.
std::vector<SumRow> joinedGroups(const std::vector<std::vector<SumRow>>& parts) {
  std::vector<SumRow> out;
  std::map<std::pair<qint64, bool>, size_t> at;
  for (const std::vector<SumRow>& part : parts)
    for (const SumRow& row : part) {
      const auto [it, added] = at.try_emplace({row.cat, row.before}, out.size());
      if (added) {
        out.push_back(row);
        continue;
      }
      SumRow& joined = out[it->second];
      joined.first = std::min(joined.first, row.first);
      joined.deposits.add(row.deposits);
      joined.withdrawals.add(row.withdrawals);
    }
  return out;
}

// The sums queries, each with `range` (a condition on its rows' ids, or nothing) before its
// grouping.
struct SumQueries {
  std::function<QString(const QString&range)> transactions, lines;
  QVariantList params;
};

// The sums read in ranges of ids over connections lent for the read: the groups the two
// queries give on the main connection. False (and nothing read) when none are lent or a part's
// read failed.
bool lentSums(Data::CWDatabase& db, const SumQueries& q, std::vector<SumRow>& transactions,
              std::vector<SumRow>& lines) {
  Data::LentRead lent(db, Data::LentRead::kAsPays, Data::LentRead::kGroupedSums);
  if (lent.empty()) return false;
  const int parts = lent.size();
  std::vector<Data::IdRange> txRanges, lineRanges;
  try {
    txRanges = lent.first().span(QStringLiteral("Transactions")).ranges(parts);
    lineRanges = lent.first().span(QStringLiteral("Splits")).ranges(parts);
  } catch (const Data::LentReadFailed&) {
    return false;
  }
  std::vector<std::vector<SumRow>> txParts(static_cast<size_t>(parts)),
      lineParts(static_cast<size_t>(parts));
  const bool read = lent.run([&](int k, Data::CWDatabase& c) {
    Data::addExactSum(c);
    const Data::ReadConnection on{c, true};
    const auto part = [&](const auto& query, const char* table, const Data::IdRange& range) {
      QVariantList params = q.params;
      const QString ids = range.sql(QStringLiteral("%1.ID").arg(QLatin1String(table)), params);
      return sumRows(on, query(ids), params);
    };
    txParts[size_t(k)] = part(q.transactions, "t", txRanges[size_t(k)]);
    lineParts[size_t(k)] = part(q.lines, "s", lineRanges[size_t(k)]);
  });
  if (!read) return false;
  transactions = joinedGroups(txParts);
  lines = joinedGroups(lineParts);
  return true;
}

struct Fetched {
  QHash<qint64, Sums> sums;              // transactions and split lines together
  std::vector<qint64> periodCategories;  // in the period: transactions first, then split lines
  QHash<qint64, Currency> transfers;     // net budget transfers into each category
};

Fetched fetch(Data::CWDatabase& db, const BudgetResult& r, const QList<qint64>& excluded) {
  Fetched f;
  const QDate from = r.rolloverApplies ? *r.rolloverStart : r.periodStart;
  QString notExcluded;
  if (!excluded.isEmpty()) {
    QStringList ids;
    for (qint64 id : excluded) ids << QString::number(id);
    notExcluded =
        QStringLiteral(" AND t.AccountID NOT IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
  }
  const QString rate = QString::fromLatin1(kRate);
  SumQueries q;
  q.params = {Platform::sqlDate(r.periodStart), Platform::sqlDate(from),
              Platform::sqlDate(r.periodEnd)};
  const QString window =
      QStringLiteral(" AND DATE(t.TransactionDate) >= ?2 AND DATE(t.TransactionDate) <= ?3");
  const QString joins = QStringLiteral(
      " LEFT JOIN Accounts a ON a.ID = t.AccountID LEFT JOIN Currencies c ON c.ID = "
      "a.CurrencyID");
  const auto totals = [&](const QString& table) {
    return totalColumn(table, QStringLiteral("Deposit"), rate) + QStringLiteral(" AS Deposits, ") +
           totalColumn(table, QStringLiteral("Withdrawal"), rate) +
           QStringLiteral(" AS Withdrawals");
  };
  // Split parents carry no category; their lines count below, by the parent's date and account.
  q.transactions = [=](const QString& range) {
    return QStringLiteral(
               "SELECT t.CategoryID AS Cat, DATE(t.TransactionDate) < ?1 AS Before, "
               "MIN(t.ID) AS First, ") +
           totals(QStringLiteral("t")) + QStringLiteral(" FROM Transactions t") + joins +
           QStringLiteral(" WHERE t.CategoryID IS NOT NULL") + QLatin1String(kNoTrade) + window +
           notExcluded + range + QStringLiteral(" GROUP BY Cat, Before");
  };
  // Lines of reminders have no transaction and never count.
  q.lines = [=](const QString& range) {
    return QStringLiteral(
               "SELECT s.CategoryID AS Cat, DATE(t.TransactionDate) < ?1 AS Before, "
               "MIN(s.ID) AS First, ") +
           totals(QStringLiteral("s")) +
           QStringLiteral(" FROM Splits s JOIN Transactions t ON t.ID = s.TransactionID") + joins +
           QStringLiteral(" WHERE s.TransactionID IS NOT NULL AND s.CategoryID IS NOT NULL") +
           window + notExcluded + range + QStringLiteral(" GROUP BY Cat, Before");
  };
  std::vector<SumRow> transactions, lines;
  if (!lentSums(db, q, transactions, lines)) {
    Data::addExactSum(db);
    const Data::ReadConnection main{db, false};
    transactions = sumRows(main, q.transactions(QString()), q.params);
    lines = sumRows(main, q.lines(QString()), q.params);
  }
  std::vector<std::pair<qint64, qint64>> fromTransactions, fromSplits;
  addSums(transactions, f.sums, &fromTransactions);
  addSums(lines, f.sums, &fromSplits);
  for (auto* list : {&fromTransactions, &fromSplits}) {
    std::sort(list->begin(), list->end());
    for (const auto& [first, cat] : *list)
      if (std::find(f.periodCategories.begin(), f.periodCategories.end(), cat) ==
          f.periodCategories.end())
        f.periodCategories.push_back(cat);
  }
  if (r.rolloverApplies) {
    // Transfers from the rollover start to the period's end: those of the period count too.
    Data::RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT SourceCategoryID AS Source, DestinationCategoryID AS Destination, "
                       "Amount FROM BudgetTransfers WHERE BudgetID = ? AND DATE(MovementDate) >= "
                       "? AND DATE(MovementDate) <= ?"),
        {r.budgetId, Platform::sqlDate(from), Platform::sqlDate(r.periodEnd)});
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
      const Currency amount =
          Currency::fromDouble(rs->Field(QStringLiteral("Amount")).DoubleValue());
      if (!rs->Field(QStringLiteral("Destination")).IsNull())
        f.transfers[rs->Field(QStringLiteral("Destination")).IntegerValue()] = plus(
            f.transfers.value(rs->Field(QStringLiteral("Destination")).IntegerValue()), amount);
      if (!rs->Field(QStringLiteral("Source")).IsNull())
        f.transfers[rs->Field(QStringLiteral("Source")).IntegerValue()] =
            minus(f.transfers.value(rs->Field(QStringLiteral("Source")).IntegerValue()), amount);
    }
  }
  return f;
}

// n / d of an amount, to the nearest ten-thousandth (halves away from zero).
Currency shareOf(Currency c, qint64 n, qint64 d) {
  if (d <= 0 || n <= 0) return Currency();
  const __int128 p = __int128(c.count()) * n;
  const __int128 q = ((p < 0 ? -p : p) * 2 + d) / (__int128(d) * 2);
  return Currency::ofExactTotal(p < 0 ? -q : q);
}

// Each calendar month's own amount over the days of [first, last] in that month, as a share
// of the month's days: whole months count whole, a week its days' part.
Currency monthsShare(const MonthAmounts& amounts, const QDate& first, const QDate& last) {
  Currency sum;
  if (!first.isValid() || !last.isValid() || last < first) return sum;
  for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1)) {
    const QDate from = std::max(m, first);
    const QDate to = std::min(m.addMonths(1).addDays(-1), last);
    sum = plus(
        sum, shareOf(amounts[size_t(m.month() - 1)], from.daysTo(to) + 1, qint64(m.daysInMonth())));
  }
  return sum;
}

// A month's amount over [first, last]: each calendar month the span touches counts the share of
// it that the span's days are of that month's days, so a week of a monthly budget is measured
// against a week's part of it (7/31 in January), whole months count whole, and a span's figure
// is the sum of its parts' (15 January to 14 February is 17/31 and 14/29 or 14/28).
Currency monthlyShare(Currency perMonth, const QDate& first, const QDate& last) {
  MonthAmounts amounts;
  for (Currency& a : amounts) a = perMonth;
  return monthsShare(amounts, first, last);
}

void finishRow(BudgetRow& row) {
  const Currency net = minus(row.budgeted, row.rollover);
  row.difference = minus(row.actual, net);
  row.percent = percentOf(row.actual, net);
}

// Sub-categories follow their parent: rows are ordered by their names from the top level
// down, each level compared ignoring case in the user's language, ties by id.
void sortByPath(std::vector<BudgetRow>& rows, const Accounts& accounts) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  collator.setNumericMode(false);
  std::vector<std::pair<QStringList, size_t>> keys;
  for (size_t i = 0; i < rows.size(); ++i) keys.push_back({accounts.path(rows[i].id), i});
  std::vector<size_t> order(rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const QStringList& pa = keys[a].first;
    const QStringList& pb = keys[b].first;
    for (qsizetype k = 0; k < std::min(pa.size(), pb.size()); ++k) {
      const int c = collator.compare(pa[k], pb[k]);
      if (c != 0) return c < 0;
    }
    if (pa.size() != pb.size()) return pa.size() < pb.size();
    return rows[a].id < rows[b].id;
  });
  std::vector<BudgetRow> sorted;
  sorted.reserve(rows.size());
  for (size_t i : order) sorted.push_back(rows[i]);
  rows = std::move(sorted);
}

// Below every run of two or more rows under one top-level parent, a row with the run's sums.
void addParentTotals(std::vector<BudgetRow>& rows, const Accounts& accounts) {
  std::vector<BudgetRow> out;
  size_t i = 0;
  while (i < rows.size()) {
    const qint64 key = accounts.ultimateParent(rows[i].id);
    size_t j = i + 1;
    while (j < rows.size() && accounts.ultimateParent(rows[j].id) == key) ++j;
    for (size_t k = i; k < j; ++k) out.push_back(rows[k]);
    if (j - i >= 2) {
      BudgetRow total;
      total.kind = BudgetRowKind::ParentTotal;
      total.id = key;
      total.expense = rows[i].expense;
      total.caption = accounts.caption(key) + QLatin1Char(' ') + Strings::kTotal();
      for (size_t k = i; k < j; ++k) {
        total.budgeted = plus(total.budgeted, rows[k].budgeted);
        total.actual = plus(total.actual, rows[k].actual);
        total.rollover = plus(total.rollover, rows[k].rollover);
        total.difference = plus(total.difference, rows[k].difference);
        total.ids << rows[k].id;
      }
      total.ids << key;
      total.percent = percentOf(total.actual, minus(total.budgeted, total.rollover));
      out.push_back(total);
    }
    i = j;
  }
  rows = std::move(out);
}

}  // namespace

qint64 BudgetMonthCount(const QDate& first, const QDate& last) {
  if (!first.isValid() || !last.isValid() || last < first) return 0;
  qint64 months =
      qint64(last.year() - first.year()) * 12 + qint64(last.month()) - qint64(first.month());
  if (first.addMonths(int(months)) > last) --months;
  return months + 1;
}

qint64 BudgetPeriodCount(const QDate& first, const QDate& last, qint64 period) {
  if (!first.isValid() || !last.isValid() || last < first) return 0;
  const auto weeks = [&] { return qint64(std::ceil((first.daysTo(last) + 1) / 7.02)); };
  switch (period) {
    case Monthly:
      return BudgetMonthCount(first, last);
    case Weekly:
      return weeks();
    case BiWeekly:
      return (weeks() + 1) / 2;
    case Annually:
      return (BudgetMonthCount(first, last) + 11) / 12;
    default:
      return 0;
  }
}

BudgetResult ComputeBudget(Data::CWDatabase& db, qint64 budgetId, const QDate& start,
                           const QDate& end) {
  BudgetResult r;
  tBeyond = false;
  r.budgetId = budgetId;
  r.periodStart = start;
  r.periodEnd = end;
  // No budget, or no period (a custom range never chosen): no figures.
  if (budgetId == -1 || !start.isValid() || !end.isValid()) return r;
  {
    Data::RecordSetPtr rs =
        db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Budgets WHERE ID = ?"), {budgetId});
    if (rs->AfterLastRow()) return r;
  }
  const BudgetDraft budget = LoadBudgetFields(db, budgetId);
  r.found = true;
  r.name = budget.name;
  r.period = budget.period;
  r.separateMonths = budget.separateMonths;
  r.rolloverStart = budget.rolloverStart;
  r.rolloverApplies = budget.rolloverStart && *budget.rolloverStart < start;
  r.periodCount = BudgetPeriodCount(start, end, r.period);
  const QDate beforeStart = start.addDays(-1);
  if (r.rolloverApplies)
    r.elapsedPeriods = BudgetPeriodCount(*r.rolloverStart, beforeStart, r.period);
  // One period's amount over a span: monthly budgets by the share of months the span is,
  // the others by whole periods.
  const auto over = [&](Currency perPeriod, const QDate& first, const QDate& last) {
    return r.period == Monthly ? monthlyShare(perPeriod, first, last)
                               : times(perPeriod, BudgetPeriodCount(first, last, r.period));
  };
  const Currency allowancePerPeriod =
      minus(Currency(), Currency::fromDouble(budget.unbudgetedExpenses));
  r.allowance = over(allowancePerPeriod, start, end);

  // Only whole account ids can name an account; other entries exclude nothing.
  QList<qint64> excluded;
  for (const QString& text : budget.excludeAccounts) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (ok) excluded << id;
  }

  const Accounts accounts(db);
  const std::vector<StoredItem> items = LoadBudgetItems(db, budgetId, r.separateMonths);
  r.itemCount = qint64(items.size());
  const Fetched data = fetch(db, r, excluded);
  auto sumsOf = [&](qint64 id) { return data.sums.value(id); };

  QSet<qint64> itemIds;
  for (const StoredItem& item : items) {
    itemIds.insert(item.categoryId);
    BudgetRow row;
    row.id = item.categoryId;
    row.ids = {item.categoryId};
    row.caption = accounts.caption(item.categoryId);
    row.expense = accounts.isExpenseItem(item.categoryId);
    MonthAmounts amounts = item.amounts;
    if (row.expense)
      for (Currency& a : amounts) a = minus(Currency(), a);
    row.budgeted =
        r.separateMonths ? monthsShare(amounts, start, end) : over(amounts[0], start, end);
    const Sums s = sumsOf(item.categoryId);
    row.actual = s.period;
    if (r.rolloverApplies) {
      const Currency elapsedBudget = r.separateMonths
                                         ? monthsShare(amounts, *r.rolloverStart, beforeStart)
                                         : over(amounts[0], *r.rolloverStart, beforeStart);
      row.rollover = plus(minus(s.before, elapsedBudget), data.transfers.value(item.categoryId));
    }
    finishRow(row);
    row.overBudget = row.expense && row.difference < Currency();
    const BudgetFolder folder = accounts.isAccount(item.categoryId) ? BudgetFolder::Transfer
                                : row.expense                       ? BudgetFolder::Expense
                                                                    : BudgetFolder::Income;
    r.folders[size_t(folder)].push_back(row);
  }

  for (size_t f = 0; f < r.folders.size(); ++f) {
    std::vector<BudgetRow>& rows = r.folders[f];
    sortByPath(rows, accounts);
    for (const BudgetRow& row : rows) {
      BudgetTotals& t = r.totals;
      Currency& budgeted = row.expense ? t.budgetedExpense : t.budgetedIncome;
      Currency& actual = row.expense ? t.actualExpense : t.actualIncome;
      Currency& rollover = row.expense ? t.rolloverExpense : t.rolloverIncome;
      budgeted = plus(budgeted, row.budgeted);
      actual = plus(actual, row.actual);
      rollover = plus(rollover, row.rollover);
      if (row.overBudget) ++r.overBudgetCount[f];
    }
    addParentTotals(rows, accounts);
  }

  if (r.allowance.count() != 0) {
    BudgetRow row;
    row.kind = BudgetRowKind::Unbudgeted;
    row.caption = Strings::kUnbudgetedExpenses();
    row.expense = true;
    row.budgeted = r.allowance;
    Currency before;
    for (auto it = data.sums.cbegin(); it != data.sums.cend(); ++it) {
      if (itemIds.contains(it.key()) || !accounts.isUnbudgetedExpense(it.key())) continue;
      row.actual = plus(row.actual, it->period);
      before = plus(before, it->before);
    }
    for (qint64 cat : data.periodCategories)
      if (!itemIds.contains(cat) && accounts.isUnbudgetedExpense(cat)) row.ids << cat;
    if (r.rolloverApplies)
      row.rollover = minus(before, over(allowancePerPeriod, *r.rolloverStart, beforeStart));
    finishRow(row);
    row.overBudget = row.difference < Currency();
    r.totals.budgetedExpense = plus(r.totals.budgetedExpense, row.budgeted);
    r.totals.actualExpense = plus(r.totals.actualExpense, row.actual);
    r.totals.rolloverExpense = plus(r.totals.rolloverExpense, row.rollover);
    if (row.overBudget) ++r.overBudgetCount[size_t(BudgetFolder::Expense)];
    r.folders[size_t(BudgetFolder::Expense)].push_back(row);
  }
  r.left = r.totals.differenceExpense();
  r.beyondMoney = tBeyond;
  return r;
}

}  // namespace Budgets
