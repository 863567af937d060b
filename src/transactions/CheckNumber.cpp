// The number field's rules.
#include "transactions/CheckNumber.h"

#include <algorithm>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "ui/dialogs/NumberItemsList.h"

namespace Transactions {

QStringList numberFieldRows(const QString& storedPresets) {
  QStringList rows = NumberItemsList::presetsToShow(storedPresets);
  // The fixed entries go in after the presets, so the stable sort leaves a preset "print check"
  // ahead of the entry it equals.
  rows << Strings::kPrintCheck() << Strings::kNextCheckNumber();
  // Letter case does not separate "atm" from "ATM" in the list.
  std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return rows;
}

bool isNumberMarker(const QString& text, const QString& marker) {
  // Only the field's text is trimmed, so " deposit " matches "Deposit"; the marker must come
  // without outer blanks.
  return text.trimmed().compare(marker, Qt::CaseInsensitive) == 0;
}

std::optional<QString> nextCheckNumberFor(Data::CWDatabase& db, qint64 accountId,
                                          const QString& text) {
  // Any other text returns before the database is read.
  if (!isNumberMarker(text, Strings::kNextCheckNumber())) return std::nullopt;
  return QString::number(db.GetNextCheckNum(accountId));
}

bool withdrawalTabStop(const QString& number) {
  // Only the marker turns the stop off; an empty number or a plain check number keeps it.
  return !isNumberMarker(number, Strings::kDeposit());
}

bool depositTabStop(const QString& number) { return !isNumberMarker(number, Strings::kDebit()); }

}  // namespace Transactions
