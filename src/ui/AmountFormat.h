// The one way amounts become display text (the locale's separators, the currency's decimals,
// prefix and suffix), the number masks of report templates, the locale's separators for code
// that reads amounts back, the register's amount columns and the text-size setting's sizes.
#pragma once

#include <QString>

#include "platform/currency/Currency.h"

namespace UI {

// The decimals FormatAmount shows for `decimals` (-1: the base currency's).
qint64 ResolvedAmountDecimals(qint64 decimals);
// decimals -1 takes the base currency's (App.BaseDecimalPlaces). The result is prefix, a
// blank, the number, a blank and suffix, trimmed: "$ -1,234.50", "-1,234.50 EUR".
QString FormatAmount(Platform::Currency amount, bool noThousands, qint64 decimals,
                     const QString& prefix = {}, const QString& suffix = {});
// Prose with each figure in it held on one line: the blanks of a figure ("$ 1,500.00",
// "1.500,00 €", "CHF 1'500.00") no place to break, nor its sign before its currency ("-$ 5"),
// for a label that wraps a text made of FormatAmount's figures.
QString FiguresUnbroken(const QString& prose);
// The pattern FormatAmount formats with when it has no prefix or suffix, for code that formats
// many amounts with Platform::formatNumber and the separators asked once.
const QString& AmountMask(bool noThousands, qint64 decimals);
// The number mask for the report kit, written for a JSON string: each prefix and suffix
// character after two backslashes, joined to the number by two backslashes and a blank.
// Without prefix and suffix it is FormatAmount's own mask ("-#,.00", "-#.0000", "-#,").
QString GetReportFormatString(bool noThousands, qint64 decimals, const QString& prefix = {},
                              const QString& suffix = {});

// The locale's decimal and grouping separators, one character each, or empty.
QString GetDecimalPoint();
QString GetThousandsSeparator();

// Register columns of the withdrawal and deposit amounts.
qint64 GetWithdrawalColumn();
qint64 GetDepositColumn();

// "Transfer:" in the user's language, before accounts offered as transfer targets.
QString GetTransferCategoryPrefix();

// Font size in points of list texts: 12, 14 or 16 (14 at most with limitToMedium).
qint64 GetTextSizePreference(bool limitToMedium);
// The same for text size setting `setting` (0 normal, 1 Large, 2 Larger), whichever is chosen.
qint64 TextSizePointsFor(qint64 setting, bool limitToMedium);
// List row height in pixels: 2.5 times the unlimited text size.
qint64 GetTextSizePreferenceRowHeight();

}  // namespace UI
