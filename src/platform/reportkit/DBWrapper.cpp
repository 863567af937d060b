// Running a template's queries on the staging connection. A template's SQL is text that may have
// been patched with outside values, so only statements SQLite reports as read-only ever run.
#include "platform/reportkit/DBWrapper.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <cstring>

#include "platform/reportkit/Designer.h"
#include "platform/reportkit/Json.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace ReportKit {

// Keys are stored in lower case by setColumns, so "orders.ID" finds "Orders.Id". The -1 of an
// unknown name can go straight into cell or value, which treat it as outside the table.
int DataTable::column(const QString& fieldName) const {
  return mIndex.value(fieldName.toLower(), -1);
}

const DataTable::Cell* DataTable::cell(int row, int column) const {
  if (row < 0 || row >= mRows || column < 0 || column >= int(mColumns.size())) return nullptr;
  // Cells lie row after row in one flat vector: with 3 columns, row 2, column 1 is cell 2 * 3 + 1
  // = 7. Both factors are widened first so that a large table does not overflow int. The pointer
  // holds only until the next append.
  return &mCells[size_t(row) * size_t(mColumns.size()) + size_t(column)];
}

QVariant DataTable::value(int row, int column) const {
  const Cell* c = cell(row, column);
  if (!c) return {};
  switch (c->kind) {
    case Kind::Integer:
      return QVariant(qint64(c->integer));
    case Kind::Real:
      return QVariant(c->real);
    case Kind::Text:
      return QVariant(QString::fromUtf8(mBytes.constData() + c->offset, qsizetype(c->size)));
    case Kind::Blob:
      return QVariant(QByteArray(mBytes.constData() + c->offset, qsizetype(c->size)));
    default:
      return {};
  }
}

qsizetype DataTable::textLength(int row, int column) const {
  const Cell* c = cell(row, column);
  if (!c || c->kind != Kind::Text) return -1;
  // Every byte but a continuation byte starts a character; one of four bytes stands for two
  // UTF-16 units.
  const auto* bytes = reinterpret_cast<const unsigned char*>(mBytes.constData() + c->offset);
  qsizetype length = 0;
  // A one-byte letter, a three-byte sign and a four-byte one are 8 bytes and count 1 + 1 + 2 = 4.
  for (quint32 i = 0; i < c->size; ++i)
    length += ((bytes[i] & 0xC0) != 0x80) + (bytes[i] >= 0xF0);
  return length;
}

double DataTable::number(int row, int column) const {
  const Cell* c = cell(row, column);
  if (!c) return 0;
  switch (c->kind) {
    case Kind::Integer:
      return double(c->integer);
    case Kind::Real:
      return c->real;
    case Kind::Text:
      return value(row, column).toDouble();
    default:
      return 0;
  }
}

bool DataTable::sameValue(int rowA, int rowB, int column) const {
  const Cell* a = cell(rowA, column);
  const Cell* b = cell(rowB, column);
  // Two positions outside the table count as the same, one inside and one outside as different.
  if (!a || !b) return a == b;
  if (a->kind == b->kind) {
    switch (a->kind) {
      case Kind::Null:
        return true;
      case Kind::Integer:
        return a->integer == b->integer;
      case Kind::Text:
        return a->size == b->size && std::memcmp(mBytes.constData() + a->offset,
                                                 mBytes.constData() + b->offset, a->size) == 0;
      default:
        break;
    }
  }
  // Reals, blobs and pairs of different kinds are compared as strings: the integer 1 equals the
  // text "1" but not "01", and NULL equals an empty text.
  return value(rowA, column).toString() == value(rowB, column).toString();
}

// The append methods fill a row from left to right without checking the column count; the row can
// be read only once endRow has counted it.
void DataTable::appendInteger(qint64 v) {
  Cell c;
  c.kind = Kind::Integer;
  c.integer = v;
  mCells.push_back(c);
}

void DataTable::appendReal(double v) {
  Cell c;
  c.kind = Kind::Real;
  c.real = v;
  mCells.push_back(c);
}

void DataTable::appendBytes(Kind kind, const char* data, int size) {
  Cell c;
  c.kind = kind;
  c.size = quint32(std::max(0, size));
  // Taken before the bytes go in, so it points at their first byte. An empty value adds no bytes
  // but keeps its kind, which sets an empty text apart from NULL.
  c.offset = quint64(mBytes.size());
  if (size > 0) mBytes.append(data, size);
  mCells.push_back(c);
}

