// The kit's database wrapper: binds a report to the staging connection it is given and runs the
// template's queries there, read-only statements only, into a row snapshot.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/reportkit/Template.h"

namespace Platform {
class SQLiteDatabase;
}

namespace ReportKit {

class DesignerCC;

// The rows of one query, fetched up front; fields named "Table.Column". Cells are kept as they
// came (integers, reals, text as UTF-8 in one buffer): a value is only made when a page is
// drawn, so a long report's snapshot costs little more than copying its bytes.
class DataTable {
 public:
  int rowCount() const { return mRows; }
  int columnCount() const { return int(mColumns.size()); }
  const QStringList& columns() const { return mColumns; }
  // Column of a field name (any case), or -1. "Column" alone also finds "Table.Column".
  int column(const QString& fieldName) const;
  // NULL, an integer, a real, a text or a blob; an invalid QVariant outside the table.
  QVariant value(int row, int column) const;
  // The length a text cell's value has as a QString, counted on its stored bytes without
  // decoding them; -1 for a cell that holds no text.
  qsizetype textLength(int row, int column) const;
  // The value as a number (text as QString::toDouble reads it; NULL and blobs 0).
  double number(int row, int column) const;
  // Whether two rows hold the same value in a column, as their texts compare.
  bool sameValue(int rowA, int rowB, int column) const;

  void setColumns(const QStringList& columns);
  void appendRow(std::vector<QVariant>&& cells);
  void reserve(int rows) { mCells.reserve(size_t(rows) * size_t(mColumns.size())); }

  enum class Kind : quint8 { Null, Integer, Real, Text, Blob };
  // Appending one row cell by cell (the wrapper's fetch).
  void appendNull() { mCells.push_back({}); }
  void appendInteger(qint64 v);
  void appendReal(double v);
  void appendBytes(Kind kind, const char* data, int size);
  // The cell of the row before in the same column again (its bytes shared, not copied).
  void appendRepeat() {
    const size_t width = mColumns.size();
    mCells.push_back(mCells.size() >= width ? mCells[mCells.size() - width] : Cell{});
  }
  void endRow() {
    mCells.resize(size_t(mRows + 1) * size_t(mColumns.size()));
    ++mRows;
  }
  void reserveBytes(qsizetype bytes) { mBytes.reserve(bytes); }
  // The rows of a table of the same columns after this one's (parts made apart, joined).
  void appendRows(const DataTable& other);

 private:
  struct Cell {
    Kind kind = Kind::Null;
    quint32 size = 0;
    union {
      qint64 integer = 0;
      double real;
      quint64 offset;
    };
  };
  const Cell* cell(int row, int column) const;
  QStringList mColumns;
  QHash<QString, int> mIndex;  // lower-case full and short names
  std::vector<Cell> mCells;
  QByteArray mBytes;
  int mRows = 0;
};

struct TableInfo {
  QString name;
  QStringList columns;
};

class DBWrapper {
 public:
  explicit DBWrapper(const QString& kind = QStringLiteral("sqlite")) : Type(kind) {}

  QString Type;

  // The most one query may take and give; tests lower them.
  struct Limits {
    qint64 timeMs = 30000;
    int maxRows = 1000000;
  };
  static Limits QueryLimits;

  // Binds the wrapper to an open connection it does not own; it opens nothing itself.
  void SQLiteDB(Platform::SQLiteDatabase* db) { mDb = db; }
  Platform::SQLiteDatabase* SQLiteDB() const { return mDb; }

  // Reads the template's database description; true when every query has a name and SQL.
  // Touches no database, so it may run before the wrapper is bound or the rows are staged.
  bool LoadFromJSON(const QJsonObject& json);
  const std::vector<QueryDef>& queries() const { return mQueries; }

  // Runs one query on the bound connection; a statement that could write, or a function that
  // writes or copies, is refused. No connection, an error, a refused statement or a query
  // stopped by a limit gives an empty table and sets lastError (which names the limit).
  std::shared_ptr<const DataTable> run(const QueryDef& query);
  QString lastError() const { return mLastError; }

  // Rows made in memory for a query whose SQL is exactly this text: run gives them instead of
  // stepping the statement (under the same row limit). They must be the rows the statement
  // would read, cell for cell.
  void provideRows(const QString& sql, std::shared_ptr<const DataTable> rows) {
    mProvidedSql = sql;
    mProvided = std::move(rows);
  }

  // Tables and fields of the bound database, for the designer.
  void LoadSchema(DesignerCC* designer, bool includeSystem = false);
  std::vector<TableInfo> schema(bool includeSystem = false);

 private:
  std::shared_ptr<const DataTable> run(const QueryDef& query, bool allowPragma);
  Platform::SQLiteDatabase* mDb = nullptr;
  std::vector<QueryDef> mQueries;
  QString mLastError;
  QString mProvidedSql;
  std::shared_ptr<const DataTable> mProvided;
};

}  // namespace ReportKit
