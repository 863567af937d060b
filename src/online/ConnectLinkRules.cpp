/*
 * Reads amounts sent as text into money and decides whether linking two accounts needs a currency
 * question first. The parser walks the text once and refuses it if anything is left over. The
 * question is built only when the codes do not fit, so an empty result lets the link go ahead.
 */
#include "online/ConnectLinkRules.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

#include "importexport/AccountProposal.h"
#include "platform/text/ReplyExcerpt.h"

namespace CWConnect {

using Platform::Currency;

std::optional<Currency> ReadServiceMoney(QStringView text) {
  text = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  // One unit below the limit leaves room for the four decimals and the rounding step, so the sum
  // below cannot overflow.
  constexpr qint64 kMaxUnits = std::numeric_limits<qint64>::max() / 10000 - 1;
  qint64 units = 0;
  int digits = 0;
  for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++digits) {
    units = units * 10 + (text[i].unicode() - u'0');
    if (units > kMaxUnits) return std::nullopt;
  }
  qint64 fraction = 0;
  int decimals = 0;
  bool roundUp = false;
  if (i < text.size() && text[i] == u'.') {
    for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++digits) {
      const int d = text[i].unicode() - u'0';
      // Only the fifth decimal decides the rounding: "12.34565" collects 123456 and becomes
      // 123457. Later digits are still checked, but change nothing.
      if (decimals < 4)
        fraction = fraction * 10 + d;
      else if (decimals == 4)
        roundUp = d >= 5;
      ++decimals;
    }
  }
  if (i != text.size() || digits == 0) return std::nullopt;
  for (int k = decimals; k < 4; ++k) fraction *= 10;
  const qint64 count = units * 10000 + fraction + (roundUp ? 1 : 0);
  return Currency::fromCount(negative ? -count : count);
}

QString ServiceCurrencyCode(QStringView sent) { return ImportExport::CurrencyCodeOf(sent); }

QString CurrencyLinkQuestion(const QString& accountName, const QString& accountCurrency,
                             const QString& onlineName, QStringView onlineCurrency) {
  if (accountCurrency.trimmed().isEmpty()) return {};
  const QString online = ServiceCurrencyCode(onlineCurrency);
  if (!online.isEmpty() && ImportExport::CurrencyFits(accountCurrency, online)) return {};
  const QString shownOnline =
      online.isEmpty() ? QCoreApplication::translate("CWConnect", "an unknown currency") : online;
  // All four places are filled in one pass, so a "%2" inside an account name stays plain text.
  return QCoreApplication::translate(
             "CWConnect",
             "“%1” keeps its money in %2, the online account “%3” in %4: its amounts would be "
             "filed in %2 as they stand. Link them all the same?")
      .arg(accountName, accountCurrency, Platform::ReplyExcerpt(onlineName), shownOnline);
}

}  // namespace CWConnect
