// Filling an entry's empty fields from the payee's memory of its last entry, when the payee
// box is left. A field that already holds something is never changed.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "data/CWDatabase.h"

namespace Transactions {

// The fields the rule looks at, as the form holds them.
struct AutoFillFields {
  QString payeeText;
  bool categoryEmpty = true;
  QString number;
  QString memo;
  QString withdrawal;
  QString deposit;
  bool tagsEmpty = true;
};

// What to put where; an empty optional leaves the field alone. The category is the remembered
// id (-1: nothing remembered, the chooser selects nothing).
struct AutoFill {
  std::optional<qint64> categoryId;
  std::optional<QString> number, memo, withdrawal, deposit;
  QList<qint64> tagIds;
};

// The category is always filled; number, memo, amount and tags only with the auto-fill
// preference. Amounts are plain decimals at the account's decimals. A new payee fills nothing.
AutoFill payeeAutoFill(Data::CWDatabase& db, const AutoFillFields& fields, qint64 accountId,
                       bool autoFillPreference);

}  // namespace Transactions