void DataTable::appendRows(const DataTable& other) {
  // Has to be read before the bytes are joined: with 100 bytes here, the other table's offset 20
  // becomes 120. Only texts and blobs are shifted, because offset shares its storage with integer
  // and real, and adding to those would change their values.
  const quint64 base = quint64(mBytes.size());
  const size_t from = mCells.size();
  mCells.insert(mCells.end(), other.mCells.begin(), other.mCells.end());
  mBytes.append(other.mBytes);
  // The other table's texts now start after this one's.
  for (size_t i = from; i < mCells.size(); ++i)
    if (mCells[i].kind == Kind::Text || mCells[i].kind == Kind::Blob) mCells[i].offset += base;
  mRows += other.mRows;
}

// Must come before the first row: cell, endRow and appendRepeat use the column count as the row
// width, and cells already stored are not laid out again.
void DataTable::setColumns(const QStringList& columns) {
  mColumns = columns;
  mIndex.clear();
  for (int i = 0; i < int(columns.size()); ++i) {
    const QString full = columns[i].toLower();
    mIndex.insert(full, i);
    const qsizetype dot = full.indexOf(QLatin1Char('.'));
    // The first column with a short name keeps it: after "A.Id" and "B.Id", "id" finds column 0. A
    // later column whose whole name is "Id" still takes the key over, since full names are
    // inserted without this check.
    if (dot >= 0 && !mIndex.contains(full.mid(dot + 1))) mIndex.insert(full.mid(dot + 1), i);
  }
}

void DataTable::appendRow(std::vector<QVariant>&& cells) {
  // A short row is filled up with invalid values, which become NULL; surplus cells are dropped.
  cells.resize(size_t(mColumns.size()));
  for (const QVariant& v : cells) {
    switch (v.typeId()) {
      case QMetaType::UnknownType:
        appendNull();
        break;
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::Bool:
        appendInteger(v.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        appendReal(v.toDouble());
        break;
      case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        appendBytes(Kind::Blob, b.constData(), int(b.size()));
        break;
      }
      default: {
        const QByteArray b = v.toString().toUtf8();
        appendBytes(Kind::Text, b.constData(), int(b.size()));
      }
    }
  }
  endRow();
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
    // An incomplete query makes the result false but stays in the list, so positions still match
    // the template's array.
    if (def.name.isEmpty() || def.sql.trimmed().isEmpty()) ok = false;
    mQueries.push_back(def);
  }
  return ok;
}

namespace {

// sqlite3_stmt_readonly lets through statements that write nothing to the file but still reach
// beyond it: ATTACH (which creates files), transaction control and pragmas. A template query
// is refused those while it is prepared.
// Functions that write files, copy the database or load code. sqlcipher_export copies the
// whole database into another one although its statement counts as read-only.
bool isWritingFunction(const char* name) {
  if (!name) return false;
  const QByteArray n = QByteArray(name).toLower();
  static const char* const denied[] = {"load_extension", "writefile",       "readfile",
                                       "edit",           "fts3_tokenizer",  "zipfile",
                                       "sqlar_compress", "sqlar_uncompress"};
  if (n.startsWith("sqlcipher_")) return true;
  for (const char* d : denied)
    if (n == d) return true;
  return false;
}

// SQLite calls this while it compiles a statement; one SQLITE_DENY makes the prepare fail, so
// nothing of the statement runs. For a function call the name comes in the fourth argument.
int templateAuthorizer(void* allowPragma, int action, const char*, const char* third, const char*,
                       const char*) {
  switch (action) {
    case SQLITE_FUNCTION:
      return isWritingFunction(third) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    // Both would work on the staging file's indexes and statistics, which a report only reads.
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
      return SQLITE_DENY;
    case SQLITE_PRAGMA:
      return allowPragma ? SQLITE_OK : SQLITE_DENY;
    default:
      return SQLITE_OK;
  }
}

// The budget of one query while it steps: the progress handler ends it when its time is up.
struct Budget {
  QElapsedTimer clock;
  qint64 timeMs = 0;
  bool timedOut = false;
};

int budgetSpent(void* context) {
  auto* budget = static_cast<Budget*>(context);
  // With 30000 ms, a look at exactly 30000 goes on and one at 30001 stops. Returning non-zero
  // makes sqlite3_step end with an interrupt; the flag lets run tell that from other errors.
  if (budget->clock.elapsed() <= budget->timeMs) return 0;
  budget->timedOut = true;
  return 1;
}

// SQLite virtual machine steps between two looks at the clock.
constexpr int kStepsPerCheck = 10000;

}  // namespace

DBWrapper::Limits DBWrapper::QueryLimits;

