// The rows of a balance forecast as values: the account's recorded transactions, cleared or
// not, and its reminder occurrences, each counted while ticked, each with its signed amount in
// Money rounded to the decimals it is shown with. The order, the
// running balance and the chart's day series are pure functions of these rows.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/charts/ChartStyle.h"
#include "platform/currency/Currency.h"

namespace Forecast {

using Platform::Currency;

enum class RowKind { Recorded, Uncleared, Reminder };

struct ForecastRow {
  RowKind kind = RowKind::Reminder;
  QDate date;
  QString payee, number, category, memo;
  // The signed effect on the account: a withdrawal below 0, a deposit above. `deposit` says in
  // which column it stands (a zero amount keeps its column).
  Currency amount;
  bool deposit = false;
  bool hasAmount = true;
  qint64 decimals = -1;  // of the amount's text; -1 the base currency's
  bool included = true;
  // The register's row tag of a recorded row ("123", "123;45"); empty for the others.
  QString tag;
  qint64 transactionId = 0;
  qint64 reminderId = 0;

  // A row's balance effect; none while unticked.
  Currency effect() const { return included && hasAmount ? amount : Currency(); }
};

// An amount rounded half away from zero to the decimals it is shown with (-1: the base
// currency's, `baseDecimals`), so the balance adds what the list shows.
Currency RoundToShown(Currency amount, qint64 decimals, qint64 baseDecimals);

// The list's order: by date; on one date deposits before withdrawals, then a number that is
// not numeric before one that is (numbers by value), then the transaction id (none counts as 0).
bool RowBefore(const ForecastRow& a, const ForecastRow& b);
void SortRows(std::vector<ForecastRow>& rows);

// The running balance after each row: the start value (the balance before the first row) plus
// the effects of the ticked rows up to and including it, summed as the account's balance sums
// them: an amount beyond the type counts as the end it was read at, and a balance at or past
// an end is beyond the type (Currency::ofExactTotal), so the last row shows the balance.
std::vector<Currency> RunningBalances(const std::vector<ForecastRow>& rows, Currency start);

// The chart's points: one per day from `first` to `last` (each day showing the balance after
// its last row, a day without rows the day before's, days before any row the balance before
// the range, so rows before `first` count as they do in the list), thinned to at most 50
// points by dropping every third from the end, the first and last day always kept. The labels
// carry the year when the range runs into another year.
struct ChartSeries {
  QList<QDate> dates;
  QStringList labels;
  QList<double> balances;
  QList<double> zeros;
};
inline constexpr int kMaxChartPoints = 50;
// The labels follow `shortDateFormat`, the user's short date as a Qt date format.
ChartSeries DaySeries(const std::vector<ForecastRow>& rows, const std::vector<Currency>& balances,
                      Currency start, const QDate& first, const QDate& last,
                      const QString& shortDateFormat);
// Removes every third point from the second-to-last down to the second, pass after pass,
// until at most kMaxChartPoints remain.
void Thin(ChartSeries& series);

// The chart's range: the forecast's period, from its start date to its end date, so the days
// asked for fill the chart however long the account's history. Without a period (either date
// invalid, or the end before the start) the list's first row to its last, whatever the rows'
// kinds and ticks. Invalid dates without either (the window then draws today's single point).
struct DayRange {
  QDate first, last;
};
DayRange ChartRange(const std::vector<ForecastRow>& rows, const QDate& start = {},
                    const QDate& end = {});

// The user's short date format without its year and the marks around it, the day and month
// in their own order: "dd.MM.yy" gives "dd.MM", "yyyy-MM-dd" "MM-dd", "M/d/yy" "M/d". A format
// without a year, or with nothing else, is answered as it is.
QString DayMonthFormat(const QString& shortDateFormat);
// The axis label of a day in the user's short date format: without the year ("05.03", "3/5")
// unless asked for, then the short date whole.
QString DateDisplay(const QDate& date, const QString& shortDateFormat, bool withYear = false);

// The number format of the chart's amounts, as the amounts in the list are written: grouped by
// the locale's own mark (a blank such as U+202F is a mark too; none where the locale does not
// group) and with its decimal mark, which "." would make a group mark in a locale grouping
// with ".".
Charts::NumberFormat AxisNumberFormat(const QString& groupMark, const QString& decimalMark);

// The window's first height: `design` high with its list `listDesign` high, grown until the
// list holds `listWanted` (its header, kFirstListRows rows and the sideways scroll bar) as far
// as `room` (the screen's free height, the frame's allowance taken off) allows, the chart
// keeping its height; never below the design.
inline constexpr int kFirstListRows = 10;
int FirstWindowHeight(int design, int listDesign, int listWanted, int room);

// The window's first width: `design` wide, or as wide as its list's rows need (`listWanted`:
// their figures and texts whole, the list's frame and scroll bar included; the list spans the
// window) within `room` (the screen's free width, the frame's borders taken off) less the
// margin a grown window keeps free, as the main window's first width is.
int FirstWindowWidth(int design, int listWanted, int room);

}  // namespace Forecast
