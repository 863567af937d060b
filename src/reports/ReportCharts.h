// The two chart reports: the expenses pie of one period (one sector per category, parent
// category or payee, the biggest expense first, past the 23rd gathered into "Other") and the
// net-worth trend of up to twelve month ends. Each draws into a picture twice the canvas size,
// fills the chart page's labels and keeps what its canvas needs (figures, ids, hit shapes,
// titles, series) in the state its caller owns: one per window and page, so one window's
// redraw never shows another window's figures.
#pragma once

#include <QDate>
#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>
#include <optional>

#include "platform/charts/LineChart.h"
#include "platform/charts/PieChart.h"
#include "reports/CashFlow.h"
#include "reports/PieChartMap.h"

class AmpersandSafeLabel;
namespace Data {
class CWDatabase;
}
namespace Platform {
class Label;
}

namespace Reporting {

// The labels around a chart; any may be absent.
struct ChartLabels {
  AmpersandSafeLabel* title = nullptr;
  Platform::Label* date = nullptr;
  Platform::Label* total = nullptr;
  Platform::Label* total2 = nullptr;
  Platform::Label* total3 = nullptr;
};

struct ChartLook {
  bool dark = false;
};

// The spending figures the pie draws: the cash-flow engine's expenses-only totals by key, in the
// order first met, and the expense total.
struct ExpenseFigures {
  std::vector<qint64> keys;
  QHash<qint64, Platform::Currency> totals;
  Platform::Currency expenseTotal;
};

struct ExpensesChartState {
  // The figures of the last computation, for a redraw at another size.
  std::optional<ExpenseFigures> figures;
  qint64 figuresSubtotal = 0;
  // The id of sector k at position k (at most 23); the ids gathered into "Other".
  QList<qint64> sectorIds;
  QList<qint64> otherIds;
  QList<Poly> polys;
  QList<rect2> rects;
  // The tooltip title of each sector.
  QStringList sectorTitles;
  Charts::PieChart chart;
};

struct ExpensesChartInput {
  QSize canvas;
  QStringList dateRanges;
  qint64 subtotal = 0;
  QList<qint64> accounts, payees, categories, tagIds;
  QString reportName;
  // The reports page's chart: a transfer between two of the accounts is no spending.
  bool leaveOutInnerTransfers = false;
};

// The expenses pie. With reuse and figures kept, it draws them again without reading the file;
// otherwise it computes them. Only spending is drawn: entries whose net total is 0 or above
// (refunds beyond spending) have no sector, and sectors are sized by the amount spent.
QImage ExpensesChart(Data::CWDatabase& db, const ExpensesChartInput& input,
                     const ChartLabels& labels, ExpensesChartState& state, bool reuse,
                     const ChartLook& look);

// The oldest transaction date of the accounts: their own rows, transfers into them and split
// lines sent to them. Nothing when none.
std::optional<QDate> GetOldestTransactionDate(Data::CWDatabase& db, const QList<qint64>& accounts);

struct NetWorthChartState {
  // Per month shown, oldest first, with the month ends they belong to.
  QList<QDate> monthEnds;
  QList<double> debtData, assetsData, netWorthData;
  QList<qint64> accounts;
  // The chart drawn last, for the pointer's track line.
  Charts::LineChart chart;
};

// The net-worth trend: assets, liabilities and net worth of the accounts at the ends of the
// months from the oldest transaction's month (at most eleven back) to the current one. A
// redraw draws the kept series and month ends at the canvas size; a redraw with nothing kept
// draws afresh.
QImage NetWorthChart(Data::CWDatabase& db, QSize canvas, const ChartLabels& labels,
                     const QList<qint64>& accounts, NetWorthChartState& state, bool redrawOnly,
                     const ChartLook& look, const QDate& today);

// Holdings of an investment account at today's price: bought, reinvested, covered and shares in
// add their quantity, sold, short sold and shares out take it off.
double HoldingsValue(Data::CWDatabase& db, qint64 accountId);

}  // namespace Reporting
