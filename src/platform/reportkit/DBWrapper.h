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

// The rows of one query, fetched up front; fields named "Table.Column".
class DataTable {
 public:
  int rowCount() const { return mRows; }
  int columnCount() const { return int(mColumns.size()); }
  const QStringList& columns() const { return mColumns; }
  // Column of a field name (any case), or -1. "Column" alone also finds "Table.Column".
  int column(const QString& fieldName) const;
  const QVariant& value(int row, int column) const;

  void setColumns(const QStringList& columns);
  void appendRow(std::vector<QVariant>&& cells);
  void reserve(int rows) { mCells.reserve(size_t(rows) * mColumns.size()); }

 private:
  QStringList mColumns;
  QHash<QString, int> mIndex;  // lower-case full and short names
  std::vector<QVariant> mCells;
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

  // Tables and fields of the bound database, for the designer.
  void LoadSchema(DesignerCC* designer, bool includeSystem = false);
  std::vector<TableInfo> schema(bool includeSystem = false);

 private:
  std::shared_ptr<const DataTable> run(const QueryDef& query, bool allowPragma);
  Platform::SQLiteDatabase* mDb = nullptr;
  std::vector<QueryDef> mQueries;
  QString mLastError;
};

}  // namespace ReportKit
