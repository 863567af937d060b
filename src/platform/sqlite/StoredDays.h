// A stored date's calendar day tested in SQL without DATE() for the forms the program writes:
// DATE() parses, converts and formats every row's date, the dearest part of reading an
// account's rows between two days. Any other form is still DATE()'s to read, so a test by it
// keeps DATE()'s answer for every stored value.
#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3;

namespace Platform {

// cw_day_cmp(date, day), added to every connection SQLiteDatabase opens: -1, 0 or 1 as the
// stored date's day is before, on or after `day` ("yyyy-mm-dd"), for a date stored as
// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss" of a day and a time of day that exist; NULL for every
// other value, whose day only DATE() knows.
void addDayCompare(sqlite3* db);

// "<column>'s day <op> ?" exactly as "DATE(<column>) <op> ?" tests it, `op` one of "<=", "<",
// ">=", ">"; the day's text is added to `params` for each of its two marks.
QString dayTest(const QString& column, const char* op, const QString& day, QVariantList& params);

}  // namespace Platform
