#include "importexport/ImportSecurities.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>

#include "core/text/NameCompare.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "platform/services/Clock.h"
#include "platform/sqlite/DatabaseRecord.h"

namespace ImportExport {

using Text::NameKey;

SecurityCreationFailed::SecurityCreationFailed(const QString& shown, const QString& databaseError) {
  setMessage(QCoreApplication::translate(
                 "ImportExport",
                 "The investment '%1' could not be added (error: %2)\n\nYou must manually add "
                 "this investment in the Portfolio Manager before you can import transactions "
                 "for it.")
                 .arg(shown, databaseError));
}

ImportSecurities::ImportSecurities(Data::CWDatabase& db, const QDate& today)
    : mDb(db), mToday(today.isValid() ? today : Platform::Clock::today()) {}

namespace {

const QString kUniqueIds = QStringLiteral("ImportSecurityIds");

// Whether the file holds the table of unique ids in the shape written here.
bool hasUniqueIdTable(Data::CWDatabase& db) {
  QStringList columns;
  db.SQLStepSafe(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {kUniqueIds},
                 [&](sqlite3_stmt* st) {
                   columns << QString::fromUtf8(
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                 });
  return columns == QStringList{QStringLiteral("InvestmentID"), QStringLiteral("UniqueID")};
}

}  // namespace

QSet<qint64> ImportSecurities::readUniqueIds() {
  QSet<qint64> out;
  if (!hasUniqueIdTable(mDb)) return out;
  // Taken only while the security still has the id as its symbol: one the user gave a ticker
  // since, or a new one under a freed row id, is no fund of that id.
  mDb.SQLStepSafe(QStringLiteral("SELECT u.InvestmentID FROM ImportSecurityIds u JOIN "
                                 "Investments i ON i.ID = u.InvestmentID WHERE i.Symbol = "
                                 "u.UniqueID"),
                  {}, [&](sqlite3_stmt* st) { out.insert(sqlite3_column_int64(st, 0)); });
  return out;
}

void ImportSecurities::markUniqueId(qint64 id, const QString& uniqueId) {
  // The program's own table: one of another shape is made again (it only ever held marks).
  if (!hasUniqueIdTable(mDb)) {
    mDb.SQLExecuteSafe(QStringLiteral("DROP TABLE IF EXISTS ImportSecurityIds"),
                       Data::CommitFlag::No);
    mDb.SQLExecuteSafe(QStringLiteral("CREATE TABLE ImportSecurityIds (InvestmentID INTEGER "
                                      "PRIMARY KEY, UniqueID VARCHAR NOT NULL)"),
                       Data::CommitFlag::No);
  }
  mDb.SQLExecuteSafe(
      QStringLiteral("INSERT OR REPLACE INTO ImportSecurityIds (InvestmentID, UniqueID) VALUES "
                     "(?, ?)"),
      {id, uniqueId}, Data::CommitFlag::No);
}

void ImportSecurities::load() {
  if (mLoaded) return;
  const QSet<qint64> uniqueIds = readUniqueIds();
  mDb.SQLStepSafe(QStringLiteral("SELECT ID, Name, Symbol FROM Investments ORDER BY ID"), {},
                  [&](sqlite3_stmt* st) {
                    auto text = [&](int column) {
                      return QString::fromUtf8(
                          reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                          sqlite3_column_bytes(st, column));
                    };
                    const qint64 id = sqlite3_column_int64(st, 0);
                    remember(id, text(1), text(2), true, uniqueIds.contains(id));
                  });
  mLoaded = true;
}

void ImportSecurities::remember(qint64 id, const QString& name, const QString& symbol,
                                bool haveName, bool uniqueId) {
  mNames.insert(id, name);
  mSymbols.insert(id, symbol);
  if (haveName && !mByName.contains(NameKey(name))) mByName.insert(NameKey(name), id);
  if (uniqueId) {
    if (!mByUniqueId.contains(NameKey(symbol))) mByUniqueId.insert(NameKey(symbol), id);
  } else if (!symbol.isEmpty()) {
    if (!mBySymbol.contains(NameKey(symbol))) mBySymbol.insert(NameKey(symbol), id);
    if (!mByExactSymbol.contains(symbol)) mByExactSymbol.insert(symbol, id);
  }
}

qint64 ImportSecurities::add(const QString& name, const QString& symbol, const QString& shown,
                             bool symbolOnly, bool uniqueId) {
  Platform::DatabaseRecord row;
  if (!symbolOnly) {
    if (!mBaseCurrency)
      mBaseCurrency = mDb.SelectValue(QStringLiteral(
                                          "SELECT ID FROM Currencies WHERE BaseCurrency = '1' LIMIT 1"))
                          .toLongLong();
    row.Column(QStringLiteral("Name"), name);
    row.Column(QStringLiteral("Symbol"), symbol);
    row.DateTimeColumn(QStringLiteral("PriceDate"), QDateTime(mToday, QTime(0, 0)));
    row.DoubleColumn(QStringLiteral("Price"), 0);
    row.IntegerColumn(QStringLiteral("CurrencyID"), *mBaseCurrency);
  } else {
    row.Column(QStringLiteral("Symbol"), symbol);
  }
  // Not the shown insert: the one message of this failure is the one below, which says what
  // to do about it.
  mDb.InsertRecord(QStringLiteral("Investments"), row);
  if (mDb.Error()) throw SecurityCreationFailed(shown, mDb.ErrorMessage());
  const qint64 id = mDb.LastRowID();
  // More than rows changed: the main windows show the whole file again once it is committed.
  Data::tellWholeFileChanged(mDb, true);

  remember(id, name, symbol, !symbolOnly, uniqueId);
  return id;
}

qint64 ImportSecurities::bySymbol(const QString& symbol) {
  load();
  if (const qint64 id = mBySymbol.value(NameKey(symbol), -1); id != -1) return id;
  return findOrAdd(symbol, symbol, symbol.toUpper());
}

std::optional<qint64> ImportSecurities::existingBySymbol(const QString& symbol) {
  load();
  if (const qint64 id = mBySymbol.value(NameKey(symbol), -1); id != -1) return id;
  // An empty symbol also finds a security without one, by its empty name (findOrAdd).
  if (symbol.isEmpty())
    if (const qint64 id = mByName.value(NameKey(symbol), -1); id != -1) return id;
  return std::nullopt;
}

std::optional<qint64> ImportSecurities::existingByUniqueId(const QString& uniqueId,
                                                           const QString& name) {
  load();
  if (const qint64 id = mByUniqueId.value(NameKey(uniqueId), -1); id != -1) return id;
  // A nameless fund was filed under its id as its name too.
  const qint64 named = mByName.value(NameKey(name.isEmpty() ? uniqueId : name), -1);
  if (named == -1) return std::nullopt;
  // Filed under this id by an import before its ids were marked: the name and the symbol both
  // say so, where a typed ticker alone never does.
  const QString symbol = mSymbols.value(named);
  const bool filedUnderIt = !symbol.isEmpty() && NameKey(symbol) == NameKey(uniqueId);
  if (!filedUnderIt && (name.isEmpty() || !symbol.isEmpty())) return std::nullopt;
  // Another fund of this run, of the same name, already took it.
  if (const auto it = mUniqueIdOf.constFind(named);
      it != mUniqueIdOf.constEnd() && NameKey(*it) != NameKey(uniqueId))
    return std::nullopt;
  return named;
}

qint64 ImportSecurities::byUniqueId(const QString& uniqueId, const QString& name) {
  qint64 id = existingByUniqueId(uniqueId, name).value_or(-1);
  if (id == -1) {
    id = add(name.isEmpty() ? uniqueId : name, uniqueId, uniqueId.toUpper(), false, true);
    markUniqueId(id, uniqueId);
  } else if (mByUniqueId.value(NameKey(uniqueId), -1) != id &&
             NameKey(mSymbols.value(id)) == NameKey(uniqueId)) {
    // An earlier version's fund, taken by its name and id: marked now, it is no ticker's.
    markUniqueId(id, uniqueId);
    mByUniqueId.insert(NameKey(uniqueId), id);
    mBySymbol.remove(NameKey(uniqueId));
    mByExactSymbol.remove(mSymbols.value(id));
  }
  mUniqueIdOf.insert(id, uniqueId);
  return id;
}

qint64 ImportSecurities::byNameOrSymbol(const QString& text, bool withSymbol) {
  load();
  if (const qint64 id = mByName.value(NameKey(text), -1); id != -1) return id;
  if (const qint64 id = mBySymbol.value(NameKey(text), -1); id != -1) return id;
  return add(text, withSymbol ? text : QString(), text, false);
}

qint64 ImportSecurities::byNameAndSymbol(const QString& name, const QString& symbol) {
  return findOrAdd(name, symbol, name);
}

qint64 ImportSecurities::findOrAdd(const QString& name, const QString& symbol,
                                   const QString& shown) {
  load();
  if (symbol.isEmpty()) {
    if (const qint64 id = mByName.value(NameKey(name), -1); id != -1) return id;
  } else if (const qint64 id = mBySymbol.value(NameKey(symbol), -1);
             id != -1 && Text::SameName(mNames.value(id), name)) {
    return id;
  }
  return add(name, symbol, shown, false);
}

qint64 ImportSecurities::byExactSymbol(const QString& symbol) {
  load();
  if (const qint64 id = mByExactSymbol.value(symbol, -1); id != -1) return id;
  return add(QString(), symbol, symbol, true);
}

}  // namespace ImportExport
