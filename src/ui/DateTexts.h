// Dates as the user reads them (the system's short form, always with a four-digit year) and as
// SQL stores them, the system's day-month order, month names, and the casing of captions.
#pragma once

#include <QDate>
#include <QString>

namespace UI {

// The system's short date with a four-digit year; the SQL form where the system has no short
// format. An invalid date raises Platform::NilObjectException.
QString SafeShortDate(const QDate& date);
// Year-month-day, "2024-01-05". An invalid date raises Platform::NilObjectException.
QString SafeSQLDate(const QDate& date);
// True when the system's short date puts the day before the month.
bool EuroDateFormat();
// "" for 0, then January to December in the user's language; other numbers raise
// Platform::OutOfBoundsException.
QString GetMonthName(qint64 month);

// "No" in English: captions get only their first character raised. A language whose table
// says "yes" gets every word title-cased.
QString kTitleCase(const QString& language = {});
// The caption cased for the user's language, then PDF, QIF, QMTF, CSV, OFX, QFX, QBO and
// Coinwick written in their fixed forms wherever they occur, and "ok" as "OK".
QString SmartTitleCase(const QString& caption);

}  // namespace UI
