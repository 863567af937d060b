// The rules of the transaction form's number field: the rows it offers (the user's presets and
// the two fixed entries), the entry that turns into the account's next check number, and the
// words "Deposit" and "Debit" that make Tab skip the amount field that does not fit them.
// Marker words are compared without regard to letter case.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace Data {
class CWDatabase;
}

namespace Transactions {

// The presets as stored (each followed by a line end, any platform's), with "Print check" and
// "Next check number", in ascending order, letter case ignored.
QStringList numberFieldRows(const QString& storedPresets);

// Whether the field's text is the marker text.
bool isNumberMarker(const QString& text, const QString& marker);

// For "Next check number", the account's next check number as digits; nothing for any other
// text. A failed read has been shown and raises.
std::optional<QString> nextCheckNumberFor(Data::CWDatabase& db, qint64 accountId,
                                          const QString& text);

// Whether Tab stops in the withdrawal field (not after "Deposit") and in the deposit field (not
// after "Debit").
bool withdrawalTabStop(const QString& number);
bool depositTabStop(const QString& number);

}  // namespace Transactions
