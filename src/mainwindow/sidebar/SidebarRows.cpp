// Building the sidebar's account rows from the data file.
#include "mainwindow/sidebar/SidebarRows.h"

#include <QHeaderView>

#include "data/AccountOrder.h"
#include "data/CWDatabase.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "ui/controls/CustomListBox.h"

namespace Sidebar {

namespace {

// Ids per query: well under SQLite's limit of bound parameters.
constexpr qsizetype kIdsPerQuery = 500;
// A name shows at least this many characters before "…": "…" alone reads as nothing.
constexpr qsizetype kNameStartCharacters = 3;

}  // namespace

QSet<qint64> AccountsOfTransactions(Data::CWDatabase& db, const QList<qint64>& transactionIds) {
  QSet<qint64> accounts;
  for (qsizetype start = 0; start < transactionIds.size(); start += kIdsPerQuery) {
    const QList<qint64> block = transactionIds.mid(start, kIdsPerQuery);
    QStringList marks;
    QVariantList params;
    for (qint64 id : block) {
      marks << QStringLiteral("?");
      params << id;
    }
    auto rs = db.SQLSelectSafe(
        QStringLiteral("SELECT AccountID, CategoryID FROM Transactions WHERE ID IN (%1)")
            .arg(marks.join(QLatin1Char(','))),
        params);
    for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
      for (const char* column : {"AccountID", "CategoryID"}) {
        const auto field = rs->Field(QLatin1String(column));
        if (!field.IsNull()) accounts.insert(field.IntegerValue());
      }
    }
  }
  return accounts;
}

std::vector<AccountRow> BuildAccountRows(Data::CWDatabase& db, const QString& sql,
                                         const QVariantList& params, const QDate& asOf,
                                         const QSet<qint64>& imported,
                                         const QHash<qint64, Platform::Currency>* known) {
  std::vector<AccountRow> rows;
  auto rs = db.SQLSelectSafe(sql, params);
  for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
    AccountRow row;
    row.id = rs->Field(QStringLiteral("ID")).IntegerValue();
    row.fullName = db.GenerateAccountName(row.id, true);
    row.caption = rs->Field(QStringLiteral("ParentCategoryID")).IntegerValue() > 0
                      ? SidebarTags::IndentedCaption(row.fullName)
                      : row.fullName;
    row.sortKey =
        Data::AccountListKey(rs->Field(QStringLiteral("Type")).IntegerValue(), row.fullName);
    row.parent = db.IsParentAccount(row.id);
    row.hidden = rs->Field(QStringLiteral("HideSidebar")).BooleanValue();
    row.imported = imported.contains(row.id);
    row.balance = known && known->contains(row.id) ? known->value(row.id)
                                                   : db.GetAccountBalance(row.id, false, asOf);
    rows.push_back(std::move(row));
  }
  return rows;
}

int NameRoom(int room, int rowWidth, int name, int nameStart, int rowEnd) {
  const bool balanceInSight = rowEnd <= rowWidth;
  return balanceInSight && room >= std::min(name, nameStart) ? room : std::max(room, rowWidth);
}

QString NameStart(const QString& caption) {
  qsizetype lead = 0;
  while (lead < caption.size() && caption[lead].isSpace()) ++lead;
  if (caption.size() - lead <= kNameStartCharacters) return caption;
  return caption.left(lead + kNameStartCharacters) + QChar(0x2026);
}

int NameRoomOf(const CustomListBox& list, int row, int room, int rowWidth) {
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  const QString& caption = list.CellRef(row, 0);
  const int name = list.CellWidthNeeded(row, 0, size);
  // The row's indent, arrow and picture stay; its text shrinks to its start.
  const int start = name - list.TextWidthNeeded(caption, 0, size) +
                    list.TextWidthNeeded(NameStart(caption), 0, size);
  // The balance is drawn at its column's right end, which a sidebar narrower than the column
  // leaves out of sight.
  int rowEnd = 0;
  for (int column = 0; column < list.ColumnCount(); ++column)
    if (!list.header()->isSectionHidden(column)) rowEnd += list.ColumnWidthActual(column);
  return NameRoom(room, rowWidth, name, start, rowEnd);
}

}  // namespace Sidebar
