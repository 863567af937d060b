// Conversions between SQLite's stored values and the types record set fields answer.
#include "platform/sqlite/SqlValues.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>

namespace Platform {

namespace {

// The stored forms are written by hand: every date a row stores passes here, and a format
// string is parsed again on every call.
void putDigits(QChar*& out, int value, int width) {
  // Fills from the last digit back, so 7 in width 2 becomes "07". Digits beyond the width would be
  // lost, so callers pass only values that fit.
  for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = QChar(u'0' + value % 10);
  out += width;
}
// putDate writes exactly four year digits and no sign; other years and invalid dates are left to
// Qt's own formatting.
bool writableByHand(const QDate& d) { return d.isValid() && d.year() >= 1 && d.year() <= 9999; }
void putDate(QChar*& out, const QDate& d) {
  int y = 0, m = 0, day = 0;
  d.getDate(&y, &m, &day);
  putDigits(out, y, 4);
  *out++ = u'-';
  putDigits(out, m, 2);
  *out++ = u'-';
  putDigits(out, day, 2);
}

}  // namespace

QString sqlDate(const QDate& d) {
  if (!writableByHand(d)) return d.toString(QStringLiteral("yyyy-MM-dd"));
  // The ten characters start uninitialized, so putDate must write each of them: 4 + 1 + 2 + 1 + 2.
  QString text(10, Qt::Uninitialized);
  QChar* out = text.data();
  putDate(out, d);
  return text;
}

QString sqlDateTime(const QDateTime& dt) {
  const QDate d = dt.date();
  if (!dt.isValid() || !writableByHand(d)) return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  const QTime t = dt.time();
  // Ten characters of date, a blank and eight of time. Milliseconds and the time zone are not
  // written, so they do not survive storing.
  QString text(19, Qt::Uninitialized);
  QChar* out = text.data();
  putDate(out, d);
  *out++ = u' ';
  putDigits(out, t.hour(), 2);
  *out++ = u':';
  putDigits(out, t.minute(), 2);
  *out++ = u':';
  putDigits(out, t.second(), 2);
  return text;
}

// Quotes inside the name are doubled, so a"b becomes "a""b" and the name cannot end the identifier
// early.
QString sqlIdentifier(const QString& name) {
  if (!name.contains(QLatin1Char('"'))) return QLatin1Char('"') + name + QLatin1Char('"');
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString realToText(double v) {
  if (std::isnan(v)) return QString();
  if (std::isinf(v)) return v > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", not
  // "0.30000000000000004".
  QString s = QString::number(v, 'g', 15);
  // Keeps a whole real recognizable as a real: 2 becomes "2.0", while "1e+20" already shows it by
  // its exponent.
  if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
  return s;
}

namespace {

// Length of the longest numeric prefix (after leading blanks) and its value.
double leadingNumber(const QString& s, bool* isInteger) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n && s[i].isSpace()) ++i;
  const qsizetype start = i;
  if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
  qsizetype digits = 0;
  while (i < n && s[i].isDigit()) {
    ++i;
    ++digits;
  }
  bool integer = true;
  // A point counts when a digit stands on at least one side of it: "5." and ".5" are both reals, a
  // lone "." is no number.
  if (i < n && s[i] == QLatin1Char('.')) {
    qsizetype j = i + 1, frac = 0;
    while (j < n && s[j].isDigit()) {
      ++j;
      ++frac;
    }
    if (digits + frac > 0) {
      i = j;
      digits += frac;
      integer = false;
    }
  }
  // No number at all, as in "abc" or "-", counts as the integer 0.
  if (digits == 0) {
    *isInteger = true;
    return 0;
  }
  // An exponent is taken only with digits after it; "3e+" stops at 3 and stays an integer.
  if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
    qsizetype j = i + 1;
    if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) ++j;
    qsizetype exp = 0;
    while (j < n && s[j].isDigit()) {
      ++j;
      ++exp;
    }
    if (exp > 0) {
      i = j;
      integer = false;
    }
  }
  *isInteger = integer;
  // Only the prefix is converted, so "12.5 kg" gives 12.5.
  return s.mid(start, i - start).toDouble();
}

}  // namespace

double textToDouble(const QString& s) {
  bool integer = false;
  return leadingNumber(s, &integer);
}

// Whole numbers are read again from their digits, because a double would turn 9007199254740993
// into 9007199254740992. Reals, and integers too large for 64 bits, go on with the double, which
// is clamped to the range and cut toward zero: "-3.9" gives -3.
qint64 textToInteger(const QString& s) {
  bool integer = false;
  const double d = leadingNumber(s, &integer);
  if (integer) {
    // Exact for integers beyond double precision.
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace()) ++i;
    qsizetype j = i;
    if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) ++j;
    while (j < s.size() && s[j].isDigit()) ++j;
    bool ok = false;
    const qint64 v = s.mid(i, j - i).toLongLong(&ok);
    if (ok) return v;
  }
  // The bound is 2^63 as a double, one above the largest qint64. Converting a double at or beyond
  // it would be undefined behaviour, so it is clamped first.
  if (d >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
  return qint64(d);
}

QString variantToText(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::UnknownType:
      return QString();
    case QMetaType::Double:
      return realToText(v.toDouble());
    case QMetaType::QByteArray:
      return QString::fromUtf8(v.toByteArray());
    case QMetaType::QDate:
      return sqlDate(v.toDate());
    case QMetaType::QDateTime:
      return sqlDateTime(v.toDateTime());
    // QVariant's own text would be "true" or "false", which the number readers here would take for
    // 0.
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
      return v.isNull() ? QString() : v.toString();
  }
}

