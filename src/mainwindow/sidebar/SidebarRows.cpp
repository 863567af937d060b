// Building the sidebar's account rows from the data file.
#include "mainwindow/sidebar/SidebarRows.h"

#include "data/CWDatabase.h"
#include "mainwindow/sidebar/SidebarTags.h"

namespace Sidebar {

namespace {

// Ids per query: well under SQLite's limit of bound parameters.
constexpr qsizetype kIdsPerQuery = 500;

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
    row.sortKey = rs->Field(QStringLiteral("Type")).StringValue() + row.fullName;
    row.parent = db.IsParentAccount(row.id);
    row.hidden = rs->Field(QStringLiteral("HideSidebar")).BooleanValue();
    row.imported = imported.contains(row.id);
    row.balance = known && known->contains(row.id) ? known->value(row.id)
                                                   : db.GetAccountBalance(row.id, false, asOf);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace Sidebar
