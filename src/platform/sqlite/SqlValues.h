// How SQLite values read as text, numbers, Booleans and dates, the way the data layer expects
// of a record set field: NULL reads as "", 0 or false; dates are "YYYY-MM-DD[ HH:MM:SS]" text.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace Platform {

// A column of the stepped statement as a record set field holds it: NULL invalid, integers as
// qint64, reals as double, text as QString, blobs as QByteArray.
QVariant columnValue(sqlite3_stmt* st, int i);

QString sqlDate(const QDate& d);           // "2025-03-07"
QString sqlDateTime(const QDateTime& dt);  // "2025-03-07 09:05:31"

// A table or column name as a double-quoted SQL identifier ("a""b" for a"b).
QString sqlIdentifier(const QString& name);

// SQLite's text form of a REAL ("%!.15g": 100.0 reads "100.0", 0.1 reads "0.1").
QString realToText(double v);

QString variantToText(const QVariant& v);
qint64 variantToInteger(const QVariant& v);
double variantToDouble(const QVariant& v);
bool variantToBoolean(const QVariant& v);
// Invalid for NULL or text that is no SQL date.
QDate variantToDate(const QVariant& v);
QDateTime variantToDateTime(const QVariant& v);

// Leading-number reading of a text as SQLite does it ("12abc" is 12, "abc" is 0).
double textToDouble(const QString& s);
qint64 textToInteger(const QString& s);

}  // namespace Platform
