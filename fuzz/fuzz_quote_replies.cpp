// Fuzz target: the quote service's replies, read for securities and for exchange rates, and
// the rates crossed through a base. Whatever the bytes, a reply gives quotes whose prices the
// program can hold, or fails whole; every crossed rate is usable.
#include <QByteArray>
#include <QStringList>
#include <cstdint>

#include "entities/currencies/RateReply.h"
#include "entities/investments/PriceReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
  int refused = 0;
  if (const auto prices = Investments::ParseSecuritySparkReply(body, &refused))
    for (const Investments::SecurityQuote& q : *prices)
      if (!Investments::IsUsablePrice(q.price)) __builtin_trap();
  static const QStringList batch{QStringLiteral("USDEUR"), QStringLiteral("USDGBP"),
                                 QStringLiteral("USDUSD"), QStringLiteral("USDJPY")};
  if (const auto quotes = Currencies::ParseSparkReply(body, batch, &refused)) {
    for (const Currencies::Quote& q : *quotes)
      if (!Currencies::IsUsableRate(q.price)) __builtin_trap();
    for (const char* base : {"USD", "EUR"})
      if (const auto rates = Currencies::RatesAgainstBase(QString::fromLatin1(base), *quotes))
        for (const double rate : *rates)
          if (!Currencies::IsUsableRate(rate)) __builtin_trap();
  }
  if (refused < 0) __builtin_trap();
  return 0;
}
