/*
 * Builds and runs INSERT statements for one table straight on the SQLite handle. The setters fill
 * one slot per column and set that column's bit in a mask; insert() takes the mask, gets the
 * prepared statement for exactly that set of columns, binds the marked slots and steps it. Slots
 * and statements live on between rows, so a run of rows with the same columns reuses both.
 */
#include "platform/sqlite/RowInserter.h"

#include <sqlite3.h>

#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/SqlValues.h"

namespace Platform {

RowInserter::RowInserter(SQLiteDatabase& db, QString table, QStringList columns)
    : mDb(db), mTable(std::move(table)), mColumns(std::move(columns)) {
  Q_ASSERT(mColumns.size() <= 64);
  // Slots are never cleared between rows. An old value does no harm, since only columns marked in
  // the mask are bound.
  mValues.resize(size_t(mColumns.size()));
}

RowInserter::~RowInserter() { finalizeAll(); }

void RowInserter::finalizeAll() {
  for (const Shape& s : mShapes) sqlite3_finalize(s.st);
  mShapes.clear();
  // Closing uses sqlite3_close_v2, which keeps a connection allocated until its last statement is
  // finalized. A new connection therefore cannot get the old address while shapes are held.
  mPreparedOn = nullptr;
}

// Columns 0 and 2 give mask 5. The 1 is widened first, as shifting an int by 32 or more is
// undefined.
void RowInserter::mark(int column) { mSet |= std::uint64_t(1) << column; }

void RowInserter::setInteger(int column, qint64 value) {
  Value& v = mValues[size_t(column)];
  v.kind = Kind::Integer;
  v.integer = value;
  mark(column);
}

void RowInserter::setDouble(int column, double value) {
  Value& v = mValues[size_t(column)];
  v.kind = Kind::Double;
  v.real = value;
  mark(column);
}

void RowInserter::setText(int column, QStringView value) {
  Value& v = mValues[size_t(column)];
  v.kind = Kind::Text;
  // ASCII, the rule, is its own UTF-8: written into the buffer the last row left, no new one.
  const qsizetype n = value.size();
  qsizetype k = 0;
  // A buffer shared with another QByteArray, as setLatin1 may leave it, must not be written
  // through.
  if (!v.text.isDetached() || v.text.capacity() < n) v.text = QByteArray(n, Qt::Uninitialized);
  else v.text.resize(n);
  char* out = v.text.data();
  for (; k < n; ++k) {
    const char16_t c = value[k].unicode();
    if (c >= 0x80) break;
    out[k] = char(c);
  }
  // "Zoë" stops at k = 2 and is converted again from its start, giving 4 bytes.
  if (k < n) v.text = value.toUtf8();
  mark(column);
}

void RowInserter::setLatin1(int column, QByteArray value) {
  Value& v = mValues[size_t(column)];
  v.kind = Kind::Text;
  v.text = std::move(value);
  mark(column);
}

void RowInserter::setNull(int column) {
  mValues[size_t(column)].kind = Kind::Null;
  mark(column);
}

sqlite3_stmt* RowInserter::statementFor(std::uint64_t columns) {
  // A statement of a connection closed since is of no use on the one open now.
  if (mPreparedOn != mDb.handle()) finalizeAll();
  for (const Shape& s : mShapes)
    if (s.columns == columns) return s.st;
  // The columns in their list's order: the binding below follows the same order.
  QString sql = QStringLiteral("INSERT INTO ") + sqlIdentifier(mTable);
  // SQL allows no empty column list, so a row that sets nothing needs this form.
  if (columns == 0) {
    sql += QStringLiteral(" DEFAULT VALUES");
  } else {
    QString names, marks;
    for (int c = 0; c < mColumns.size(); ++c) {
      if (!(columns & (std::uint64_t(1) << c))) continue;
      if (!names.isEmpty()) {
        names += u',';
        marks += u',';
      }
      names += sqlIdentifier(mColumns[c]);
      marks += u'?';
    }
    sql += QStringLiteral(" (") + names + QStringLiteral(") VALUES (") + marks + u')';
  }
  const QByteArray utf8 = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  const int rc = sqlite3_prepare_v3(mDb.handle(), utf8.constData(), int(utf8.size()),
                                    SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    return nullptr;
  }
  mPreparedOn = mDb.handle();
  mShapes.push_back({columns, st});
  return st;
}

bool RowInserter::insert() {
  const std::uint64_t columns = mSet;
  // Cleared before anything can fail, so a failed row leaves no columns marked for the next.
  mSet = 0;
  sqlite3* h = mDb.handle();
  if (!h) {
    mDb.setError(SQLITE_MISUSE, QStringLiteral("database is not connected"));
    return false;
  }
  sqlite3_stmt* st = statementFor(columns);
  auto failed = [&](int rc) {
    // Code and message are read before the reset, while they still describe this failure.
    const int code = sqlite3_errcode(h);
    mDb.setError(code != SQLITE_OK ? code : rc, QString::fromUtf8(sqlite3_errmsg(h)));
    if (st) sqlite3_reset(st);
    return false;
  };
  if (!st) return failed(SQLITE_ERROR);
  int index = 0;
  for (int c = 0; c < mColumns.size(); ++c) {
    if (!(columns & (std::uint64_t(1) << c))) continue;
    const Value& v = mValues[size_t(c)];
    // Parameters count from 1 over the marked columns alone: mask 5 binds column 0 at 1 and column
    // 2 at 2.
    ++index;
    int rc = SQLITE_OK;
    switch (v.kind) {
      case Kind::Null:
        rc = sqlite3_bind_null(st, index);
        break;
      case Kind::Integer:
        rc = sqlite3_bind_int64(st, index, v.integer);
        break;
      case Kind::Double:
        rc = sqlite3_bind_double(st, index, v.real);
        break;
      case Kind::Text:
        // The value outlives the step: SQLite need not copy it. constData() is never null, so
        // an empty text is bound as text, not as NULL.
        rc = sqlite3_bind_text64(st, index, v.text.constData(), sqlite3_uint64(v.text.size()),
                                 SQLITE_STATIC, SQLITE_UTF8);
        break;
    }
    if (rc != SQLITE_OK) return failed(rc);
  }
  int rc;
  do {
    rc = sqlite3_step(st);
  } while (rc == SQLITE_ROW);
  if (rc != SQLITE_DONE) return failed(rc);
  // SQLite refuses to bind to a statement that was stepped and not reset.
  sqlite3_reset(st);
  mDb.clearError();
  return true;
}

}  // namespace Platform
