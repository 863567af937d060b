#include "data/CheckNumbering.h"

#include <limits>

#include "data/CWDatabase.h"
#include "platform/sqlite/SqlValues.h"

namespace Data {

namespace {

constexpr qint64 kTypeEnd = std::numeric_limits<qint64>::max();
// No check stock carries a number of ten digits; bank references often have more.
constexpr qint64 kChecksEndBelow = 1'000'000'000;
// The newest numbered rows the highest is taken from.
constexpr int kNewestChecks = 5;

}  // namespace

std::optional<qint64> NumberTextValue(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
  if (i >= t.size()) return std::nullopt;
  for (; i < t.size(); ++i)
    if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return std::nullopt;
  bool ok = false;
  const qint64 value = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

bool IsCheckNumber(qint64 value) { return value > -kChecksEndBelow && value < kChecksEndBelow; }

CheckNumbering::CheckNumbering(const QStringList& numbersNewestFirst) {
  qint64 highest = -1;
  int counted = 0;
  for (const QString& text : numbersNewestFirst) {
    const auto value = NumberTextValue(text);
    if (!value) continue;
    mHeld.insert(*value);
    if (counted == kNewestChecks || !IsCheckNumber(*value)) continue;
    ++counted;
    if (*value > highest) highest = *value;
  }
  mStart = highest >= 1 ? highest + 1 : 1;
}

std::optional<qint64> CheckNumbering::firstFreeFrom(qint64 number) const {
  while (number < kTypeEnd && mHeld.contains(number)) ++number;
  if (number >= kTypeEnd) return std::nullopt;
  return number;
}

qint64 CheckNumbering::Next() const {
  // The start is below a billion and each step passes a number some row holds, so the walk ends
  // long before the type's end.
  return firstFreeFrom(mStart).value_or(mStart);
}

qint64 CheckNumbering::LastNumber() { return kTypeEnd - 1; }

std::optional<qint64> CheckNumbering::After(qint64 number) const {
  if (number >= kTypeEnd - 1) return std::nullopt;
  return firstFreeFrom(std::max<qint64>(number + 1, 1));
}

namespace {

// Rows of one date come newest entered first. Only rows with a digit can hold a number.
RecordSetPtr numberedRows(CWDatabase& db, qint64 accountId) {
  return db.SQLSelectSafe(
      QStringLiteral("SELECT ID, Number FROM Transactions WHERE AccountID = ? AND Number GLOB "
                     "'*[0-9]*' ORDER BY TransactionDate DESC, ID DESC"),
      {accountId});
}

}  // namespace

CheckNumbering ReadCheckNumbering(CWDatabase& db, qint64 accountId) {
  RecordSetPtr rs = numberedRows(db, accountId);
  QStringList numbers;
  const int column = rs->columnIndex(QStringLiteral("Number"));
  numbers.reserve(rs->RecordCount());
  for (int row = 0; row < rs->RecordCount(); ++row)
    numbers << Platform::variantToText(rs->at(row, column));
  return CheckNumbering(numbers);
}

qint64 RowHoldingNumber(CWDatabase& db, qint64 accountId, qint64 number) {
  RecordSetPtr rs = numberedRows(db, accountId);
  const int id = rs->columnIndex(QStringLiteral("ID"));
  const int column = rs->columnIndex(QStringLiteral("Number"));
  for (int row = 0; row < rs->RecordCount(); ++row)
    if (NumberTextValue(Platform::variantToText(rs->at(row, column))) == number)
      return rs->at(row, id).toLongLong();
  return -1;
}

}  // namespace Data
