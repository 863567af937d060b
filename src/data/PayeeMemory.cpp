// The per-payee memory of the last entry (category, amount, memo, number, tags), the account's
// last transaction date, and adding payees and tags by name.
#include "data/PayeeMemory.h"

#include <sqlite3.h>

#include <QHash>

#include "data/CWDatabase.h"
#include "data/NameMatch.h"
#include "platform/sqlite/SqlValues.h"

namespace Data {

// What a scope knows its connection wrote: each payee's whole memory as bound, each account's
// last date.
struct RepeatedMemoryWrites::Known {
  QHash<qint64, QVariantList> payees;
  QHash<qint64, QVariant> accountDates;
  bool transactionEnded = false;
};

namespace {

using KnownWrites = RepeatedMemoryWrites::Known;

QHash<const CWDatabase*, KnownWrites*>& knownWrites() {
  static QHash<const CWDatabase*, KnownWrites*> known;
  return known;
}

// The scope's knowledge, while the transaction it began in is open.
KnownWrites* knownWritesOf(const CWDatabase& db);

// The memory column of a payee, or null when nothing is remembered: a payee whose name is
// blank remembers nothing, whatever its columns hold.
QVariant rememberedValue(CWDatabase& db, const QString& column, qint64 payeeId) {
  RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral("SELECT ") + column +
                                     QStringLiteral(", Name FROM Payees WHERE ID = '") +
                                     QString::number(payeeId) + QStringLiteral("' LIMIT 1"));
  QVariant value;
  if (rs->RecordCount() > 0) {
    auto field = rs->Field(column);
    if (!field.IsNull() && !rs->Field(QStringLiteral("Name")).StringValue().trimmed().isEmpty())
      value = field.Value();
  }
  rs->Close();
  return value;
}

// Writes one memory column of a payee inside the caller's transaction; an id without a row is
// left alone.
void storeValue(CWDatabase& db, const QString& column, qint64 payeeId, const QVariant& value) {
  if (KnownWrites* known = knownWritesOf(db)) known->payees.remove(payeeId);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Payees SET ") + column +
                        QStringLiteral(" = ? WHERE ID = ? AND ") + column +
                        QStringLiteral(" IS NOT ?"),
                    {value, payeeId, value}, CommitFlag::No);
}

// Text columns keep an empty text as empty text, never as NULL.
QVariant textValue(const QString& text) {
  return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

}  // namespace

double CWDatabase::GetLastPayeeAmount(qint64 payeeId) {
  const QVariant v = rememberedValue(*this, QStringLiteral("LastAmount"), payeeId);
  if (!v.isValid()) return 0;
  // Read back at the four decimals of the currency type.
  return Currency::fromDouble(Platform::variantToDouble(v)).toDouble();
}

qint64 CWDatabase::GetLastPayeeCategoryId(qint64 payeeId) {
  const QVariant v = rememberedValue(*this, QStringLiteral("LastCategoryID"), payeeId);
  return v.isValid() ? Platform::variantToInteger(v) : -1;
}

QString CWDatabase::GetLastPayeeMemo(qint64 payeeId) {
  return Platform::variantToText(rememberedValue(*this, QStringLiteral("LastMemo"), payeeId));
}

QString CWDatabase::GetLastPayeeNumber(qint64 payeeId) {
  return Platform::variantToText(rememberedValue(*this, QStringLiteral("LastNumber"), payeeId));
}

QString CWDatabase::GetLastPayeeTags(qint64 payeeId) {
  return Platform::variantToText(rememberedValue(*this, QStringLiteral("LastTags"), payeeId));
}

void CWDatabase::SaveLastPayeeAmountToDB(qint64 payeeId, Currency amount) {
  storeValue(*this, QStringLiteral("LastAmount"), payeeId, amount.toDouble());
}

void CWDatabase::SaveLastPayeeCategoryToDB(qint64 payeeId, qint64 categoryId) {
  storeValue(*this, QStringLiteral("LastCategoryID"), payeeId, categoryId);
}

void CWDatabase::SaveLastPayeeMemoToDB(qint64 payeeId, const QString& memo) {
  storeValue(*this, QStringLiteral("LastMemo"), payeeId, textValue(memo));
}

void CWDatabase::SaveLastPayeeNumberToDB(qint64 payeeId, const QString& number) {
  storeValue(*this, QStringLiteral("LastNumber"), payeeId, textValue(number));
}

void CWDatabase::SaveLastPayeeTagsToDB(qint64 payeeId, const QString& tags) {
  storeValue(*this, QStringLiteral("LastTags"), payeeId, textValue(tags));
}

