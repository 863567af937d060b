#include "data/UndecidedPairsTable.h"

#include <QStringList>

#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "platform/sqlite/RecordSet.h"

namespace Data {

namespace {

const QString kTable = QStringLiteral("ImportUndecidedPairs");

// What sqlite_master holds under the table's name: "" for nothing.
QString objectType(CWDatabase& db) {
  RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN "
                     "('table', 'view')"),
      {kTable});
  return rs->AfterLastRow() ? QString() : rs->IdxField(1).StringValue();
}

bool hasTheShape(CWDatabase& db) {
  QStringList columns;
  RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info(?, 'main') "
                     "ORDER BY cid"),
      {kTable});
  for (; !rs->AfterLastRow(); rs->MoveNext())
    columns << QStringLiteral("%1 %2 %3 %4")
                   .arg(rs->IdxField(1).StringValue(), rs->IdxField(2).StringValue(),
                        rs->IdxField(3).StringValue(), rs->IdxField(4).StringValue());
  return columns == schemaUndecidedPairsColumns();
}

}  // namespace

bool UndecidedPairsReadable(CWDatabase& db) {
  return objectType(db) == QLatin1String("table") && hasTheShape(db);
}

bool PrepareUndecidedPairs(CWDatabase& db, bool make) {
  const QString type = objectType(db);
  if (type.isEmpty() && !make) return false;
  const bool shaped = type == QLatin1String("table") && hasTheShape(db);
  if (!shaped) {
    // Pairs of another shape cannot be read as the import's: the question is lost, never a row.
    if (type == QLatin1String("view"))
      db.SQLExecuteSafe(QStringLiteral("DROP VIEW main.ImportUndecidedPairs"), CommitFlag::No);
    else if (!type.isEmpty())
      db.SQLExecuteSafe(QStringLiteral("DROP TABLE main.ImportUndecidedPairs"), CommitFlag::No);
    for (const QString& sql : schemaUndecidedPairsStatements())
      db.SQLExecuteSafe(sql, CommitFlag::No);
  } else {
    // The indexes the triggers look up by, should a file have lost them.
    for (const QString& sql : schemaUndecidedPairsStatements().mid(1))
      db.SQLExecuteSafe(sql, CommitFlag::No);
  }
  for (const QString& sql : schemaUndecidedPairsTriggers()) db.SQLExecuteSafe(sql, CommitFlag::No);
  return true;
}

QString UndecidedPairMark(const QString& alias) {
  return QStringLiteral(
             "json_array(%1.AccountID, %1.TransactionDate, %1.Number, %1.PayeeID, %1.Withdrawal, "
             "%1.Deposit, %1.Memo, %1.InvestmentID, %1.InvestmentAction, %1.InvestmentQuantity, "
             "%1.InvestmentPrice)")
      .arg(alias);
}

QString UndecidedPairStands(const QString& alias) {
  return QStringLiteral(
             "%1.NewID <> %1.ExistingID AND EXISTS (SELECT 1 FROM main.Transactions n WHERE n.ID "
             "= %1.NewID AND n.AccountID = %1.AccountID AND %2 = %1.NewMark) AND EXISTS (SELECT 1 "
             "FROM main.Transactions e WHERE e.ID = %1.ExistingID)")
      .arg(alias, UndecidedPairMark(QStringLiteral("n")));
}

void DropFallenUndecidedPairs(CWDatabase& db) {
  const QString fallen = QStringLiteral("NOT (%1)").arg(
      UndecidedPairStands(QStringLiteral("ImportUndecidedPairs")));
  if (db.SQLSelectSafe(QStringLiteral("SELECT 1 FROM ImportUndecidedPairs WHERE ") + fallen +
                       QStringLiteral(" LIMIT 1"))
          ->AfterLastRow())
    return;  // a read-only file opens as it is
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM ImportUndecidedPairs WHERE ") + fallen,
                    CommitFlag::No);
}

}  // namespace Data
