// The date field's rules without the widget: its one-key shortcuts, the value to read
// (SafeDateValue) and the numeric short-date entry with two-digit years.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace DateFieldRules {

// The field's value at 00:00:00, a year written with fewer than four digits taken into the
// 2000s (24 becomes 2024, 999 becomes 2999).
QDateTime safeDateValue(const QDateTime& value);

// True for the keys that act as shortcuts: + = - t m h y r, letters in either case.
bool isShortcut(const QString& key);
// The new value for a shortcut key: + and = one day after the safe value, - one day before
// it (both at 00:00:00); t today, m and h the first and last day of this month, y and r the
// first and last day of this year (keeping now's time of day). Nothing for other keys.
std::optional<QDateTime> applyShortcut(const QString& key, const QDateTime& value,
                                       const QDateTime& now);

// A numeric short date format of the locale with a four-digit year ("M/d/yyyy",
// "dd.MM.yyyy"); ISO "yyyy-MM-dd" for a locale whose short format names the month.
QString numericDateFormat(const QString& localeShortFormat);
// The typed text with a year of one to three digits written as 2000 plus it, so that typing
// 3/1/24 means 2024; every other text comes back unchanged. format is numericDateFormat's.
QString expandShortYear(const QString& text, const QString& format);

}  // namespace DateFieldRules
