/*
 * Draws the expenses pie and the net-worth trend, fills the labels around them and returns the
 * picture. Both work in two stages: figures are computed from the database into the caller's
 * state, then drawn from that state, and a redraw skips the first stage when the state already
 * holds figures. The pie groups, filters and orders its figures on every draw and keeps ids and
 * hit shapes for later clicks, while the trend keeps finished series per month end. Spending is
 * negative in the figures, and the pie turns it positive to size its sectors.
 */
#include "reports/ReportCharts.h"

#include <sqlite3.h>

#include <algorithm>

#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/shapes/Shapes.h"
#include "reports/ReportPeriods.h"
#include "ui/AccountFigures.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/controls/Labels.h"

namespace Reporting {

namespace {

using Platform::Currency;

struct BaseCurrency {
  QString prefix, suffix;
  qint64 decimals = 0;
};

// Without a base currency row the texts stay empty and the decimals 0, so amounts are still
// formatted.
BaseCurrency baseCurrency(Data::CWDatabase& db) {
  BaseCurrency base;
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT Prefix, Suffix, Decimals FROM Currencies WHERE BaseCurrency = 1"));
  if (!rs->AfterLastRow()) {
    base.prefix = rs->Field(QStringLiteral("Prefix")).StringValue();
    base.suffix = rs->Field(QStringLiteral("Suffix")).StringValue();
    base.decimals = rs->Field(QStringLiteral("Decimals")).IntegerValue();
  }
  rs->Close();
  return base;
}

// A figure of the base currency; one at the money type's ends (a sum or a double past it) says
// it is beyond the type.
QString moneyText(Currency amount, const BaseCurrency& base) {
  return MoneyText::totalText(amount, [&](Currency c) {
    return UI::FormatAmount(c, false, base.decimals, base.prefix, base.suffix);
  });
}

// Zero counts as credit; an amount below zero takes the debit colour.
QColor amountColour(Currency amount, bool dark) {
  const Preferences::Color c =
      amount < Currency() ? (dark ? Preferences::DebitColorDark : Preferences::DebitColor)
                          : (dark ? Preferences::CreditColorDark : Preferences::CreditColor);
  return Preferences::ToQColor(c);
}

void setAmountLabel(Platform::Label* label, const QString& text, Currency amount, bool dark) {
  if (!label) return;
  label->setText(text);
  label->TextColor(amountColour(amount, dark));
}

// The period a list of ranges covers, from the start of the last to the end of the first.
QString periodText(const QStringList& ranges) {
  // Relies on the newest range coming first: "C:D" then "A:B" gives "A:D". An empty list gives an
  // empty text.
  if (ranges.isEmpty()) return {};
  const QString start = ranges.last().section(u':', 0, 0);
  const QString end = ranges.first().section(u':', 1, 1);
  return start + u':' + end;
}

// Subtotal 2 means the key is a payee; under the others it is a category. A key without a name
// gets the blank caption, so its sector still has a label.
QString sectorName(Data::CWDatabase& db, qint64 subtotal, qint64 key) {
  QString name = subtotal == 2 ? db.GetPayeeName(key) : db.GenerateCategoryName(key);
  return name.isEmpty() ? Strings::kBlank() : name;
}

}  // namespace

QImage ExpensesChart(Data::CWDatabase& db, const ExpensesChartInput& input,
                     const ChartLabels& labels, ExpensesChartState& state, bool reuse,
                     const ChartLook& look) {
  const QString period = periodText(input.dateRanges);
  const auto [start, end] = SplitDateRange(period);
  // A reuse with nothing kept computes after all, so the figures are present in everything that
  // follows.
  const bool computed = !reuse || !state.figures;
  if (computed) {
    // Dropped before the query runs: should it throw, no old figures remain that a later reuse
    // could draw under the new input.
    state.figures.reset();
    CashFlowQuery query;
    query.setRange(period);
    query.subtotal = int(input.subtotal);
    query.accounts = input.accounts;
    query.payees = input.payees;
    query.categories = input.categories;
    query.expensesOnly = true;
    query.keepParentCategory = true;
    query.tagIds = input.tagIds;
    query.leaveOutInnerTransfers = input.leaveOutInnerTransfers;
    const CashFlowResult result = DetermineCashFlow(db, query);
    state.figures = ExpenseFigures{result.keys, result.totals, result.expense};
    // Kept with the figures because their keys mean payees or categories according to it; a redraw
    // groups and names by this value, not by the one in its input.
    state.figuresSubtotal = input.subtotal;
  }
  const qint64 subtotal = state.figuresSubtotal;

  // Grouped by top-level category for the parent subtotal.
  QList<qint64> groupedKeys;
  // The hash has no order of its own, so groupedKeys records the order in which groups are first
  // met.
  QHash<qint64, Currency> grouped;
  for (qint64 key : state.figures->keys) {
    const qint64 k = subtotal == 1 ? db.GetUltimateParentID(key) : key;
    // Must come before the lookup below, which inserts the key. With categories 5 and 6 under
    // parent 2 and totals of -30 and -20, key 2 is listed once and sums to -50.
    if (!grouped.contains(k)) groupedKeys.append(k);
    Currency& sum = grouped[k];
    sum = Currency::saturatingAdd(sum, state.figures->totals.value(key));
  }

  // These lists are appended to below, so a redraw has to start from empty ones or ids would no
  // longer match their sectors.
  state.sectorIds.clear();
  state.otherIds.clear();
  state.sectorTitles.clear();
  const BaseCurrency base = baseCurrency(db);
  QList<qint64> keys;
  QList<double> amounts;
  for (qint64 key : groupedKeys) {
    const Currency total = grouped.value(key);
    if (total >= Currency()) continue;  // refunds beyond spending: not spending to draw
    // Grows in step with amounts, as the sector order below consists of indexes that are used on
    // keys.
    keys.append(key);
    amounts.append(total.toDouble());
  }
  const Charts::PieSectorOrder order = Charts::orderPieSectors(amounts, 23);
  Charts::PieChartOptions options;
  options.canvas = input.canvas;
  const auto label = [&](const QString& name, Currency amount) {
    return name + QStringLiteral(": ") +
           MoneyText::totalText(
               amount, [&](Currency c) { return UI::FormatAmount(c, false, base.decimals); });
  };
  // Ids, values and labels are appended together, so position k in each belongs to sector k.
  for (int index : order.singles) {
    const qint64 key = keys[index];
    const Currency total = grouped[key];
    state.sectorIds.append(key);
    options.values.append(std::abs(total.toDouble()));
    options.labels.append(label(sectorName(db, subtotal, key), total));
  }
  // "Other" adds a value and a label but no entry to sectorIds, so its number equals the size of
  // that list: after 23 single sectors it is sector 23. DetailRequestForSector tells it apart by
  // that.
  if (!order.other.isEmpty()) {
    Currency sum;
    for (int index : order.other) {
      sum = Currency::saturatingAdd(sum, grouped[keys[index]]);
      state.otherIds.append(keys[index]);
    }
    options.values.append(std::abs(sum.toDouble()));
    options.labels.append(label(Strings::kOther(), sum));
  }
  state.sectorTitles = options.labels;
  // Labels the chart has no room for go with their sectors' smallest (their tooltips stay), at
  // the chart's own type size.
  state.chart = Charts::PieChart::drawFitted(options, options.labelFontSize);
  // Has to follow each drawing, since the shapes belong to the picture just made; a redraw at
  // another size moves them.
  ParsePieChart(state.chart.imageMapText(), state.polys, state.rects);

  if (labels.title) {
    if (!input.reportName.isEmpty())
      labels.title->SetText(input.reportName);
    else
      labels.title->setText(UI::SmartTitleCase(Strings::kExpensesChart()));
  }
  if (labels.date)
    labels.date->setText(UI::SafeShortDate(start) + u' ' + Strings::kTo() + u' ' +
                         UI::SafeShortDate(end));
  // A redraw keeps the total it showed: the kept figures are the spending drawn, the total is
  // the same sum.
  if (labels.total) {
    const Currency total = state.figures->expenseTotal;
    setAmountLabel(labels.total, moneyText(total, base), total, look.dark);
  }
  return state.chart.image();
}

// The account ids stand in three IN lists, all filled from the same marks.
std::optional<QDate> GetOldestTransactionDate(Data::CWDatabase& db, const QList<qint64>& accounts) {
  if (accounts.isEmpty()) return std::nullopt;
  QStringList marks;
  QVariantList ids;
  for (qint64 id : accounts) {
    marks << QStringLiteral("?");
    ids << id;
  }
  const QString in = marks.join(u',');
  // Own rows, transfers in, and split lines sent to the account all move its balance.
  const QString sql =
      QStringLiteral(
          "SELECT MIN(d) FROM (SELECT MIN(TransactionDate) AS d FROM Transactions WHERE AccountID "
          "IN (%1) UNION ALL SELECT MIN(TransactionDate) FROM Transactions WHERE CategoryID IN "
          "(%1) UNION ALL SELECT MIN(t.TransactionDate) FROM Splits s JOIN Transactions t ON t.ID "
          "= s.TransactionID WHERE s.CategoryID IN (%1))")
          .arg(in);
  // One set of ids per IN list: two accounts make six marks and six values.
  QVariantList params = ids + ids + ids;
  std::optional<QDate> oldest;
  db.SQLStepSafe(sql, params, [&](sqlite3_stmt* st) {
    // MIN over no rows still returns one row, holding null; the result then stays empty.
    if (sqlite3_column_type(st, 0) == SQLITE_NULL) return;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The first ten characters are the date, so a time behind it does not spoil the reading. A
    // text that is no date leaves the result empty.
    const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) oldest = d;
  });
  return oldest;
}