qint64 variantToInteger(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::UnknownType:
      return 0;
    case QMetaType::LongLong:
      return v.toLongLong();
    case QMetaType::Int:
      return v.toInt();
    case QMetaType::Bool:
      return v.toBool() ? 1 : 0;
    case QMetaType::Double: {
      const double d = v.toDouble();
      // NaN passes both range tests below, and converting it to an integer is undefined.
      if (std::isnan(d)) return 0;
      if (d >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
      if (d <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
      return qint64(d);
    }
    case QMetaType::QByteArray:
      return textToInteger(QString::fromUtf8(v.toByteArray()));
    default:
      return textToInteger(v.toString());
  }
}

double variantToDouble(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::UnknownType:
      return 0;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::Bool:
      return v.toDouble();
    case QMetaType::QByteArray:
      return textToDouble(QString::fromUtf8(v.toByteArray()));
    default:
      return textToDouble(v.toString());
  }
}

// Numbers are compared with zero without going through an integer, so 0.5 is true although
// variantToInteger gives 0 for it. Text is true when it reads "true" in any case or starts with a
// number other than zero: "2 pcs" is true, "yes" is false.
bool variantToBoolean(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::UnknownType:
      return false;
    case QMetaType::LongLong:
    case QMetaType::Int:
      return v.toLongLong() != 0;
    case QMetaType::Double:
      return v.toDouble() != 0;
    case QMetaType::Bool:
      return v.toBool();
    default: {
      const QString s = variantToText(v).trimmed();
      if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
      return textToDouble(s) != 0;
    }
  }
}

namespace {

// "yyyy-M-d" with an optional " H:mm", ":ss" and fraction (or "T" for the space), ASCII
// digits only, read by hand: every date column of every row comes through here, and a pattern
// match per value costs more than the rest of reading it.
struct DateTimeText {
  QDate date;
  // Midnight stands for a text with a day alone; a default QTime would be invalid.
  QTime time{0, 0};
};
// Reads from left to right with one shared position that digits and mark move on. The whole text
// must fit the form, or nothing is returned.
std::optional<DateTimeText> readDateTimeText(QStringView s) {
  qsizetype at = 0;
  const qsizetype n = s.size();
  // Takes at most `most` digits and fails below `least`. A failed read does not move the position
  // back, so callers give up on it.
  const auto digits = [&](int least, int most, int& value) {
    const qsizetype from = at;
    value = 0;
    while (at < n && at - from < most && s[at] >= u'0' && s[at] <= u'9')
      value = value * 10 + (s[at++].unicode() - u'0');
    return at - from >= least;
  };
  // Moves on only when the character matches, so a caller may try another one at the same place.
  const auto mark = [&](char16_t c) {
    if (at >= n || s[at] != c) return false;
    ++at;
    return true;
  };
  int y = 0, m = 0, d = 0;
  if (!digits(4, 4, y) || !mark(u'-') || !digits(1, 2, m) || !mark(u'-') || !digits(1, 2, d))
    return std::nullopt;
  DateTimeText out;
  out.date = QDate(y, m, d);
  // Refuses days the calendar does not have, such as 2023-02-30.
  if (!out.date.isValid()) return std::nullopt;
  if (at == n) return out;
  if (!mark(u' ') && !mark(u'T')) return std::nullopt;
  int h = 0, min = 0, sec = 0;
  // The hour may have one digit, the minutes need two: "9:05" is read, "9:5" is not.
  if (!digits(1, 2, h) || !mark(u':') || !digits(2, 2, min)) return std::nullopt;
  if (mark(u':')) {
    if (!digits(2, 2, sec)) return std::nullopt;
    if (mark(u'.')) {
      // The fraction is read past, not kept.
      const qsizetype from = at;
      while (at < n && s[at] >= u'0' && s[at] <= u'9') ++at;
      if (at == from) return std::nullopt;
    }
  }
  // Anything left over refuses the text, so a trailing "Z" or "+02:00" is not silently dropped.
  if (at != n) return std::nullopt;
  out.time = QTime(h, min, sec);
  if (!out.time.isValid()) return std::nullopt;
  return out;
}

std::optional<DateTimeText> readDateTimeVariant(const QVariant& v) {
  if (v.isNull() || v.typeId() == QMetaType::UnknownType) return std::nullopt;
  const QString s = variantToText(v);
  // The view points into s, which lives until the call returns; the result holds only the date and
  // time.
  return readDateTimeText(QStringView(s).trimmed());
}

}  // namespace

// Dates and date-times are answered directly; other values are read as text, taken as local time.
// What cannot be read gives an invalid QDateTime.
QDateTime variantToDateTime(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
  const auto read = readDateTimeVariant(v);
  return read ? QDateTime(read->date, read->time) : QDateTime();
}

// A text with an unreadable time gives no date either, since the whole text is read: "2024-05-01
// 25:00" answers an invalid QDate.
QDate variantToDate(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  // The day as written: no local date-time is made (each one asks the time-zone rules).
  const auto read = readDateTimeVariant(v);
  return read ? read->date : QDate();
}

// Needs a statement standing on a row. Text and blobs are copied, because SQLite's pointers hold
// only until the next step, reset or finalize.
QVariant columnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return QVariant(qint64(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
      // The text is asked for before its length, since fetching it may convert it to UTF-8 and the
      // byte count must be that of the converted form. Passing the length also keeps text after an
      // embedded zero byte.
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
    }
    case SQLITE_BLOB: {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
      return QVariant(QByteArray(p, sqlite3_column_bytes(st, i)));
    }
    // NULL becomes an invalid QVariant, which the conversions above answer with an empty text, 0,
    // false or an invalid date.
    default:
      return QVariant();
  }
}

}  // namespace Platform
