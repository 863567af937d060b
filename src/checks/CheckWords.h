// A check's amount written out: the whole units in English words and the cents over one
// hundred ("One Thousand Two Hundred Forty Five and 23/100"). The words are the check stock's
// language, never translated.
#pragma once

#include <QString>
#include <optional>

#include "platform/currency/Currency.h"

namespace Checks {

// The amount in words; nothing for a negative amount, which no check can carry.
std::optional<QString> GenerateText(Platform::Currency amount);
std::optional<QString> GenerateText(double amount);

// The words of a group of one to three digits; empty for a zero group.
QString GetHundreds(const QString& group);
// The words of two digits ("Twenty " for "20").
QString GetTens(const QString& digits);
// The word of one digit; empty for "0".
QString GetDigit(const QString& digit);

}  // namespace Checks
