// The floor of a ratio: a raw sqlite3 step loop that reads every column of every row, as the
// bare work under a list that shows them.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QtGlobal>
#include <optional>

namespace Bench {

// The rows a prepared statement steps, every column of every row read once in its own type:
// an integer as an integer, a real as a real, a text as its bytes.
inline int StepReadingColumns(sqlite3_stmt* st) {
  int rows = 0;
  const int columns = sqlite3_column_count(st);
  qint64 sum = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++rows;
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
          sum += sqlite3_column_int64(st, c);
          break;
        case SQLITE_FLOAT:
          sum += qint64(sqlite3_column_double(st, c));
          break;
        case SQLITE_TEXT:
          benchmark::DoNotOptimize(sqlite3_column_text(st, c));
          sum += sqlite3_column_bytes(st, c);
          break;
        default:
          break;
      }
    }
  }
  benchmark::DoNotOptimize(sum);
  return rows;
}

// The rows the statement steps, every column read; `id` is bound to its one parameter.
inline int StepAllColumns(sqlite3* h, const char* sql, std::optional<qint64> id) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
  if (id) sqlite3_bind_int64(st, 1, *id);
  const int rows = StepReadingColumns(st);
  sqlite3_finalize(st);
  return rows;
}

}  // namespace Bench
