// What a report is asked for: the type, the period and its date ranges, the filters with their
// ids, the subtotal, the budget and the name. Built from a window's filter state when Generate
// is pressed; the window keeps the one of the report it shows, for redraws, drill-down, saving
// and e-mail.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace Reporting {

struct ReportRequest {
  qint64 type = -1;
  qint64 period = -1;
  qint64 subtotal = 0;
  bool excludeTransfers = false;
  // Ids of the checked rows, top to bottom; a checked <Blank> row gives 0, the group rows
  // (<All>, <Tax-related>) give nothing.
  QList<qint64> accounts;
  QList<qint64> categories;
  QList<qint64> payees;
  QList<qint64> tagIds;
  // One "start:end" text per report column, newest first.
  QStringList dateRanges;
  // The custom dates the period chooser stored, whatever the period: the range (its end is
  // also the custom day) and the second of two ranges.
  QDate startDate, endDate;
  QDate startDate2, endDate2;
  QString name;
  bool taxRelated = false;
  // The categories the builders take: without the account ids (transfers) when transfers are
  // left out.
  QList<qint64> filteredCategories;
  // The group rows that were checked, which a saved report keeps as "all" or "tax-related".
  bool allAccounts = false, allCategories = false, allPayees = false, allTags = false;
  bool taxRelatedCategories = false;
  // The budget report's budget; -1 for none.
  qint64 budgetId = -1;

  bool operator==(const ReportRequest&) const = default;
};

}  // namespace Reporting
