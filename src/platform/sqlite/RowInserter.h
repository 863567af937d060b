// New rows of one table written one after another through statements prepared once for each
// set of columns a row names, for a writer of thousands of rows (an import): no SQL text, no
// statement cache and no variants between the values and SQLite. As InsertRecord does, a row
// names only the columns it sets; the others take the table's defaults.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SQLiteDatabase;

class RowInserter {
 public:
  // The columns a row may set, by their index in this list (at most 64).
  RowInserter(SQLiteDatabase& db, QString table, QStringList columns);
  ~RowInserter();
  RowInserter(const RowInserter&) = delete;
  RowInserter& operator=(const RowInserter&) = delete;

  // The next row's values; setting a column again replaces its value.
  void setInteger(int column, qint64 value);
  void setDouble(int column, double value);
  // Stored as UTF-8 text; a null text as an empty one, as InsertRecord stores it.
  void setText(int column, QStringView value);
  // Latin-1 text (dates, say), stored as it is.
  void setLatin1(int column, QByteArray value);
  void setNull(int column);

  // Inserts the row set so far and starts the next one empty. False with the connection's
  // error state set when the insert fails; true with it cleared.
  bool insert();

 private:
  enum class Kind : quint8 { Null, Integer, Double, Text };
  struct Value {
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray text;
  };
  struct Shape {
    std::uint64_t columns;
    sqlite3_stmt* st;
  };
  sqlite3_stmt* statementFor(std::uint64_t columns);
  void finalizeAll();
  void mark(int column);

  SQLiteDatabase& mDb;
  QString mTable;
  QStringList mColumns;
  std::vector<Value> mValues;
  std::uint64_t mSet = 0;  // the columns the next row sets
  std::vector<Shape> mShapes;
  sqlite3* mPreparedOn = nullptr;  // the connection the shapes' statements belong to
};

}  // namespace Platform
