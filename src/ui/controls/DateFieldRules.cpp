// The date field's shortcuts, safe value and short-year entry.
#include "ui/controls/DateFieldRules.h"

#include <QRegularExpression>

namespace DateFieldRules {

QDateTime safeDateValue(const QDateTime& value) {
  QDate date = value.date();
  if (date.isValid() && QString::number(date.year()).size() < 4)
    date = QDate(date.year() + 2000, date.month(), date.day());
  return QDateTime(date, QTime(0, 0, 0));
}

bool isShortcut(const QString& key) {
  static const QString keys = QStringLiteral("+=-tmhyr");
  return key.size() == 1 && keys.contains(key.front().toLower());
}

std::optional<QDateTime> applyShortcut(const QString& key, const QDateTime& value,
                                       const QDateTime& now) {
  if (!isShortcut(key)) return std::nullopt;
  const QDate today = now.date();
  switch (key.front().toLower().unicode()) {
    case u'+':
    case u'=': return safeDateValue(value).addDays(1);
    case u'-': return safeDateValue(value).addDays(-1);
    case u't': return now;
    case u'm': return QDateTime(QDate(today.year(), today.month(), 1), now.time());
    case u'h':
      return QDateTime(QDate(today.year(), today.month(), today.daysInMonth()), now.time());
    case u'y': return QDateTime(QDate(today.year(), 1, 1), now.time());
    case u'r': return QDateTime(QDate(today.year(), 12, 31), now.time());
  }
  return std::nullopt;
}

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
  if (localeShortFormat.contains(QLatin1String("MMM")) || order.size() != 3 || separator.isEmpty())
    return QStringLiteral("yyyy-MM-dd");
  QStringList parts;
  for (const QChar c : order) {
    if (c == u'y') {
      parts << QStringLiteral("yyyy");
    } else {
      // Keep the locale's choice of leading zeros.
      parts << (localeShortFormat.contains(QString(2, c)) ? QString(2, c) : QString(c));
    }
  }
  return parts.join(separator);
}

QString expandShortYear(const QString& text, const QString& format) {
  const int yearIndex = [&] {
    int index = 0;
    for (const QString& section : format.split(QRegularExpression(QStringLiteral("[^dMy]+")),
                                               Qt::SkipEmptyParts)) {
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
  return text;
}

}  // namespace DateFieldRules
