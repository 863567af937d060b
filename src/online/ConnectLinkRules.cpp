#include "online/ConnectLinkRules.h"

#include <limits>


namespace CWConnect {

using Platform::Currency;

std::optional<Currency> ReadServiceMoney(QStringView text) {
  text = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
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

}  // namespace CWConnect
