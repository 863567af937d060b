// Reading a record set's fields, and editing, writing back and deleting its current row by
// the row id, found again when the query did not select it.
#include "platform/sqlite/RecordSet.h"

#include <sqlite3.h>

#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/SqlValues.h"

namespace Platform {

// ---- DatabaseField -----------------------------------------------------------------------------

QString DatabaseField::Name() const { return mColumn >= 0 ? mRs->mColumns[mColumn] : QString(); }

// Reads the row that is current at the time of the call, so one field object follows the cursor.
// An unknown column or a cursor outside the rows gives an invalid QVariant, which the typed
// getters below then convert.
QVariant DatabaseField::Value() const {
  if (mColumn < 0 || mRs->mRow < 0 || mRs->mRow >= mRs->mRowCount) return {};
  return mRs->cell(mColumn);
}

bool DatabaseField::IsNull() const { return !Value().isValid() || Value().isNull(); }
QString DatabaseField::StringValue() const { return variantToText(Value()); }
qint64 DatabaseField::IntegerValue() const { return variantToInteger(Value()); }
double DatabaseField::DoubleValue() const { return variantToDouble(Value()); }
bool DatabaseField::BooleanValue() const { return variantToBoolean(Value()); }
QDate DatabaseField::DateValue() const { return variantToDate(Value()); }
QDateTime DatabaseField::DateTimeValue() const { return variantToDateTime(Value()); }

// Bytes come back unchanged; a value of another type is turned into text first and returned as
// UTF-8.
QByteArray DatabaseField::BlobValue() const {
  const QVariant v = Value();
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
  return v.isValid() ? variantToText(v).toUtf8() : QByteArray();
}

// Changes only the cell in memory and notes its column; the table is written by Update. Outside
// edit mode, or without a valid column and row, the cell stays as it is and the error goes to the
// database, if that still exists.
void DatabaseField::setValue(const QVariant& v) {
  SQLiteDatabase* db = mRs->database();
  if (!mRs->mEditing || mColumn < 0 || mRs->mRow < 0 || mRs->mRow >= mRs->mRowCount) {
    if (db)
      db->setError(SQLITE_MISUSE, mColumn < 0 ? QStringLiteral("no such column")
                                              : QStringLiteral("record set is not in edit mode"));
    return;
  }
  // Bool and int are widened to qint64, SQLite's integer size: true is held as 1.
  QVariant stored = v;
  if (v.typeId() == QMetaType::Bool)
    stored = qint64(v.toBool() ? 1 : 0);
  else if (v.typeId() == QMetaType::Int)
    stored = qint64(v.toInt());
  mRs->cell(mColumn) = stored;
  // Each column is noted once however often it is assigned, so Update's SET list names it once;
  // its value is read from the cell only then.
  if (std::find(mRs->mDirty.begin(), mRs->mDirty.end(), mColumn) == mRs->mDirty.end())
    mRs->mDirty.push_back(mColumn);
}

void DatabaseField::setDateValue(const QDate& v) {
  setValue(v.isValid() ? QVariant(sqlDate(v)) : QVariant());
}

void DatabaseField::setDateTimeValue(const QDateTime& v) {
  setValue(v.isValid() ? QVariant(sqlDateTime(v)) : QVariant());
}

// ---- RecordSet ---------------------------------------------------------------------------------

RecordSet::~RecordSet() = default;

// The record set does not keep the database alive: once that is gone the lock fails and callers
// get null, which they must check.
SQLiteDatabase* RecordSet::database() const {
  auto alive = mDb.lock();
  return alive ? *alive : nullptr;
}

QString RecordSet::ColumnName(int oneBased) const {
  return oneBased >= 1 && oneBased <= mColumns.size() ? mColumns[oneBased - 1] : QString();
}

// Drops the rows but keeps the column names, so fields can still be looked up; with a row count of
// 0 they read as empty.
void RecordSet::Close() {
  mCells.clear();
  mRowIds.clear();
  mRowCount = 0;
  mRow = 0;
  mEditing = false;
}

// Case-blind look-up, -1 when there is no such column. Wider sets try the exact spelling asked for
// before, then the lower-case index.
int RecordSet::columnIndex(const QString& name) const {
  // A few columns are looked through as they stand: a one-row look-up by name makes no table.
  if (mColumns.size() <= 4) {
    for (int i = 0; i < int(mColumns.size()); ++i)
      if (mColumns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  if (const auto it = mSpelled.constFind(name); it != mSpelled.cend()) return *it;
  // Made at the first look-up by name: most record sets are read by position only.
  if (mIndex.isEmpty() && !mColumns.isEmpty()) {
    // The first column of a name wins.
    for (int i = int(mColumns.size()) - 1; i >= 0; --i) mIndex.insert(mColumns[i].toLower(), i);
  }
  // Misses are remembered as -1 too, so asking again with the same spelling skips the
  // lower-casing.
  const int column = mIndex.value(name.toLower(), -1);
  mSpelled.insert(name, column);
  return column;
}

DatabaseField RecordSet::Field(const QString& name) {
  return DatabaseField(this, columnIndex(name));
}

DatabaseField RecordSet::IdxField(int oneBased) {
  return DatabaseField(this, oneBased >= 1 && oneBased <= mColumns.size() ? oneBased - 1 : -1);
}

namespace {

bool isRowIdAlias(sqlite3* db, const QString& table, const QString& column) {
  const char* type = nullptr;
  int notNull = 0, primaryKey = 0, autoIncrement = 0;
  const QByteArray t = table.toUtf8(), c = column.toUtf8();
  if (sqlite3_table_column_metadata(db, "main", t.constData(), c.constData(), &type, nullptr,
                                    &notNull, &primaryKey, &autoIncrement) != SQLITE_OK)
    return false;
  // The declared type must be INTEGER, in any letter case: SQLite gives a key declared INT a rowid
  // of its own, so its values could not stand in for row ids.
  return primaryKey && type && qstricmp(type, "INTEGER") == 0;
}

}  // namespace

// Enters edit mode after checking the connection, the source table and the current row. Row ids
// are gathered for all rows at the first call and kept, so later calls skip the search. On failure
// the error is set and the mode stays as it was.
void RecordSet::Edit() {
  SQLiteDatabase* db = database();
  if (!db) return;
  if (!db->IsConnected()) {
    db->setError(SQLITE_MISUSE, QStringLiteral("database is not connected"));
    return;
  }
  if (mTable.isEmpty()) {
    db->setError(SQLITE_MISUSE, QStringLiteral("the record set does not come from one table"));
    return;
  }
  if (mRow < 0 || mRow >= mRowCount) {
    db->setError(SQLITE_MISUSE, QStringLiteral("no current row"));
    return;
  }
  if (mRowIds.empty()) {
    // Row ids come from the integer primary key when the query selected it, else from the
    // same query run again with the table's rowid in front.
    int idColumn = -1;
    for (int i = 0; i < int(mOriginColumns.size()) && idColumn < 0; ++i)
      if (!mOriginColumns[i].isEmpty() && isRowIdAlias(db->handle(), mTable, mOriginColumns[i]))
        idColumn = i;
    std::vector<qint64> ids;
    if (idColumn >= 0) {
      for (int r = 0; r < mRowCount; ++r) ids.push_back(variantToInteger(at(r, idColumn)));
    } else {
      const QString trimmed = mSql.trimmed();
      static const QRegularExpression head(QStringLiteral(R"(^SELECT\s+(?!DISTINCT\b|ALL\b))"),
                                           QRegularExpression::CaseInsensitiveOption);
      const auto m = head.match(trimmed);
      bool ok = false;
      if (m.hasMatch()) {
        // "SELECT a, b FROM t" becomes "SELECT _rowid_, a, b FROM t", with the same parameters and
        // order. A query that starts otherwise, with WITH for example, does not match the pattern
        // and ends in the error below.
        const QString rewritten = QStringLiteral("SELECT _rowid_, ") + trimmed.mid(m.capturedEnd());
        const int code = db->ErrorCode();
        const QString message = db->ErrorMessage();
        auto again = db->SQLSelect(rewritten, mParams);
        db->setError(code, message);
        // Row ids are paired with rows by position, and the table may have changed since the first
        // run. So the row count must agree, there must be exactly one more column, and the cells
        // are compared, column c here with c + 1 there.
        if (again && again->RecordCount() == mRowCount && again->FieldCount() == FieldCount() + 1) {
          ok = true;
          for (int r = 0; r < mRowCount && ok; ++r) {
            for (int c = 0; c < FieldCount() && ok; ++c) {
              // Rows must match what this record set holds (edited cells excepted).
              if (r == mRow && !mDirty.empty()) continue;
              ok = again->at(r, c + 1) == at(r, c);
            }
            ids.push_back(variantToInteger(again->at(r, 0)));
          }
        }
      }
      if (!ok) {
        db->setError(SQLITE_MISUSE, QStringLiteral("the rows of the record set cannot be located"));
        return;
      }
    }
    // Stored only once every row has its id: a failed attempt leaves mRowIds empty, and the next
    // Edit searches again.
    mRowIds = std::move(ids);
  }
  mEditing = true;
  // Only columns assigned from here on go into the next Update.
  mDirty.clear();
  // DeleteRecord tests the error state right after calling Edit, so an older error must not remain
  // after success.
  db->clearError();
}

void RecordSet::Update() {
  SQLiteDatabase* db = database();
  if (!db) return;
  if (!mEditing) {
    db->setError(SQLITE_MISUSE, QStringLiteral("record set is not in edit mode"));
    return;
  }
  // Edit mode ends before the statement runs, so it is over even when the UPDATE fails; the
  // outcome is in the database's error state. With no column assigned, no statement is sent and
  // that counts as success.
  mEditing = false;
  if (mDirty.empty()) {
    db->clearError();
    return;
  }
  QStringList sets;
  QVariantList values;
  for (int c : mDirty) {
    // The table's own column name is preferred, since the name in the result may be an alias that
    // the table does not know.
    const QString column = mOriginColumns[c].isEmpty() ? mColumns[c] : mOriginColumns[c];
    sets.append(sqlIdentifier(column) + QStringLiteral("=?"));
    values.append(cell(c));
  }
  // Parameters bind in order, so the row id comes last, for the WHERE. With columns 2 and 0
  // assigned in that order, the values are cell 2, cell 0, row id.
  values.append(mRowIds[size_t(mRow)]);
  db->SQLExecute(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_=?")
                     .arg(sqlIdentifier(mTable), sets.join(QLatin1Char(','))),
                 values);
  mDirty.clear();
}

void RecordSet::DeleteRecord() {
  SQLiteDatabase* db = database();
  if (!db) return;
  if (mRowIds.empty() || !mEditing) {
    // Deleting needs the row id too; locate it the way Edit does.
    const bool wasEditing = mEditing;
    // Edit also checks the connection, the table and the current row, so it runs outside edit mode
    // even when the ids are known. The earlier mode is put back afterwards, so a failed DELETE
    // does not leave the set in edit mode by itself.
    Edit();
    if (db->Error()) return;
    mEditing = wasEditing;
  }
  db->SQLExecute(QStringLiteral("DELETE FROM %1 WHERE _rowid_=?").arg(sqlIdentifier(mTable)),
                 {mRowIds[size_t(mRow)]});
  // Cells, row ids and row count are left alone after a successful delete, so the other rows keep
  // their positions and ids.
  if (db->Error()) return;
  // The cursor stays on the deleted row, so a "delete, then move next" loop visits every row.
  mEditing = false;
}

}  // namespace Platform
