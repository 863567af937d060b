// Archiving: a copy of the open data file cut down to the transactions up to a
// day, and, when asked, the removal of those transactions from the open file
// with every account keeping its balance and every investment account its
// holdings.
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <cstdio>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/Deletes.h"
#include "data/FileNotice.h"
#include "platform/services/Host.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/SqlValues.h"

namespace Data {

namespace {

const QString kMethod = QStringLiteral("Data.CWDatabase.ArchiveAccounts");

void showError(const QString& message, qint64 code) {
  Platform::host().ShowError(message, code, kMethod);
}

QString quotedDay(const QDate& day) {
  return QLatin1Char('\'') + Platform::sqlDate(day) + QLatin1Char('\'');
}

// Removes the half-made archive unless it was put in place.
struct TemporaryCopy {
  QString path;
  bool kept = false;
  ~TemporaryCopy() {
    if (!kept && !path.isEmpty()) QFile::remove(path);
  }
};

// Deletes every transaction that the condition on Transactions selects, with its split lines,
// their tags, its own tags and its attachments: what DeleteTransactionFromDB does for one, as
// one statement per table, so that the cost grows with the rows and not with their square. The
// transactions go last, since every other statement selects through them.
void deleteTransactionsWhere(CWDatabase& db, const QString& condition) {
  const QString chosen = QStringLiteral("(SELECT ID FROM Transactions WHERE %1)").arg(condition);
  const QString splits =
      QStringLiteral("(SELECT ID FROM Splits WHERE TransactionID IN %1)").arg(chosen);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE SplitID IN ") + splits,
                    CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM Splits WHERE TransactionID IN ") + chosen,
                    CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE TransactionID IN ") + chosen,
                    CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM Attachments WHERE TransactionID IN ") + chosen,
                    CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE ") + condition, CommitFlag::No);
}

// Cuts the archive copy to the transactions up to the day and no reminders, in
// one transaction.
bool cutArchive(CWDatabase& archive, const QDate& cutDate) {
  try {
    archive.BeginTransactionSafe();
    deleteTransactionsWhere(archive,
                            QStringLiteral("DATE(TransactionDate) > ") + quotedDay(cutDate));
    archive.SQLExecuteSafe(QStringLiteral("DELETE FROM Reminders"), CommitFlag::No);
    archive.CommitTransactionSafe();
    return true;
  } catch (const CWDatabaseException&) {
    try {
      archive.RollbackTransactionSafe();
    } catch (const CWDatabaseException&) {
      // shown by the wrapper
    }
    return false;
  }
}

void insertCarriedHoldings(CWDatabase& db, const QDate& cutDate, Platform::Yielder& yielder) {
  const QDate carryDate = cutDate.addDays(1);
  // The securities are the same for every account: read them once.
  QList<qint64> securityIds;
  {
    RecordSetPtr securities = db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Investments"));
    for (; !securities->AfterLastRow(); securities->MoveNext())
      securityIds.append(securities->Field(QStringLiteral("ID")).IntegerValue());
  }
  QList<qint64> accountIds;
  {
    RecordSetPtr accounts =
        db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Accounts WHERE Type = '6'"));
    for (; !accounts->AfterLastRow(); accounts->MoveNext())
      accountIds.append(accounts->Field(QStringLiteral("ID")).IntegerValue());
  }
  // Every holding up to the day in one pass over the rows, in ten-thousandths, each row
  // added in the order the file holds them.
  QHash<QPair<qint64, qint64>, Currency> holdings;
  {
    RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT AccountID, InvestmentID, InvestmentAction, InvestmentQuantity "
                       "FROM Transactions WHERE AccountID IN (SELECT ID FROM Accounts WHERE "
                       "Type = '6') AND InvestmentID IN (SELECT ID FROM Investments) AND "
                       "Date(TransactionDate) <= ") +
        quotedDay(cutDate) + QStringLiteral(" ORDER BY ID"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
      const QPair<qint64, qint64> key(rs->at(rs->Row(), 0).toLongLong(),
                                      rs->at(rs->Row(), 1).toLongLong());
      const double quantity = rs->Field(QStringLiteral("InvestmentQuantity")).DoubleValue();
      Currency& holding = holdings[key];
      switch (rs->Field(QStringLiteral("InvestmentAction")).IntegerValue()) {
        case 0:
        case 3:
        case 5:
        case 10:
          holding = Currency::fromDouble(holding.toDouble() + quantity);
          break;
        case 1:
        case 4:
        case 11:
          holding = Currency::fromDouble(holding.toDouble() - quantity);
          break;
        default:
          break;
      }
      yielder.step();
    }
  }
  for (const qint64 accountId : accountIds) {
    for (const qint64 securityId : securityIds) {
      const Currency holding = holdings.value({accountId, securityId});
      if (holding.count() == 0) continue;
      DatabaseRecord row;
      row.IntegerColumn(QStringLiteral("AccountID"), accountId);
      row.BooleanColumn(QStringLiteral("InvestmentTransaction"), true);
      row.DateColumn(QStringLiteral("TransactionDate"), carryDate);
      row.IntegerColumn(QStringLiteral("InvestmentAction"), 0);
      row.IntegerColumn(QStringLiteral("InvestmentID"), securityId);
      row.DoubleColumn(QStringLiteral("InvestmentDividend"), 0);
      row.DoubleColumn(QStringLiteral("InvestmentQuantity"), holding.toDouble());
      row.DoubleColumn(QStringLiteral("InvestmentPrice"), 0);
      row.DoubleColumn(QStringLiteral("InvestmentFee"), 0);
      row.DoubleColumn(QStringLiteral("Withdrawal"), 0);
      row.Column(QStringLiteral("Memo"), QStringLiteral("Initial shares (post-archive process)"));
      row.IntegerColumn(QStringLiteral("Status"), 1);
      row.IntegerColumn(QStringLiteral("Status2"), 0);
      db.InsertRecordSafe(QStringLiteral("Transactions"), row, false);
      yielder.step();
    }
  }
}

}  // namespace

