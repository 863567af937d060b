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
// "dd.MM.yyyy"). A locale whose short format names the month keeps its order of day, month
// and year with "/" between them ("d MMM yyyy" gives "dd/MM/yyyy"): "-" is the previous-day
// key there, and must not also be the separator.
QString numericDateFormat(const QString& localeShortFormat);

// A date as a person types it into the field: digits and separators, one or two digits of
// day and month, two or four of the year. A section that cannot take another digit moves on
// by itself, and the separator typed right after that is taken as already typed, so
// "01/03/2024" and "1/3/24" both mean 1 March 2024 in a day-first locale. After the first
// separator a section moves on only when it holds two digits, so what is shown is what was
// typed.
class TypedDate {
 public:
  // format is numericDateFormat's.
  explicit TypedDate(const QString& format);

  // Begins at a section (0 to 2) with the earlier sections' texts as the field shows them.
  void start(int section, const QStringList& earlier);
  // Goes on from a text the field shows ("23/01/2027"), as if it had been typed: Backspace
  // then erases it from its end, through the separators.
  void resume(const QString& shown);
  // False when the digit is refused: the last section is full (a year takes four digits).
  bool typeDigit(QChar digit);
  // False when there is nothing to separate (an empty section, or the last one).
  bool typeSeparator();
  void backspace();

  // What the field shows while the user types.
  QString text() const;
  // The typed date, sections not typed taken from current; a year of fewer than four digits
  // is in the 2000s. Nothing for a date that does not exist (31/02) or a zero day or month.
  std::optional<QDate> value(const QDate& current) const;

  // The keys that separate sections: the format's separator, "/", "." and the blank; "-"
  // only where the format itself separates with it.
  static bool isSeparatorKey(const QString& key, const QString& format);

 private:
  int section() const { return int(mSections.size()) - 1; }
  QChar kindOf(int section) const;

  QString mOrder;  // "dMy" in the format's order
  QChar mSeparator;
  QStringList mSections{QString()};
  bool mMovedOn = false;  // the last digit filled its section and moved to the next
  // Once the user separates sections, a section moves on only when full: "01/20/2027" keeps
  // its month 20 as typed instead of running its 0 into the year.
  bool mSeparates = false;
};
// The typed text with a year of one to three digits written as 2000 plus it, so that typing
// 3/1/24 means 2024; every other text comes back unchanged. format is numericDateFormat's.
QString expandShortYear(const QString& text, const QString& format);

}  // namespace DateFieldRules
