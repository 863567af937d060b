// cw_name_key(text): the folded name of core/text on the connection, registered once per
// handle.
#include "data/NameMatch.h"

#include <sqlite3.h>

#include <QMutex>
#include <QSet>

#include "core/text/CaseBlind.h"
#include "data/CWDatabase.h"

namespace Data {

namespace {

void nameKeyFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const QByteArray key =
      Text::foldedName(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
  sqlite3_result_text(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

QMutex gMutex;
QSet<sqlite3*> gRegistered;

void forget(void* handle) {
  QMutexLocker lock(&gMutex);
  gRegistered.remove(static_cast<sqlite3*>(handle));
}

void ensureNameKey(sqlite3* handle) {
  if (!handle) return;  // the query then fails and is reported the wrappers' way
  {
    QMutexLocker lock(&gMutex);
    if (gRegistered.contains(handle)) return;
  }
  if (sqlite3_create_function_v2(handle, "cw_name_key", 1,
                                 SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                 handle, nameKeyFunction, nullptr, nullptr, forget) == SQLITE_OK) {
    QMutexLocker lock(&gMutex);
    gRegistered.insert(handle);
  }
}

}  // namespace

QString nameMatches(CWDatabase& db, const QString& column) {
  ensureNameKey(db.handle());
  return QStringLiteral("cw_name_key(%1) = cw_name_key(?)").arg(column);
}

}  // namespace Data
