// Setting and reading a new row's values by column name, case-blind.
#include "platform/sqlite/DatabaseRecord.h"

#include "platform/sqlite/SqlValues.h"

namespace Platform {

void DatabaseRecord::DateColumn(const QString& name, const QDate& value) {
  set(name, value.isValid() ? QVariant(sqlDate(value)) : QVariant());
}

void DatabaseRecord::DateTimeColumn(const QString& name, const QDateTime& value) {
  set(name, value.isValid() ? QVariant(sqlDateTime(value)) : QVariant());
}

void DatabaseRecord::set(const QString& name, const QVariant& value) {
  // Names of different lengths never match, letter case ignored or not.
  for (auto& pair : mValues) {
    if (pair.first.size() == name.size() && pair.first.compare(name, Qt::CaseInsensitive) == 0) {
      pair.second = value;
      return;
    }
  }
  // Importers fill a row column by column, row after row: room for a whole row at once.
  if (mValues.isEmpty()) mValues.reserve(16);
  mValues.append({name, value});
}

QVariant DatabaseRecord::value(const QString& name) const {
  for (const auto& pair : mValues)
    if (pair.first.compare(name, Qt::CaseInsensitive) == 0) return pair.second;
  return {};
}

bool DatabaseRecord::contains(const QString& name) const {
  for (const auto& pair : mValues)
    if (pair.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace Platform
