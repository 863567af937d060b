#include "reports/ReportDrillDown.h"

#include <QRegularExpression>

namespace Reporting {

qint64 LeadingId(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^-?[0-9]+"));
  const QRegularExpressionMatch m = number.match(text);
  return m.hasMatch() ? m.captured().toLongLong() : 0;
}

std::optional<SummaryRequest> DetailRequestForRow(
    const QList<RowField>& row, const SummaryRequest& shown, bool comparison,
    const std::function<bool(qint64 parent, qint64 id)>& isChildOfCategory,
    const QString& clickedField) {
  // A comparison's amount cell (or its hidden tag) names its column; the column's tag field
  // carries the column's range.
  static const QRegularExpression cell(QStringLiteral("^Comparison\\.F([0-9]{2})(Tag)?$"));
  const QRegularExpressionMatch clickedCell = cell.match(clickedField);
  const QString columnTag = clickedCell.hasMatch()
                                ? QStringLiteral("Comparison.F") + clickedCell.captured(1) +
                                      QStringLiteral("Tag")
                                : QString();
  QString columnRange;
  qint64 subCategory = -1, category = -1, payee = -1;
  QStringList ranges;
  QList<qint64> rowTags;
  EntrySide side = EntrySide::Both;
  for (const RowField& field : row) {
    QStringList parts = field.text.split(u';');
    // A row of a key without a kind of its own names its side last.
    const bool summaryId = field.fieldName == QLatin1String("CashFlowSummary.CategoryID") ||
                           field.fieldName == QLatin1String("CashFlowSummary.SubCategoryID");
    if (summaryId && parts.size() > 2)
      if (const std::optional<EntrySide> named = SideOfField(parts.last())) {
        side = *named;
        parts.removeLast();
      }
    if (field.fieldName == QLatin1String("CashFlowSummary.CategoryID")) {
      category = LeadingId(field.text);
      if (!field.text.isEmpty() && parts.size() > 1) ranges << parts[1];
    } else if (field.fieldName == QLatin1String("CashFlowSummary.SubCategoryID")) {
      subCategory = LeadingId(field.text);
      // A total row: whatever else it holds, it opens nothing.
      if (subCategory == -1) return std::nullopt;
      if (!field.text.isEmpty()) {
        if (parts.size() > 1) ranges << parts[1];
        if (parts.size() == 3) rowTags << LeadingId(parts[2]);
      }
    } else if (field.fieldName == QLatin1String("Comparison.F01Tag")) {
      subCategory = LeadingId(field.text);
      // Outside its amount cells a comparison row spans every compared period.
      ranges = shown.dateRanges;
    }
    if (comparison && field.fieldName == columnTag && parts.size() > 1) columnRange = parts[1];
    if (field.fieldName == QLatin1String("CashFlowSummary.PayeeID")) {
      payee = LeadingId(field.text);
      if (!field.text.isEmpty() && parts.size() > 1) ranges << parts[1];
    }
  }
  if (comparison && subCategory == -1) return std::nullopt;
  if (!columnRange.isEmpty()) ranges = {columnRange};

  SummaryRequest detail;
  detail.dateRanges = ranges;
  detail.subtotal = 0;
  detail.accounts = shown.accounts;
  detail.name = shown.name;
  detail.tagIds = shown.subtotal == 3 ? rowTags : shown.tagIds;
  if (comparison && shown.subtotal == 2) {
    // A comparison by payee has a payee on each row, not a category.
    payee = subCategory;
    subCategory = category = -1;
  } else if (comparison && shown.subtotal == 3) {
    // A comparison by tag has a tag on each row: the report's categories with that tag.
    detail.categories = shown.categories;
    detail.payees = shown.payees;
    detail.tagIds = {subCategory};
    return detail;
  }
  if (subCategory != -1 && shown.subtotal != 2) {
    detail.categories = {subCategory};
    detail.payees = shown.payees;
    detail.side = side;
  } else if (category != -1 && shown.subtotal != 2) {
    for (qint64 id : shown.categories)
      if (id == category || isChildOfCategory(category, id)) detail.categories << id;
    detail.payees = shown.payees;
    detail.side = side;
  } else if (payee != -1) {
    detail.payees = {payee};
    detail.categories = shown.categories;
  } else {
    return std::nullopt;
  }
  return detail;
}

}  // namespace Reporting

namespace Reporting {

SummaryRequest DetailRequestForSector(
    qint64 sector, const QList<qint64>& sectorIds, const QList<qint64>& otherIds,
    const SummaryRequest& chart, const QString& title,
    const std::function<bool(qint64 parent, qint64 id)>& isChildOfCategory) {
  const bool other = sector >= sectorIds.size();
  const QList<qint64> ids = other ? otherIds : QList<qint64>{sectorIds[sector]};
  SummaryRequest detail;
  detail.dateRanges = chart.dateRanges;
  detail.subtotal = chart.subtotal;
  detail.accounts = chart.accounts;
  detail.tagIds = chart.tagIds;
  detail.name = title;
  // The pie draws the entries counted as expenses alone: an uncategorised or transfer sector
  // opens those, not the deposits beside them, so the detail adds up to the sector.
  detail.side = EntrySide::Expense;
  switch (chart.subtotal) {
    case 0:
      detail.categories = ids;
      detail.payees = chart.payees;
      break;
    case 1:
      // Each gathered parent appends its own matches, so a category below two of them is
      // listed twice; the detail reads the list as a set.
      for (qint64 parent : ids)
        for (qint64 c : chart.categories)
          if (c == parent || isChildOfCategory(parent, c)) detail.categories.append(c);
      detail.payees = chart.payees;
      break;
    default:
      detail.payees = ids;
      detail.categories = chart.categories;
      break;
  }
  return detail;
}

}  // namespace Reporting