std::shared_ptr<const DataTable> DBWrapper::run(const QueryDef& query) {
  // Provided rows stand in only when the SQL is the same character for character; the query's
  // table name plays no part. This path needs no connection.
  if (mProvided && query.sql == mProvidedSql) {
    if (mProvided->rowCount() > QueryLimits.maxRows) {
      mLastError = QStringLiteral("A report query was stopped: it gave more than %1 rows.")
                       .arg(QueryLimits.maxRows);
      return std::make_shared<DataTable>();
    }
    mLastError.clear();
    return mProvided;
  }
  return run(query, false);
}

// Prepares, checks, then steps: a refusal comes before the first sqlite3_step, so a refused
// statement never starts. Once a statement exists, each way out finalizes it.
std::shared_ptr<const DataTable> DBWrapper::run(const QueryDef& query, bool allowPragma) {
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
  static int allow = 1;
  sqlite3_set_authorizer(db, templateAuthorizer, allowPragma ? &allow : nullptr);
  int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, &tail);
  sqlite3_set_authorizer(db, nullptr, nullptr);
  // Blank SQL or a lone comment prepares with SQLITE_OK but yields no statement, hence the second
  // test.
  if (rc != SQLITE_OK || !stmt) {
    mLastError = QString::fromUtf8(sqlite3_errmsg(db));
    if (stmt) sqlite3_finalize(stmt);
    return table;
  }
  // One statement only: anything after it would run unseen by the read-only check.
  if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";") {
    // White space or a single ";" may follow; "SELECT 1; SELECT 2" leaves " SELECT 2" and ends
    // here.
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
    // With the table "Orders", "Id" becomes "Orders.Id"; a name that already has a dot, such as an
    // alias, stays as it is.
    if (!query.table.isEmpty() && !name.contains(QLatin1Char('.')))
      name = query.table + QLatin1Char('.') + name;
    names << name;
  }
  table->setColumns(names);
  // A template's query may be patched with outside values: no query runs without end or fills
  // memory with rows.
  Budget budget;
  budget.timeMs = QueryLimits.timeMs;
  budget.clock.start();
  sqlite3_progress_handler(db, kStepsPerCheck, budgetSpent, &budget);
  bool tooManyRows = false;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // Checked before the row is stored, so a result of exactly maxRows rows passes and only the
    // next row stops the query.
    if (table->rowCount() >= QueryLimits.maxRows) {
      tooManyRows = true;
      break;
    }
    // One locked call per cell: the value is read through its own, unlocked accessors (the
    // statement is only stepped on this thread).
    for (int c = 0; c < columns; ++c) {
      sqlite3_value* v = sqlite3_column_value(stmt, c);
      switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
          table->appendInteger(sqlite3_value_int64(v));
          break;
        case SQLITE_FLOAT:
          table->appendReal(sqlite3_value_double(v));
          break;
        case SQLITE_TEXT:
          table->appendBytes(DataTable::Kind::Text,
                             reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
          break;
        case SQLITE_BLOB:
          table->appendBytes(DataTable::Kind::Blob, static_cast<const char*>(sqlite3_value_blob(v)),
                             sqlite3_value_bytes(v));
          break;
        default:
          table->appendNull();
          break;
      }
    }
    table->endRow();
  }
  // The handler holds a pointer to the local budget, so it must come off before this function
  // returns; there is no return between setting and clearing it.
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  if (tooManyRows || budget.timedOut) {
    sqlite3_finalize(stmt);
    mLastError = tooManyRows
                     ? QStringLiteral("A report query was stopped: it gave more than %1 rows.")
                           .arg(QueryLimits.maxRows)
                     : QStringLiteral("A report query was stopped: it ran longer than %1 s.")
                           .arg(double(QueryLimits.timeMs) / 1000.0);
    // The rows read so far are dropped and a fresh table goes back, so that a cut-off result is
    // not taken for a whole one.
    return std::make_shared<DataTable>();
  }
  if (rc != SQLITE_DONE) mLastError = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(stmt);
  return table;
}

// Calls the two-argument run, which passes over provided rows and asks the database itself. One
// query lists the tables, then one more per listed table reads its columns.
std::vector<TableInfo> DBWrapper::schema(bool includeSystem) {
  std::vector<TableInfo> out;
  if (!mDb || !mDb->handle()) return out;
  auto tables =
      run({QString(), QString(),
           QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")},
          false);
  for (int r = 0; r < tables->rowCount(); ++r) {
    const QString name = tables->value(r, 0).toString();
    if (!includeSystem && name.startsWith(QLatin1String("sqlite_"))) continue;
    TableInfo info{name, {}};
    // The name comes from sqlite_master; it goes in as a quoted string literal.
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    auto cols = run({QString(), QString(),
                     QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(quoted)},
                    true);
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
