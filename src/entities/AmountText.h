// Amount texts of the editors' fields: read back in the user's locale as the fields show
// them, and written for editing (no thousands separators) in the decimals of the item's
// currency, so an amount is never cut to another currency's precision.
#pragma once

#include <QString>
#include <optional>

#include "platform/currency/Currency.h"

namespace Entities {

// The number the text shows, read as the transaction form reads amounts (MoneyText's reader in
// the user's locale). Nothing for an empty text, one that is no number or one beyond the money
// type.
std::optional<double> ReadAmountText(const QString& text);
// The text's number, 0 when it has none: only for a text already refused when unreadable.
double AmountTextValue(const QString& text);

// For editing: no thousands separators, exactly `decimals` places (-1: the base currency's).
QString FormatAmountForEditing(Platform::Currency amount, qint64 decimals);
// A rate in percent: at least two places, up to four, so 3.875 stays 3.875.
QString FormatRateForEditing(double rate);

// A field's value at full precision while its text is still the one the form showed, else the
// text's number: an untouched field is written back as it was stored.
double AmountKeptOrRead(const QString& text, const QString& shownText,
                        std::optional<double> shownValue);

}  // namespace Entities
