// The date field's shortcuts, safe value and short-year entry.
#include "ui/controls/DateFieldRules.h"

#include <QRegularExpression>

namespace DateFieldRules {

// An invalid date skips the year step and comes back as an invalid value. Adding 2000, a multiple
// of the calendar's 400-year cycle, keeps leap years leap: 29 February of year 24 becomes 29
// February 2024.
QDateTime safeDateValue(const QDateTime& value) {
  QDate date = value.date();
  if (date.isValid() && QString::number(date.year()).size() < 4)
    date = QDate(date.year() + 2000, date.month(), date.day());
  return QDateTime(date, QTime(0, 0, 0));
}

// The length is tested first because front() needs a non-empty string.
bool isShortcut(const QString& key) {
  static const QString keys = QStringLiteral("+=-tmhyr");
  return key.size() == 1 && keys.contains(key.front().toLower());
}

std::optional<QDateTime> applyShortcut(const QString& key, const QDateTime& value,
                                       const QDateTime& now) {
  // This test also rules out an empty key, which the switch below could not take.
  if (!isShortcut(key)) return std::nullopt;
  const QDate today = now.date();
  switch (key.front().toLower().unicode()) {
    case u'+':
    case u'=':
      // The year is widened before the day is added, so 31 December of year 24 gives 1 January
      // 2025. An invalid value stays invalid, and the result then holds an invalid date rather
      // than nothing.
      return safeDateValue(value).addDays(1);
    case u'-':
      return safeDateValue(value).addDays(-1);
    case u't':
      return now;
    case u'm':
      return QDateTime(QDate(today.year(), today.month(), 1), now.time());
    case u'h':
      return QDateTime(QDate(today.year(), today.month(), today.daysInMonth()), now.time());
    case u'y':
      return QDateTime(QDate(today.year(), 1, 1), now.time());
    case u'r':
      return QDateTime(QDate(today.year(), 12, 31), now.time());
  }
  return std::nullopt;
}

// Collects the order of d, M and y from their first appearances, then rebuilds the format from it.
// "M/d/yy" gives the order "Mdy" and the separator "/", hence "M/d/yyyy"; "d. M. yyyy" gives
// "d.M.yyyy", its blanks dropped.
QString numericDateFormat(const QString& localeShortFormat) {
  QString order;
  QString separator;
  for (qsizetype i = 0; i < localeShortFormat.size(); ++i) {
    const QChar c = localeShortFormat[i];
    if (c == u'd' || c == u'M' || c == u'y') {
      if (!order.contains(c)) order += c;
    } else if (separator.isEmpty() && !order.isEmpty() && !c.isSpace() && !c.isLetter()) {
      separator = c;
    }
  }
  const bool namesMonth = localeShortFormat.contains(QLatin1String("MMM"));
  // A format that lacks the day, month or year cannot be ordered and gets this fixed one.
  if (order.size() != 3) return QStringLiteral("dd/MM/yyyy");
  if (namesMonth || separator.isEmpty()) separator = QStringLiteral("/");
  QStringList parts;
  for (const QChar c : order) {
    if (c == u'y') {
      parts << QStringLiteral("yyyy");
    } else if (namesMonth) {
      parts << QString(2, c);
    } else {
      // Keep the locale's choice of leading zeros.
      parts << (localeShortFormat.contains(QString(2, c)) ? QString(2, c) : QString(c));
    }
  }
  return parts.join(separator);
}

TypedDate::TypedDate(const QString& format) {
  for (const QChar c : format) {
    if ((c == u'd' || c == u'M' || c == u'y') && !mOrder.contains(c))
      mOrder += c;
    else if (mSeparator.isNull() && !mOrder.isEmpty() && c != u'd' && c != u'M' && c != u'y')
      mSeparator = c;
  }
  if (mOrder.size() != 3) mOrder = QStringLiteral("dMy");
  if (mSeparator.isNull()) mSeparator = u'/';
}

// The section must be 0 to 2, which is why the methods below keep mSections at three entries or
// fewer.
QChar TypedDate::kindOf(int section) const { return mOrder.at(section); }

// Earlier sections the caller does not supply are left empty, and value() fills them from the
// current date: section 2 with only "01" gives "01", "", "". The bound of 2 keeps the list within
// three entries.
void TypedDate::start(int section, const QStringList& earlier) {
  mSections.clear();
  for (int i = 0; i < section && i < 2; ++i)
    mSections << (i < earlier.size() ? earlier[i] : QString());
  mSections << QString();
  mMovedOn = false;
  mSeparates = false;
}

void TypedDate::resume(const QString& shown) {
  // Splitting yields at least one entry, even for an empty text, so mSections.last() stays valid.
  mSections = shown.split(mSeparator);
  while (mSections.size() > 3) mSections.removeLast();
  mMovedOn = false;
  // The shown text has its separators: its sections are as the user would have typed them.
  mSeparates = true;
}

bool TypedDate::typeDigit(QChar digit) {
  const int index = section();
  // This reference points into mSections and must not be used after the append below, which may
  // move the entries.
  QString& typed = mSections.last();
  const int most = kindOf(index) == u'y' ? 4 : 2;
  if (typed.size() >= most) return false;
  typed += digit;
  mMovedOn = false;
  // The last section has none to move on to, so it just fills up.
  if (index >= 2) return true;
  // A day from 4 and a month from 2 can take no second digit.
  const bool full =
      typed.size() == most ||
      (!mSeparates && typed.size() == 1 &&
       ((kindOf(index) == u'd' && digit > u'3') || (kindOf(index) == u'M' && digit > u'1')));
  // Day first, "4" becomes "4/" at once, while "0" waits for its second digit and "01" becomes
  // "01/".
  if (full) {
    mSections << QString();
    mMovedOn = true;
  }
  return true;
}

bool TypedDate::typeSeparator() {
  mSeparates = true;
  // Tested before the empty-section check, since a section just moved to is empty. After "01" has
  // become "01/", a typed "/" is accepted without effect, and a second one is refused.
  if (mMovedOn) {
    // The section moved on by itself: this separator is the one that was due there.
    mMovedOn = false;
    return true;
  }
  if (mSections.last().isEmpty() || section() >= 2) return false;
  mSections << QString();
  return true;
}

// An empty last section is removed together with its separator, so "01/" goes to "01", then "0",
// then "". Clearing mMovedOn makes a separator typed after "01" count as a new one.
void TypedDate::backspace() {
  mMovedOn = false;
  if (mSections.last().isEmpty()) {
    if (mSections.size() > 1) mSections.removeLast();
    return;
  }
  mSections.last().chop(1);
}

QString TypedDate::text() const { return mSections.join(mSeparator); }

// With 10 March 2024 as current, a day-first "5" gives 5 March 2024. The parts are checked only
// once combined, so a typed month 2 with a current day of 31 gives nothing.
std::optional<QDate> TypedDate::value(const QDate& current) const {
  int day = current.day(), month = current.month(), year = current.year();
  for (int i = 0; i < mSections.size() && i < 3; ++i) {
    const QString& typed = mSections[i];
    if (typed.isEmpty()) continue;
    const int n = typed.toInt();
    switch (kindOf(i).unicode()) {
      case u'd':
        day = n;
        break;
      case u'M':
        month = n;
        break;
      default:
        if (typed.size() > 4) return std::nullopt;
        year = typed.size() < 4 ? n + 2000 : n;
        break;
    }
  }
  const QDate date(year, month, day);
  // Four typed digits are taken literally, so "0024" means year 24 and is turned down here.
  if (!date.isValid() || year < 100) return std::nullopt;
  return date;
}

bool TypedDate::isSeparatorKey(const QString& key, const QString& format) {
  if (key.size() != 1) return false;
  const QChar c = key.front();
  if (c == u'-') return format.contains(u'-');
  // Letters and digits are excluded so that the format's own d, M and y do not count as
  // separators.
  return c == u'/' || c == u'.' || c == u' ' || (!c.isLetterOrNumber() && format.contains(c));
}

// Finds the year's position among the format's sections, then rewrites the run of digits at that
// position in the text. With "d/M/yyyy" the position is 2, so "3/1/24" becomes "3/1/2024",
// whatever separators the text uses.
QString expandShortYear(const QString& text, const QString& format) {
  const int yearIndex = [&] {
    int index = 0;
    for (const QString& section :
         format.split(QRegularExpression(QStringLiteral("[^dMy]+")), Qt::SkipEmptyParts)) {
      if (section.startsWith(u'y')) return index;
      ++index;
    }
    return -1;
  }();
  if (yearIndex < 0) return text;
  static const QRegularExpression digits(QStringLiteral("\\d+"));
  auto it = digits.globalMatch(text);
  for (int index = 0; it.hasNext(); ++index) {
    const auto match = it.next();
    if (index != yearIndex) continue;
    if (match.capturedLength() >= 4) return text;
    const int year = match.captured().toInt() + 2000;
    QString expanded = text;
    expanded.replace(match.capturedStart(), match.capturedLength(), QString::number(year));
    return expanded;
  }
  // The text has too few runs of digits to reach the year, as "3/1" does.
  return text;
}

}  // namespace DateFieldRules
