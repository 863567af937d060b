// The schema scan at open: the file's schema is read by SQLite itself on a scratch connection,
// so that a name merely like one of the program's functions (a view "cw_recent(a, b)", a quoted
// alias "cw_currency_sum()") is a name, and a call is found wherever SQLite would make one.
#include "data/SchemaScan.h"

#include <sqlite3.h>

#include <QHash>
#include <QList>
#include <memory>

namespace Data {

const QStringList& ProgramFunctionNames() {
  static const QStringList names = {
      QStringLiteral("cw_currency_count"), QStringLiteral("cw_currency_part"),
      QStringLiteral("cw_currency_sum"),   QStringLiteral("cw_day_cmp"),
      QStringLiteral("cw_exact_sum"),      QStringLiteral("cw_grouped_part"),
      QStringLiteral("cw_holdings_sum"),   QStringLiteral("cw_name_key"),
  };
  return names;
}

namespace {

struct SchemaRow {
  QString type;
  QString name;
  QByteArray sql;
};

// What SQLite reports while preparing: the first of the program's functions it finds, and the
// trigger or view whose SQL holds the call, when the call is inside one.
struct Watch {
  QString function;
  QString within;
  bool seen() const { return !function.isEmpty(); }
};

int watchCalls(void* data, int action, const char*, const char* function, const char*,
               const char* within) {
  auto* watch = static_cast<Watch*>(data);
  if (action == SQLITE_FUNCTION && !watch->seen() && function &&
      ProgramFunctionNames().contains(QString::fromUtf8(function), Qt::CaseInsensitive)) {
    watch->function = QString::fromUtf8(function).toLower();
    watch->within = within ? QString::fromUtf8(within) : QString();
  }
  return SQLITE_OK;
}

// Stands for a function of the program so that SQLite resolves a call to it; never run, as no
// statement that could call it is stepped.
void nothing(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

struct Finalizer {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Statement prepared(sqlite3* db, const QByteArray& sql) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
  return Statement(st);
}

QByteArray quotedName(const QString& name) {
  QString q = name;
  q.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return (QLatin1Char('"') + q + QLatin1Char('"')).toUtf8();
}

// The file's objects with their SQL, in the order they can be made again: tables before what
// is built on them, then in the file's own order. Objects SQLite makes itself (an automatic
// index) have no SQL and nothing to read.
QList<SchemaRow> fileSchema(sqlite3* file) {
  QList<SchemaRow> rows;
  Statement st = prepared(file, QByteArrayLiteral(
                                    "SELECT type, name, sql FROM main.sqlite_schema WHERE sql IS "
                                    "NOT NULL ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' "
                                    "THEN 1 WHEN 'view' THEN 2 ELSE 3 END, rowid"));
  while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
    const auto text = [&](int column) {
      return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), column)),
                        sqlite3_column_bytes(st.get(), column));
    };
    rows.append({QString::fromUtf8(text(0)), QString::fromUtf8(text(1)), text(2)});
  }
  return rows;
}

// The SQL the scratch connection already holds under `name` (made beside another object, as
// SQLite makes its sequence table or a virtual table its own tables); empty when none.
QByteArray madeAlready(sqlite3* scratch, const QString& name) {
  Statement st = prepared(scratch, QByteArrayLiteral("SELECT sql FROM main.sqlite_schema WHERE "
                                                     "name = ?1 COLLATE NOCASE"));
  if (!st) return {};
  const QByteArray utf8 = name.toUtf8();
  sqlite3_bind_text(st.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(st.get()) != SQLITE_ROW || !sqlite3_column_text(st.get(), 0)) return {};
  return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)),
                    sqlite3_column_bytes(st.get(), 0));
}

// Each column of a table or view: its name, whether a row may set it, and its DEFAULT's text.
struct Column {
  QByteArray name;
  bool settable = true;
  QByteArray fallback;
};

QList<Column> columnsOf(sqlite3* scratch, const QString& table) {
  QList<Column> columns;
  Statement st = prepared(scratch, QByteArrayLiteral("SELECT name, hidden, dflt_value FROM "
                                                     "pragma_table_xinfo(?1)"));
  if (!st) return columns;
  const QByteArray utf8 = table.toUtf8();
  sqlite3_bind_text(st.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(st.get()) == SQLITE_ROW) {
    Column c;
    c.name = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)),
                        sqlite3_column_bytes(st.get(), 0));
    c.settable = sqlite3_column_int(st.get(), 1) == 0;
    if (sqlite3_column_type(st.get(), 2) != SQLITE_NULL)
      c.fallback = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2)),
                              sqlite3_column_bytes(st.get(), 2));
    columns.append(c);
  }
  return columns;
}