// Sums quantity times price over the account's investment rows, with the sign chosen by the
// action. At a price of 5, a row of action 0 with quantity 10 and one of action 1 with quantity 4
// give 50 - 20 = 30.
double HoldingsValue(Data::CWDatabase& db, qint64 accountId) {
  double h = 0;
  db.SQLStepSafe(
      QStringLiteral("SELECT t.InvestmentAction, t.InvestmentQuantity, i.Price FROM Transactions "
                     "t LEFT JOIN Investments i ON i.ID = t.InvestmentID WHERE t.AccountID = ? "
                     "AND t.InvestmentTransaction = 1"),
      {accountId}, [&](sqlite3_stmt* st) {
        const double q = sqlite3_column_double(st, 1);
        // The left join keeps rows without a matching investment; they have no price and add
        // nothing.
        const double p =
            sqlite3_column_type(st, 2) == SQLITE_NULL ? 0.0 : sqlite3_column_double(st, 2);
        switch (sqlite3_column_int64(st, 0)) {
          case 0:
          case 3:
          case 5:
          case 10:
            h += q * p;
            break;
          case 1:
          case 4:
          case 11:
            h -= q * p;
            break;
          default:
            break;
        }
      });
  return h;
}

QImage NetWorthChart(Data::CWDatabase& db, QSize canvas, const ChartLabels& labels,
                     const QList<qint64>& accounts, NetWorthChartState& state, bool redrawOnly,
                     const ChartLook& look, const QDate& today) {
  // On a redraw with kept series, the accounts and today's date passed in are not used.
  if (!redrawOnly || state.monthEnds.isEmpty()) {
    // Months back: from the oldest transaction's month, at most eleven.
    int n = 11;
    if (const std::optional<QDate> oldest = GetOldestTransactionDate(db, accounts)) {
      n = 0;
      QDate c(today.year(), today.month(), 1);
      // Steps back a month at a time: from March to an oldest date in January n becomes 2, giving
      // three month ends. The stop at 11 caps a long history and also ends the loop when the
      // oldest date lies after today's month, which stepping back would never reach.
      while (!(c.year() == oldest->year() && c.month() == oldest->month())) {
        if (++n == 11) break;
        c = c.addMonths(-1);
      }
    }
    // Clears the old series first, as the months below are appended.
    state = NetWorthChartState();
    state.accounts = accounts;
    struct Account {
      qint64 id;
      qint64 type;
      Currency holdings;
      QList<Currency> balances;  // at each month end
    };
    QList<Account> rows;
    {
      QStringList marks;
      QVariantList ids;
      for (qint64 id : accounts) {
        marks << QStringLiteral("?");
        ids << id;
      }
      // With no accounts the query is skipped and rows stays empty; the months are then drawn with
      // zeros.
      if (!ids.isEmpty())
        db.SQLStepSafe(
            QStringLiteral("SELECT ID, Type FROM Accounts WHERE ID IN (%1)").arg(marks.join(u',')),
            ids, [&](sqlite3_stmt* st) {
              rows.append({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1), {}, {}});
            });
    }
    const QList<QDate> ends = Charts::monthEnds(today, n + 1);
    UI::AccountFigures figures(db);
    for (Account& a : rows) {
      // Worked out once per account, so the same holdings figure goes into each month end; the
      // balances are what vary by month.
      if (a.type == Data::kInvestment) a.holdings = Currency::fromDouble(HoldingsValue(db, a.id));
      // Indexed by month below, so the balances must match the dates in ends one for one.
      a.balances = db.GetAccountBalancesAt(a.id, ends);
    }
    for (qsizetype m = 0; m < ends.size(); ++m) {
      const QDate& e = ends[m];
      // The lines are drawn in doubles, so a worth beyond the money type still draws where it
      // is; the figures shown are exact or say they are beyond the type.
      double assets = 0, liabilities = 0;
      for (const Account& a : rows) {
        const std::optional<Currency> exact =
            figures.WorthInBaseCurrency(a.id, a.balances[m], a.holdings);
        // The fallback does the conversion in doubles: a balance of 80 and holdings of 20 at a
        // base rate of 2 give 50.
        const double worth = exact ? exact->toDouble()
                                   : (a.balances[m].toDouble() + a.holdings.toDouble()) /
                                         figures.BaseRate(a.id);
        // The type alone decides the side, not the sign: an overdrawn bank account lowers the
        // assets. A type not named here counts as a liability.
        switch (a.type) {
          case Data::kBank:
          case Data::kCash:
          case Data::kOtherAsset:
          case Data::kInvestment:
            assets += worth;
            break;
          default:
            liabilities += worth;
            break;
        }
      }
      state.monthEnds.append(e);
      state.debtData.append(liabilities);
      state.assetsData.append(assets);
      // Added, not subtracted, because liabilities carry their own sign: assets of 100 and
      // liabilities of -30 give 70.
      state.netWorthData.append(assets + liabilities);
    }
  }

  const QColor debit =
      Preferences::ToQColor(look.dark ? Preferences::DebitColorDark : Preferences::DebitColor);
  const QColor credit =
      Preferences::ToQColor(look.dark ? Preferences::CreditColorDark : Preferences::CreditColor);
  // QColor ignores the alpha of a QRgb given this way, so these values without alpha bytes are
  // opaque.
  const QColor text = QColor(QRgb(look.dark ? 0xAAAAAA : 0x000000));
  const BaseCurrency base = baseCurrency(db);
  Charts::LineChartOptions o;
  o.canvas = canvas;
  o.dates = state.monthEnds;
  for (const QDate& e : state.monthEnds) o.xLabels.append(UI::GetMonthName(e.month()).left(3));
  o.textColour = text;
  o.axisColour = QColor(QRgb(look.dark ? 0xAAAAAA : 0xE7E9ED));
  o.gridColour = QColor(QRgb(0xE7E9ED));
  o.legendAt = QPoint(110, 90);
  o.numberFormat = Charts::localeNumberFormat(UI::GetThousandsSeparator(), UI::GetDecimalPoint());
  // Captures the currency by value, so the function does not depend on a local of this call once
  // it is stored in the options.
  o.valueText = [base](double v) { return moneyText(Currency::fromDouble(v), base); };
  // The oldest month picks the colour handed over for the net-worth line; a start at exactly zero
  // takes the credit colour.
  const bool startsNegative = !state.netWorthData.isEmpty() && state.netWorthData.first() < 0;
  Charts::LineDataSet netWorth{state.netWorthData, startsNegative ? debit : credit,
                               Strings::kNetWorth(), true, QColor(Qt::black)};
  Charts::LineDataSet debts{state.debtData, debit, Strings::kLiabilities(), false, std::nullopt};
  Charts::LineDataSet assets{state.assetsData, credit, Strings::kAssets(), false, std::nullopt};
  o.dataSets = {debts, assets, netWorth};
  state.chart = Charts::LineChart::draw(o);

  if (labels.title)
    labels.title->setText(UI::SmartTitleCase(Strings::kNetWorthChartLast12Months()));
  // Emptied so that a text set earlier does not stay beside this chart.
  if (labels.date) labels.date->setText(QString());
  // The newest month end is last in each series; an empty series reads as zero.
  const auto last = [](const QList<double>& v) {
    return Currency::fromDouble(v.isEmpty() ? 0.0 : v.last());
  };
  const auto totalLabel = [&](Platform::Label* label, const QString& caption, Currency amount) {
    setAmountLabel(label, caption + QStringLiteral(": ") + moneyText(amount, base), amount,
                   look.dark);
  };
  // The three totals come from the kept series, so after a redraw they still agree with the lines.
  totalLabel(labels.total, Strings::kAssets(), last(state.assetsData));
  totalLabel(labels.total2, Strings::kLiabilities(), last(state.debtData));
  totalLabel(labels.total3, Strings::kNetWorth(), last(state.netWorthData));
  return state.chart.image();
}

}  // namespace Reporting
