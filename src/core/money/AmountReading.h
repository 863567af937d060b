// Reading an amount as the user types it into any form: the money type's value, or why there
// is none (not a number, or beyond what the money type holds), with the form's message.
#pragma once

#include <QLocale>
#include <QString>

#include "platform/currency/Currency.h"

namespace MoneyText {

struct AmountReading {
  enum Kind { Empty, Amount, NotANumber, TooLarge } kind = Empty;
  Platform::Currency amount;  // set for Amount
};

// The text in the locale's form (its decimal separator, grouping allowed), a plain decimal
// with "." or a number with an exponent. Fifth and further decimals round half away from zero.
AmountReading readAmountText(const QString& text, const QLocale& locale = QLocale());

// The largest whole amount the money type holds, in the locale's form with grouping.
QString largestAmountText(const QLocale& locale = QLocale());

// What a figure beyond the money type shows in place of a number: "> 922,337,203,685,477", or
// "< -922,337,203,685,477" below it.
QString beyondAmountText(bool below = false);

// The text of a total summed with Currency::saturatingAdd: at the type's ends it is beyond
// what the type holds and says so, else the figure as `format` writes it.
template <typename Format>
QString totalText(Platform::Currency total, Format&& format) {
  if (total.atEnd()) return beyondAmountText(total.count() < 0);
  return format(total);
}

// The transaction form's message for a text that reads as no amount ("must be a number", or
// "too large" quoting the text); empty for an amount or an empty text.
QString RefusalMessage(const AmountReading& reading, const QString& typed);

// How much of a refused text the message quotes: a figure the program wrote beyond the type
// (grouped, four decimals) whole, yet short enough that the message keeps an ordinary width.
inline constexpr qsizetype kMaxQuotedAmountChars = 32;

// "The amount “…” is too large…" quoting the beginning of the text only (its first
// kMaxQuotedAmountChars characters and "…"): a pasted text may hold any number of digits.
QString TooLargeMessage(const QString& typed);

}  // namespace MoneyText
