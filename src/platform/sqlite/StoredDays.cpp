#include "platform/sqlite/StoredDays.h"

#include <sqlite3.h>

#include <QDate>
#include <cstring>

namespace Platform {

namespace {

bool digits(const char* c, int from, int to) {
  for (int i = from; i < to; ++i)
    if (c[i] < '0' || c[i] > '9') return false;
  return true;
}

int number(const char* c, int from, int to) {
  int n = 0;
  for (int i = from; i < to; ++i) n = n * 10 + (c[i] - '0');
  return n;
}

// A "yyyy-mm-dd" of a day that exists, with " hh:mm:ss" within that day or without: such a text
// is its own first ten characters to DATE(). Year 0, day 31 of a short month and 24:00:00 are
// DATE()'s to move.
bool plainDay(const char* c, int n) {
  if (!c || (n != 10 && n != 19)) return false;
  if (!digits(c, 0, 4) || c[4] != '-' || !digits(c, 5, 7) || c[7] != '-' || !digits(c, 8, 10))
    return false;
  const int year = number(c, 0, 4);
  if (year < 1 || !QDate::isValid(year, number(c, 5, 7), number(c, 8, 10))) return false;
  if (n == 10) return true;
  return c[10] == ' ' && digits(c, 11, 13) && c[13] == ':' && digits(c, 14, 16) && c[16] == ':' &&
         digits(c, 17, 19) && number(c, 11, 13) < 24 && number(c, 14, 16) < 60 &&
         number(c, 17, 19) < 60;
}

void dayCompare(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT || sqlite3_value_type(argv[1]) != SQLITE_TEXT)
    return sqlite3_result_null(ctx);
  const auto* date = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const int dateBytes = sqlite3_value_bytes(argv[0]);
  const auto* day = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  if (!plainDay(date, dateBytes) || !plainDay(day, sqlite3_value_bytes(argv[1])))
    return sqlite3_result_null(ctx);
  const int order = std::memcmp(date, day, 10);
  sqlite3_result_int(ctx, order < 0 ? -1 : order > 0 ? 1 : 0);
}

}  // namespace

void addDayCompare(sqlite3* db) {
  // Failing, a statement that uses it fails to prepare and says so the wrappers' way.
  sqlite3_create_function_v2(db, "cw_day_cmp", 2,
                             SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                             dayCompare, nullptr, nullptr, nullptr);
}

QString dayTest(const QString& column, const char* op, const QString& day, QVariantList& params) {
  params << day << day;
  // IFNULL reads its second term only when the first is NULL.
  return QStringLiteral("IFNULL(cw_day_cmp(%1, ?) %2 0, DATE(%1) %2 ?)")
      .arg(column, QLatin1String(op));
}

}  // namespace Platform
