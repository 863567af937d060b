// The demo data file: a household's April and May 2012, as the welcome page's demo moves it to
// the present, with every account type, the default categories, payees, splits, transfers,
// tags, reminders due later in May and a budget.
#pragma once

#include <QDate>
#include <QString>

namespace DemoFile {

// The days the demo covers and the first of the reminders' next dates (a day apart).
inline QDate FirstDay() { return QDate(2012, 4, 1); }
inline QDate LastDay() { return QDate(2012, 5, 20); }
inline QDate RemindersDue() { return QDate(2012, 5, 22); }

// Writes the demo file at path, marked as the demo; false when it could not be made.
bool MakeDemoFile(const QString& path);

}  // namespace DemoFile
