// Running a template's queries on the staging connection. A template's SQL is text that may have
// been patched with outside values, so only statements SQLite reports as read-only ever run.
#include "platform/reportkit/DBWrapper.h"

#include <sqlite3.h>

#include <QJsonArray>

#include "platform/reportkit/Designer.h"
#include "platform/reportkit/Json.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace ReportKit {

int DataTable::column(const QString& fieldName) const {
  return mIndex.value(fieldName.toLower(), -1);
}

const QVariant& DataTable::value(int row, int column) const {
  static const QVariant null;
  if (row < 0 || row >= mRows || column < 0 || column >= int(mColumns.size())) return null;
  return mCells[size_t(row) * size_t(mColumns.size()) + size_t(column)];
}

void DataTable::setColumns(const QStringList& columns) {
  mColumns = columns;
  mIndex.clear();
  for (int i = 0; i < int(columns.size()); ++i) {
    const QString full = columns[i].toLower();
    mIndex.insert(full, i);
    const qsizetype dot = full.indexOf(QLatin1Char('.'));
    if (dot >= 0 && !mIndex.contains(full.mid(dot + 1))) mIndex.insert(full.mid(dot + 1), i);
  }
}

void DataTable::appendRow(std::vector<QVariant>&& cells) {
  cells.resize(size_t(mColumns.size()));
  for (auto& c : cells) mCells.push_back(std::move(c));
  ++mRows;
}

bool DBWrapper::LoadFromJSON(const QJsonObject& json) {
  mQueries.clear();
  const QJsonArray queries =
      json.value(QLatin1String("Database")).toObject().value(QLatin1String("Queries")).toArray();
  bool ok = true;
  for (const auto& q : queries) {
    const QJsonObject o = q.toObject();
    QueryDef def{Json::textOf(o.value(QLatin1String("Name"))),
                 Json::textOf(o.value(QLatin1String("Table"))),
                 Json::textOf(o.value(QLatin1String("SQL")))};
    if (def.name.isEmpty() || def.sql.trimmed().isEmpty()) ok = false;
    mQueries.push_back(def);
  }
  return ok;
}

std::shared_ptr<const DataTable> DBWrapper::run(const QueryDef& query) {
  auto table = std::make_shared<DataTable>();
  mLastError.clear();
  sqlite3* db = mDb ? mDb->handle() : nullptr;
  if (!db) {
    mLastError = QStringLiteral("The report has no database connection.");
    return table;
  }
  const QByteArray sql = query.sql.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, &tail);
  if (rc != SQLITE_OK || !stmt) {
    mLastError = QString::fromUtf8(sqlite3_errmsg(db));
    if (stmt) sqlite3_finalize(stmt);
    return table;
  }
  // One statement only: anything after it would run unseen by the read-only check.
  if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";") {
    sqlite3_finalize(stmt);
    mLastError = QStringLiteral("A report query holds more than one statement.");
    return table;
  }
  if (!sqlite3_stmt_readonly(stmt)) {
    sqlite3_finalize(stmt);
    mLastError = QStringLiteral("A report query that would change the database was refused.");
    return table;
  }
  const int columns = sqlite3_column_count(stmt);
  QStringList names;
  for (int c = 0; c < columns; ++c) {
    QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
    if (!query.table.isEmpty() && !name.contains(QLatin1Char('.')))
      name = query.table + QLatin1Char('.') + name;
    names << name;
  }
  table->setColumns(names);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::vector<QVariant> cells(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
          cells[size_t(c)] = qint64(sqlite3_column_int64(stmt, c));
          break;
        case SQLITE_FLOAT:
          cells[size_t(c)] = sqlite3_column_double(stmt, c);
          break;
        case SQLITE_TEXT:
          cells[size_t(c)] = QString::fromUtf8(
              reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)), sqlite3_column_bytes(stmt, c));
          break;
        case SQLITE_BLOB:
          cells[size_t(c)] = QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                        sqlite3_column_bytes(stmt, c));
          break;
        default:
          break;
      }
    }
    table->appendRow(std::move(cells));
  }
  if (rc != SQLITE_DONE) mLastError = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(stmt);
  return table;
}

std::vector<TableInfo> DBWrapper::schema(bool includeSystem) {
  std::vector<TableInfo> out;
  if (!mDb || !mDb->handle()) return out;
  auto tables = run({QString(), QString(),
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")});
  for (int r = 0; r < tables->rowCount(); ++r) {
    const QString name = tables->value(r, 0).toString();
    if (!includeSystem && name.startsWith(QLatin1String("sqlite_"))) continue;
    TableInfo info{name, {}};
    // The name comes from sqlite_master and is quoted as an identifier.
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    auto cols = run({QString(), QString(),
                     QStringLiteral("SELECT name FROM pragma_table_info(\"%1\")").arg(quoted)});
    for (int c = 0; c < cols->rowCount(); ++c) info.columns << cols->value(c, 0).toString();
    out.push_back(info);
  }
  return out;
}

void DBWrapper::LoadSchema(DesignerCC* designer, bool includeSystem) {
  auto tables = schema(includeSystem);
  if (designer) designer->setSchema(tables);
}

}  // namespace ReportKit
