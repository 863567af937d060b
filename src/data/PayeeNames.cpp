/*
 * Finds a payee's id by folded name in a hash that stands in for the Payees table, and adds the
 * payee when the name is missing. Both look-ups fill the hash on first use. A successful insert
 * goes into the table and the hash together, so the next look-up of that name finds it without a
 * query.
 */
#include "data/PayeeNames.h"

#include <sqlite3.h>

#include "core/text/CaseBlind.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"

namespace Data {

void PayeeNames::load() {
  QHash<QString, qint64> ids;
  mDb.SQLStepSafe(QStringLiteral("SELECT ID, Name FROM Payees WHERE Name IS NOT NULL ORDER BY ID"),
                  {}, [&](sqlite3_stmt* st) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                    const QString key = Text::foldedName(
                        QString::fromUtf8(text, sqlite3_column_bytes(st, 1)));
                    // Rows come in id order, so keeping the first of each folded name keeps the
                    // lowest id.
                    if (!ids.contains(key)) ids.insert(key, sqlite3_column_int64(st, 0));
                  });
  mIds = std::move(ids);
}

qint64 PayeeNames::find(const QString& name) {
  if (!mIds) load();
  return mIds->value(Text::foldedName(name), -1);
}

qint64 PayeeNames::findOrAdd(const QString& name) {
  mAdded = false;
  if (!mIds) load();
  // Folded once for the look-up and, when the payee is new, its entry.
  const QString key = Text::foldedName(name);
  if (const qint64 id = mIds->value(key, -1); id != -1) return id;
  if (!mInsert)
    mInsert = std::make_unique<Platform::RowInserter>(mDb, QStringLiteral("Payees"),
                                                      QStringList{QStringLiteral("Name")});
  mInsert->setText(0, name);
  try {
    mDb.InsertRowSafe(*mInsert);
  } catch (const CWDatabaseException&) {
    return -1;  // shown by the wrapper
  }
  const qint64 id = mDb.LastRowID();
  mIds->insert(key, id);
  mAdded = true;
  return id;
}

}  // namespace Data
