// cw_name_key(text): the folded name of core/text, on every connection (ConnectionRules.h).
#include "data/NameMatch.h"

#include <sqlite3.h>

#include "core/text/CaseBlind.h"
#include "data/CWDatabase.h"
#include "data/ConnectionRules.h"

namespace Data {

namespace {

void nameKeyFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  // NULL stays NULL, so a row without a name equals nothing, not even a NULL parameter.
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  // The text is fetched before its byte count, so the count is that of the UTF-8 form.
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const QByteArray key =
      Text::foldedName(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
  // SQLite must take its own copy, as key is gone on return.
  sqlite3_result_text(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool addNameKey(sqlite3* handle) {
  return sqlite3_create_function_v2(handle, "cw_name_key", 1,
                                    SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                    nullptr, nameKeyFunction, nullptr, nullptr,
                                    nullptr) == SQLITE_OK;
}

// The column goes in as SQL text, so it must never come from user input; only the name is bound.
QString nameMatches(CWDatabase&, const QString& column) {
  return QStringLiteral("cw_name_key(%1) = cw_name_key(?)").arg(column);
}

}  // namespace Data
