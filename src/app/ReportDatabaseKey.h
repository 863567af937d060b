// The built-in values of the report staging and reference databases that the program and the
// build tool which makes the bundled reference database must agree on: the default key and the
// span of days the calendar covers.
#pragma once

#include <QCryptographicHash>
#include <QDate>
#include <QString>

namespace ReportDatabases {

// A raw 256-bit key (x'...'), built when asked for; a raw key needs no key derivation, so
// opening both databases at start costs nothing noticeable. A deployment can choose another
// key with the advanced preference below; the start-up then re-keys its fresh copy.
inline QString DefaultKey() {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArrayLiteral("Coinwick 2025 report staging and reference databases"),
      QCryptographicHash::Sha256);
  return QStringLiteral("x'") + QString::fromLatin1(digest.toHex()) + QStringLiteral("'");
}

// The "Advanced Prefs" key that overrides the default key.
inline QString KeySettingName() { return QStringLiteral("ReportDatabaseKey"); }

// Every day from the first to the last has one row of the calendar; readers report a date
// outside the span rather than guess.
inline QDate FirstCalendarDate() { return QDate(1900, 1, 1); }
inline QDate LastCalendarDate() { return QDate(2199, 12, 31); }
inline bool CalendarCovers(const QDate& date) {
  return date.isValid() && date >= FirstCalendarDate() && date <= LastCalendarDate();
}

}  // namespace ReportDatabases