bool CWDatabase::ArchiveAccounts(const QString& archiveFile, const QDate& cutDate,
                                 bool deleteFromCurrentFile) {
  if (archiveFile.isEmpty() || !cutDate.isValid()) return false;
  // The archive replaces whatever is at its location: never the open file
  // itself.
  if (CanonicalPath(archiveFile) == CanonicalPath(DatabaseFile())) {
    showError(QStringLiteral("The archive cannot replace the open data file."), 0);
    return false;
  }
  // A byte copy taken inside a transaction would hold half of it.
  if (InTransaction()) {
    showError(QStringLiteral("The archive cannot be made while a change to the "
                             "data file is in progress."),
              0);
    return false;
  }

  // Stage A. The copy is made and cut under a temporary name beside the archive
  // location and only then renamed over it, so a failure leaves an older file
  // there as it was.
  const QFileInfo target(archiveFile);
  // What an interrupted archive to the same place left there goes first.
  SweepStaleCopies(target.absoluteFilePath());
  TemporaryCopy copy;
  copy.path = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
              QStringLiteral(".archive-%1")
                  .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
  const int code = CopyFileOver(DatabaseFile(), copy.path);
  if (code != 0) {
    showError(QStringLiteral("Error copying database file"), code);
    return false;
  }
  {
    CWDatabase archive;
    archive.setDatabaseFile(copy.path);
    archive.setEncryptionKey(EncryptionKey());
    if (!archive.Connect()) {
      showError(QStringLiteral("The archived file cannot be opened."), archive.ErrorCode());
      return false;
    }
    if (!cutArchive(archive, cutDate)) return false;
    archive.Close();
  }
  if (std::rename(QFile::encodeName(copy.path).constData(),
                  QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
    showError(QStringLiteral("Error copying database file"), int(QFileDevice::RenameError));
    return false;
  }
  copy.kept = true;

  if (!deleteFromCurrentFile) return true;

  // Stage B, the open file. Balances are recorded by account id before anything
  // changes.
  Platform::Yielder yielder;
  QHash<qint64, Currency> recorded;
  try {
    RecordSetPtr accounts =
        SQLSelectSafe(QStringLiteral("SELECT ID FROM Accounts WHERE " CW_NOT_CATEGORY));
    for (; !accounts->AfterLastRow(); accounts->MoveNext()) {
      const qint64 id = accounts->Field(QStringLiteral("ID")).IntegerValue();
      recorded.insert(id, GetAccountBalance(id, false));
      yielder.step();
    }
  } catch (const CWDatabaseException&) {
    return false;  // shown by the wrapper; nothing changed
  }

  try {
    BeginTransactionSafe();
    insertCarriedHoldings(*this, cutDate, yielder);

    deleteTransactionsWhere(*this,
                            QStringLiteral("DATE(TransactionDate) <= ") + quotedDay(cutDate));

    RecordSetPtr accounts = SQLSelectSafe(
        QStringLiteral("SELECT ID,InitialBalance FROM Accounts WHERE " CW_NOT_CATEGORY));
    for (; !accounts->AfterLastRow(); accounts->MoveNext()) {
      const qint64 id = accounts->Field(QStringLiteral("ID")).IntegerValue();
      const auto before = recorded.constFind(id);
      if (before == recorded.constEnd()) continue;
      const Currency now = GetAccountBalance(id, false);
      EditSafe(*accounts, *this);
      auto initial = accounts->Field(QStringLiteral("InitialBalance"));
      initial.setDoubleValue(initial.DoubleValue() + (*before - now).toDouble());
      UpdateSafe(*accounts, *this, false);
      yielder.step();
    }
    // Every workspace on the file stops showing the archived rows once they are gone.
    tellWholeFileChanged(*this, false);
    CommitTransactionSafe();
    return true;
  } catch (const CWDatabaseException&) {
    try {
      RollbackTransactionSafe();
    } catch (const CWDatabaseException&) {
    }
    return false;
  }
}

}  // namespace Data
