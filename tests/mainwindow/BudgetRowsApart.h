// Whether the budget list's rows read apart as drawn: each category as its column shows it (cut
// to the column with "…" as the list draws it, in its row's weight), no two rows of different
// names reading alike; and where the list scrolls sideways, whether the categories hold no more
// than what tells them apart, the bar its least and each figure its widest.
#pragma once

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMap>
#include <cmath>

#include "entities/budgets/BudgetColumns.h"
#include "mainwindow/pages/BudgetPage.h"
#include "ui/ColumnMeasure.h"
#include "ui/controls/CustomListBox.h"

namespace BudgetRows {

// A category as the list draws it.
inline QString shownName(const CustomListBox& list, int row, int column) {
  const QString text = list.CellRef(row, column);
  QFont font = list.listFont();
  if (list.HasCustomTextSize && list.CustomTextSize > 0)
    font.setPointSize(int(list.CustomTextSize));
  font.setBold(list.Bold() || list.CellBold(row, column));
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  const int edges = list.CellWidthNeeded(row, column, size) -
                    int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
  const int room = list.TextRoom(row, column) - edges;
  return QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
}

// Rows of different categories that read alike, as "shown: name | name".
inline testing::AssertionResult readApart(const CustomListBox& list, int column) {
  QMap<QString, QString> byShown;
  QStringList alike;
  for (int row = 0; row < list.RowCount(); ++row) {
    const QString name = list.CellRef(row, column);
    if (list.RowIsFolder(row) || name.isEmpty()) continue;
    const QString shown = shownName(list, row, column);
    const auto it = byShown.constFind(shown);
    if (it != byShown.constEnd() && *it != name)
      alike << QStringLiteral("%1: %2 | %3").arg(shown, *it, name);
    else
      byShown.insert(shown, name);
  }
  if (alike.isEmpty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << alike.size() << " alike, among them "
                                     << alike.mid(0, 4).join(QStringLiteral("; ")).toStdString();
}

// Sideways only for what the rows need: the categories at what tells them apart, the bar at its
// least, each figure at its widest cell.
inline void scrollsOnlyForTheNames(const BudgetPage& page, const CustomListBox& list) {
  const Budgets::BudgetColumns& c = page.Columns();
  EXPECT_EQ(list.ColumnWidthActual(c.name), BudgetPage::ApartWidthOf(page.Budget(), c, list));
  EXPECT_EQ(list.ColumnWidthActual(c.bar), BudgetPage::kBarLeast);
  std::vector<int> all;
  for (int k = 0; k < c.count; ++k) all.push_back(k);
  const std::vector<int> widest = UI::WidestCellWidths(list, all);
  for (int k = 0; k < c.count; ++k)
    if (c.isAmount(k)) EXPECT_EQ(list.ColumnWidthActual(k), widest[size_t(k)]) << "column " << k;
}

}  // namespace BudgetRows