void SaveLastPayeeEntryToDB(CWDatabase& db, qint64 payeeId, std::optional<qint64> categoryId,
                            Currency amount, const QString& memo, const QString& number,
                            const QString& tags) {
  // One statement, and no write at all when the payee remembers this entry already (a run of
  // reminders records the same payee's entry over and over).
  QVariantList params{payeeId, amount.toDouble(), textValue(memo), textValue(number),
                      textValue(tags)};
  if (categoryId) params.append(*categoryId);
  KnownWrites* known = knownWritesOf(db);
  if (known) {
    const auto it = known->payees.constFind(payeeId);
    if (it != known->payees.cend() && *it == params) return;
    // Should the write fail, nothing is known of the payee.
    known->payees.remove(payeeId);
  }
  QString sets = QStringLiteral("LastAmount = ?2, LastMemo = ?3, LastNumber = ?4, LastTags = ?5");
  QString differs = QStringLiteral(
      "LastAmount IS NOT ?2 OR LastMemo IS NOT ?3 OR LastNumber IS NOT ?4 OR LastTags IS NOT ?5");
  if (categoryId) {
    sets += QStringLiteral(", LastCategoryID = ?6");
    differs += QStringLiteral(" OR LastCategoryID IS NOT ?6");
  }
  db.SQLExecuteSafe(QStringLiteral("UPDATE Payees SET ") + sets +
                        QStringLiteral(" WHERE ID = ?1 AND (") + differs + QLatin1Char(')'),
                    params, CommitFlag::No);
  if (known) known->payees.insert(payeeId, params);
}

namespace {

KnownWrites* knownWritesOf(const CWDatabase& db) {
  if (!db.InTransaction()) return nullptr;
  KnownWrites* known = knownWrites().value(&db);
  return known && !known->transactionEnded ? known : nullptr;
}

}  // namespace

RepeatedMemoryWrites::RepeatedMemoryWrites(CWDatabase& db) : mDb(db) {
  if (knownWrites().contains(&db) || !db.handle()) return;
  mKnown = std::make_unique<Known>();
  knownWrites().insert(&db, mKnown.get());
  // Whatever ends the transaction (a commit, a rollback, one SQLite makes on an error) ends
  // what is known of it.
  sqlite3_commit_hook(
      db.handle(),
      [](void* known) {
        static_cast<Known*>(known)->transactionEnded = true;
        return 0;
      },
      mKnown.get());
  sqlite3_rollback_hook(
      db.handle(), [](void* known) { static_cast<Known*>(known)->transactionEnded = true; },
      mKnown.get());
}

RepeatedMemoryWrites::~RepeatedMemoryWrites() {
  if (!mKnown) return;
  if (mDb.handle()) {
    sqlite3_commit_hook(mDb.handle(), nullptr, nullptr);
    sqlite3_rollback_hook(mDb.handle(), nullptr, nullptr);
  }
  knownWrites().remove(&mDb);
}

void CWDatabase::SaveLastAccountTransactionDateToDB(qint64 accountId, const QDate& date) {
  // A vanished account has no date to keep; recording it must not fail for that.
  const QVariant value = date.isValid() ? QVariant(Platform::sqlDate(date)) : QVariant();
  KnownWrites* known = knownWritesOf(*this);
  if (known) {
    const auto it = known->accountDates.constFind(accountId);
    if (it != known->accountDates.cend() && *it == value) return;
    known->accountDates.remove(accountId);
  }
  SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET LastTransactionDate = ?1 WHERE ID = ?2 AND "
                                "LastTransactionDate IS NOT ?1"),
                 {value, accountId}, CommitFlag::No);
  if (known) known->accountDates.insert(accountId, value);
}

qint64 CWDatabase::AddPayeeToDB(const QString& name, bool commit) {
  // A failed lookup counts as not found; the insert below reports its own failure.
  RecordSetPtr found =
      SQLSelect(QStringLiteral("SELECT ID FROM Payees WHERE ") +
                    nameMatches(*this, QStringLiteral("Name")) + QStringLiteral(" LIMIT 1"),
                {name});
  if (found && found->RecordCount() > 0) return found->Field(QStringLiteral("ID")).IntegerValue();

  DatabaseRecord record;
  record.Column(QStringLiteral("Name"), name);
  try {
    InsertRecordSafe(QStringLiteral("Payees"), record, commit);
  } catch (const CWDatabaseException&) {
    return -1;  // already shown; -1 matches no payee
  }
  return LastRowID();
}

qint64 CWDatabase::AddTagToDB(const QString& name, bool commit) {
  // One name is one tag: a name typed into two fields, or created meanwhile by another
  // window, finds the row that has it (the same folding on both sides of the comparison).
  const QString trimmed = name.trimmed();
  RecordSetPtr found = SQLSelect(QStringLiteral("SELECT ID FROM Tags WHERE ") +
                                     nameMatches(*this, QStringLiteral("Name")) +
                                     QStringLiteral(" ORDER BY ID LIMIT 1"),
                                 {trimmed});
  if (found && found->RecordCount() > 0) return found->Field(QStringLiteral("ID")).IntegerValue();

  DatabaseRecord record;
  record.Column(QStringLiteral("Name"), trimmed);
  try {
    InsertRecordSafe(QStringLiteral("Tags"), record, commit);
  } catch (const CWDatabaseException&) {
    return -1;
  }
  return LastRowID();
}

}  // namespace Data