// The statements that make SQLite read every expression a table or view holds: its read, its
// triggers on each kind of change (an update sets every column, so that each "UPDATE OF" is
// met), and each DEFAULT, which SQLite reads only as a row is added.
QList<QByteArray> probesOf(sqlite3* scratch, const QString& object) {
  const QByteArray q = quotedName(object);
  const QList<Column> columns = columnsOf(scratch, object);
  QList<QByteArray> probes = {"SELECT * FROM " + q, "INSERT INTO " + q + " DEFAULT VALUES",
                              "DELETE FROM " + q};
  QByteArray sets;
  for (const Column& c : columns) {
    if (c.settable) {
      const QByteArray n = quotedName(QString::fromUtf8(c.name));
      sets += (sets.isEmpty() ? "" : ", ") + n + " = " + n;
    }
    if (!c.fallback.isEmpty()) probes << "SELECT " + c.fallback;
  }
  if (!sets.isEmpty()) probes << "UPDATE " + q + " SET " + sets;
  return probes;
}

}  // namespace

SchemaCall FindSchemaCall(sqlite3* file) {
  SchemaCall result;
  if (!file) return result;
  const QList<SchemaRow> rows = fileSchema(file);
  if (rows.isEmpty()) return result;
  QHash<QString, QString> typeOf;
  for (const SchemaRow& row : rows) typeOf.insert(row.name.toLower(), row.type);

  sqlite3* opened = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
  Connection scratch(opened);
  if (rc != SQLITE_OK) {
    result.kind = SchemaCall::Kind::Unreadable;
    result.problem = QString::fromUtf8(opened ? sqlite3_errmsg(opened) : sqlite3_errstr(rc));
    return result;
  }
  sqlite3* db = scratch.get();
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  // A name SQLite keeps for itself ("sqlite_stat1") is made again as the file holds it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
  for (const QString& name : ProgramFunctionNames())
    sqlite3_create_function_v2(db, name.toUtf8().constData(), -1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nothing, nullptr,
                               nullptr, nullptr);
  Watch watch;
  sqlite3_set_authorizer(db, watchCalls, &watch);

  const auto found = [&](const QString& type, const QString& name) {
    result.kind = SchemaCall::Kind::Calls;
    result.function = watch.function;
    // The call is the trigger's or view's SQLite was reading, when it says one.
    const QString within = watch.within.toLower();
    if (!within.isEmpty() && typeOf.contains(within)) {
      result.type = typeOf.value(within);
      result.name = watch.within;
    } else {
      result.type = type;
      result.name = name;
    }
    return result;
  };

  // A table's CHECK and generated columns and an index's expressions and WHERE are read as
  // the object is made.
  for (const SchemaRow& row : rows) {
    // SQLite reads nothing else from its schema (a file holding more does not open).
    if (qstrnicmp(row.sql.constData(), "create ", 7) != 0) continue;
    const QByteArray already = madeAlready(db, row.name);
    if (!already.isEmpty() && already == row.sql) continue;
    Statement st = prepared(db, row.sql);
    const int made = st ? sqlite3_step(st.get()) : sqlite3_errcode(db);
    if (watch.seen()) return found(row.type, row.name);
    if (made != SQLITE_DONE) {
      result.kind = SchemaCall::Kind::Unreadable;
      result.type = row.type;
      result.name = row.name;
      result.problem = QString::fromUtf8(sqlite3_errmsg(db));
      return result;
    }
  }

  // Views and triggers are read as a statement meets them, and DEFAULTs as a row is added. A
  // probe SQLite refuses here it refuses on the file's own connection too.
  for (const SchemaRow& row : rows) {
    if (row.type != QLatin1String("table") && row.type != QLatin1String("view")) continue;
    for (const QByteArray& probe : probesOf(db, row.name)) {
      prepared(db, probe);
      if (watch.seen()) return found(row.type, row.name);
    }
  }
  return result;
}

}  // namespace Data
