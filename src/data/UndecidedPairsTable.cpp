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

QStringList columnsOf(CWDatabase& db) {
  QStringList columns;
  RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info(?, 'main') "
                     "ORDER BY cid"),
      {kTable});
  for (; !rs->AfterLastRow(); rs->MoveNext())
    columns << QStringLiteral("%1 %2 %3 %4")
                   .arg(rs->IdxField(1).StringValue(), rs->IdxField(2).StringValue(),
                        rs->IdxField(3).StringValue(), rs->IdxField(4).StringValue());
  return columns;
}

bool hasTheShape(CWDatabase& db) { return columnsOf(db) == schemaUndecidedPairsColumns(); }

// The earlier table's pairs into today's, through a copy of them: a pair stays while its new row
// stands in its account and the kept one there too (its own row, the other side of a transfer
// or a split line into it), marked with the new row as it stands now.
void bringEarlierPairs(CWDatabase& db) {
  db.SQLExecuteSafe(QStringLiteral("DROP TABLE IF EXISTS temp.cw_earlier_pairs"), CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("CREATE TEMP TABLE cw_earlier_pairs AS SELECT ID, AccountID, "
                                   "NewID, ExistingID, SplitID FROM main.ImportUndecidedPairs"),
                    CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("DROP TABLE main.ImportUndecidedPairs"), CommitFlag::No);
  for (const QString& sql : schemaUndecidedPairsStatements()) db.SQLExecuteSafe(sql, CommitFlag::No);
  db.SQLExecuteSafe(
      QStringLiteral(
          "INSERT INTO main.ImportUndecidedPairs (ID, AccountID, NewID, ExistingID, SplitID, "
          "NewMark) SELECT p.ID, p.AccountID, p.NewID, p.ExistingID, p.SplitID, %1 FROM "
          "temp.cw_earlier_pairs p JOIN main.Transactions n ON n.ID = p.NewID AND n.AccountID = "
          "p.AccountID WHERE p.NewID <> p.ExistingID AND EXISTS (SELECT 1 FROM main.Transactions "
          "e WHERE e.ID = p.ExistingID AND (e.AccountID = p.AccountID OR e.CategoryID = "
          "p.AccountID OR EXISTS (SELECT 1 FROM main.Splits s WHERE s.TransactionID = e.ID AND "
          "s.CategoryID = p.AccountID))) ORDER BY p.ID")
          .arg(UndecidedPairMark(QStringLiteral("n"))),
      CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("DROP TABLE temp.cw_earlier_pairs"), CommitFlag::No);
}

}  // namespace

bool UndecidedPairsReadable(CWDatabase& db) {
  return objectType(db) == QLatin1String("table") && hasTheShape(db);
}

bool SetUndecidedPairRules(CWDatabase& db) {
  // Whatever shape the table has, its pairs name their rows by these two columns. Only a table's
  // columns are asked for: a view's would compile what the file made it of.
  QVariant held = db.SelectValue(QStringLiteral(
      "SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name COLLATE NOCASE IN "
      "('Transactions', 'ImportUndecidedPairs')"));
  if (db.Error()) return false;
  if (held.toLongLong() == 2) {
    held = db.SelectValue(QStringLiteral(
        "SELECT count(*) FROM pragma_table_info('ImportUndecidedPairs', 'main') WHERE name "
        "COLLATE NOCASE IN ('NewID', 'ExistingID')"));
    if (db.Error()) return false;
  }
  if (held.toLongLong() == 2) {
    for (const QString& sql : schemaUndecidedPairsTriggers()) {
      db.SQLExecute(sql);
      if (db.Error()) return false;
    }
    return true;
  }
  // Triggers over a table gone since would fail every delete of a transaction.
  for (const char* name : {"cw_undecided_row_deleted", "cw_undecided_row_moved"}) {
    db.SQLExecute(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(QLatin1String(name)));
    if (db.Error()) return false;
  }
  return true;
}

bool PrepareUndecidedPairs(CWDatabase& db, bool make) {
  const QString type = objectType(db);
  if (type.isEmpty() && !make) return false;
  const QStringList columns = type == QLatin1String("table") ? columnsOf(db) : QStringList();
  if (columns == schemaEarlierUndecidedPairsColumns()) {
    bringEarlierPairs(db);
  } else if (columns != schemaUndecidedPairsColumns()) {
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
  if (!SetUndecidedPairRules(db))
    db.ReportAndRaise(QStringLiteral("Error executing SQL:"),
                      QStringLiteral("Data.PrepareUndecidedPairs"), QString(), false);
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
