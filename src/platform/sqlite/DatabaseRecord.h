// The values of one new row, by column name, in the order they were set. Columns not set stay
// NULL when the record is inserted.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace Platform {

class DatabaseRecord {
 public:
  void Column(const QString& name, const QString& value) { set(name, value); }
  void IntegerColumn(const QString& name, qint64 value) { set(name, value); }
  void DoubleColumn(const QString& name, double value) { set(name, value); }
  void BooleanColumn(const QString& name, bool value) { set(name, qint64(value ? 1 : 0)); }
  // Stored as SQL date text "YYYY-MM-DD"; an invalid date stores NULL.
  void DateColumn(const QString& name, const QDate& value);
  // Stored as "YYYY-MM-DD HH:MM:SS"; an invalid date-time stores NULL.
  void DateTimeColumn(const QString& name, const QDateTime& value);
  void BlobColumn(const QString& name, const QByteArray& value) { set(name, value); }
  void NullColumn(const QString& name) { set(name, QVariant()); }

  // A value as the binding rules of SQLiteDatabase take it (QDate and bool included).
  void set(const QString& name, const QVariant& value);
  QVariant value(const QString& name) const;
  bool contains(const QString& name) const;
  const QList<QPair<QString, QVariant>>& values() const { return mValues; }
  void clear() { mValues.clear(); }

 private:
  QList<QPair<QString, QVariant>> mValues;
};

}  // namespace Platform
