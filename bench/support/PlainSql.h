// The floors' bare work on the plain SQLite API: one prepared statement run over bound rows,
// inside one transaction, with none of the program's SQL layer in between.
#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QDate>
#include <QVariant>
#include <cstdio>
#include <cstdlib>

namespace Bench {

// Runs `sql` (no rows), ending the process when it fails: a floor that did less is no floor.
inline void PlainExec(sqlite3* h, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "floor statement failed: %s\n", error ? error : "?");
    std::exit(1);
  }
}

class PlainStatement {
 public:
  PlainStatement(sqlite3* h, const char* sql) : mH(h) {
    if (sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &mSt, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "floor statement failed: %s\n", sqlite3_errmsg(h));
      std::exit(1);
    }
  }
  ~PlainStatement() { sqlite3_finalize(mSt); }
  PlainStatement(const PlainStatement&) = delete;
  PlainStatement& operator=(const PlainStatement&) = delete;

  // Binds the values in order (texts as UTF-8, dates in the file's ISO form), steps once and
  // resets; ends the process when the step fails.
  void run(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
    if (sqlite3_step(mSt) != SQLITE_DONE) {
      std::fprintf(stderr, "floor step failed: %s\n", sqlite3_errmsg(mH));
      std::exit(1);
    }
    sqlite3_reset(mSt);
  }

  sqlite3_int64 lastId() const { return sqlite3_last_insert_rowid(mH); }

 private:
  void bind(int index, const QVariant& v) {
    switch (v.typeId()) {
      case QMetaType::UnknownType:
      case QMetaType::Nullptr:
        sqlite3_bind_null(mSt, index);
        return;
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        sqlite3_bind_int64(mSt, index, v.toLongLong());
        return;
      case QMetaType::Double:
        sqlite3_bind_double(mSt, index, v.toDouble());
        return;
      case QMetaType::QDate:
        bindText(index, v.toDate().toString(Qt::ISODate).toUtf8());
        return;
      default:
        if (v.isNull())
          sqlite3_bind_null(mSt, index);
        else
          bindText(index, v.toString().toUtf8());
        return;
    }
  }
  void bindText(int index, const QByteArray& u) {
    sqlite3_bind_text64(mSt, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
  }

  sqlite3* mH;
  sqlite3_stmt* mSt = nullptr;
};

}  // namespace Bench
