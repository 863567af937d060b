// The rows of a query, fetched up front. The cursor starts on the first row; fields are read by
// column name without regard to case. The current row of a one-table query can be edited,
// written back or deleted, also when the query did not select the table's ID.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace Platform {

class SQLiteDatabase;
class RecordSet;

// One cell of the current row. Reads convert as SQLite does; NULL reads as "", 0, false or an
// invalid date. Setters only work while the record set is in edit mode.
class DatabaseField {
 public:
  QString Name() const;
  QVariant Value() const;
  bool IsNull() const;
  QString StringValue() const;
  qint64 IntegerValue() const;
  double DoubleValue() const;
  bool BooleanValue() const;
  QDate DateValue() const;
  QDateTime DateTimeValue() const;
  QByteArray BlobValue() const;

  void setValue(const QVariant& v);
  void setStringValue(const QString& v) { setValue(v); }
  void setIntegerValue(qint64 v) { setValue(v); }
  void setDoubleValue(double v) { setValue(v); }
  void setBooleanValue(bool v) { setValue(qint64(v ? 1 : 0)); }
  void setDateValue(const QDate& v);
  void setDateTimeValue(const QDateTime& v);
  void setNull() { setValue(QVariant()); }

 private:
  friend class RecordSet;
  DatabaseField(RecordSet* rs, int column) : mRs(rs), mColumn(column) {}
  RecordSet* mRs;
  int mColumn;  // -1: no such column
};

class RecordSet {
 public:
  ~RecordSet();
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;

  int RecordCount() const { return mRowCount; }
  int FieldCount() const { return int(mColumns.size()); }
  QString ColumnName(int oneBased) const;
  QStringList ColumnNames() const { return mColumns; }

  bool AfterLastRow() const { return mRow >= mRowCount; }
  bool BeforeFirstRow() const { return mRow < 0; }
  void MoveNext() {
    if (mRow < mRowCount) ++mRow;
  }
  void MovePrevious() {
    if (mRow >= 0) --mRow;
  }
  void MoveFirst() { mRow = 0; }
  void MoveLast() { mRow = mRowCount - 1; }
  int Row() const { return mRow; }
  void Close();

  // A field of the current row by name (any case); an unknown name reads as NULL.
  DatabaseField Field(const QString& name);
  // A field by 1-based column position.
  DatabaseField IdxField(int oneBased);
  bool HasColumn(const QString& name) const { return columnIndex(name) >= 0; }

  // Raw access for fast loops: value at (row, 0-based column).
  const QVariant& at(int row, int column) const {
    return mCells[size_t(row) * mColumns.size() + size_t(column)];
  }
  int columnIndex(const QString& name) const;

  // Editing the current row; failures set the database's error state.
  bool IsEditable() const { return !mTable.isEmpty(); }
  QString TableName() const { return mTable; }
  void Edit();
  void Update();
  void DeleteRecord();

 private:
  friend class SQLiteDatabase;
  friend class DatabaseField;
  RecordSet() = default;
  QVariant& cell(int column) { return mCells[size_t(mRow) * mColumns.size() + size_t(column)]; }
  SQLiteDatabase* database() const;

  std::weak_ptr<SQLiteDatabase*> mDb;
  QStringList mColumns;
  mutable QHash<QString, int> mIndex;  // lower-case name -> column
  // Each name as a caller spelled it -> its column (or -1): a row loop asks for the same few
  // names on every row, and lower-casing each of them every time cost more than the lookup.
  mutable QHash<QString, int> mSpelled;
  std::vector<QVariant> mCells;
  std::vector<qint64> mRowIds;  // when editable
  int mRowCount = 0;
  int mRow = 0;
  QString mTable;  // the one table of an editable query
  QString mSql;    // kept to find row ids when the query did not select them
  QVariantList mParams;
  bool mEditing = false;
  std::vector<int> mDirty;              // columns changed while editing
  QStringList mOriginColumns;  // table column behind each result column
  QVariant mNull;
};

}  // namespace Platform
